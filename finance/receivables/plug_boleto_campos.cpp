#include "finance/receivables/plug_boleto_campos.h"

#include <QRegularExpression>
#include <stdexcept>

#include "edoc/control/edoc_impressao_boleto.h"
#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"

namespace finance::receivables {

namespace {

using T = TipoCampoJson;

bool pontoFlutuante(const db::Field& f) {
    // A computed amount that happens to be whole reads back as an integer column here: amounts are
    // written from both, so that a slip never goes out without its value.
    return f.dataType() == db::FieldType::Float || f.dataType() == db::FieldType::Currency ||
           f.dataType() == db::FieldType::Integer || f.dataType() == db::FieldType::Unknown;
}

// A date column, or a computed one whose value the database hands back as its stored date text or, for a
// "DATA_" column, as its day number.
bool ehData(const db::Field& f) {
    if (f.dataType() == db::FieldType::Date || f.dataType() == db::FieldType::DateTime) return true;
    if ((f.dataType() == db::FieldType::Integer || f.dataType() == db::FieldType::Float) &&
        f.fieldName().startsWith(QLatin1String("DATA_"), Qt::CaseInsensitive))
        return true;
    static const QRegularExpression dataGuardada(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}:\d{2}(\.\d+)?)?$)"));
    return f.dataType() != db::FieldType::Integer && f.dataType() != db::FieldType::Float &&
           dataGuardada.match(f.asString().trimmed()).hasMatch();
}

// The default of a member whose column the dataset lacks.
net::Json padrao(T tipo) {
    switch (tipo) {
        case T::String: return "";
        case T::Boolean: return false;
        case T::Date:
        case T::DateTime: return nullptr;
        default: return 0;
    }
}

// The member's value from the current row; `escrito` false when the column's kind is not written.
net::Json valorCampo(const db::Field& f, T tipo, bool impressao, bool& escrito) {
    escrito = true;
    switch (tipo) {
        case T::String: {
            QString texto = f.isNull() ? QString()
                            : ehData(f) ? f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
                                        : f.asString();
            if (!impressao) texto.replace(QChar(0x00C1), QLatin1Char('A'));
            return texto.toStdString();
        }
        case T::Numeric:
            if (f.dataType() == db::FieldType::Integer) return f.isNull() ? 0 : f.asInteger();
            if (f.dataType() == db::FieldType::Float || f.dataType() == db::FieldType::Currency) {
                if (impressao) return f.asFloat();
                return f.asString().toStdString();
            }
            escrito = false;
            return nullptr;
        case T::Integer: return f.isNull() ? 0 : f.asInteger();
        case T::Boolean: {
            const QString t = f.asString().trimmed();
            return t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || (t.toInt() != 0);
        }
        case T::Date:
            if (f.asString().trimmed().isEmpty()) return nullptr;
            return f.asDateTime().date().toString(QStringLiteral("dd-MM-yyyy")).toStdString();
        case T::DateTime:
            if (f.asString().trimmed().isEmpty()) return nullptr;
            return f.asDateTime()
                .toString(impressao ? QStringLiteral("dd-MM-yyyy'T'HH:mm:ss:zzz") : QStringLiteral("dd-MM-yyyy'T'HH:mm:ss.zzz"))
                .toStdString();
        case T::Money:
            if (impressao || !pontoFlutuante(f)) {
                escrito = false;
                return nullptr;
            }
            return db::formatFloat(QStringLiteral("#,##0.00"), f.asFloat()).toStdString();
    }
    escrito = false;
    return nullptr;
}

net::Json montar(db::Query& q, const std::vector<CampoJson>& mapa, bool impressao) {
    net::Json objeto = net::Json::object();
    for (const CampoJson& c : mapa) {
        const db::Field* f = *c.coluna ? q.findField(QString::fromLatin1(c.coluna)) : nullptr;
        if (!f) {
            if (impressao && c.tipo == T::Money) continue;
            objeto[c.membro] = padrao(c.tipo);
            continue;
        }
        bool escrito = false;
        net::Json v = valorCampo(*f, c.tipo, impressao, escrito);
        if (escrito) objeto[c.membro] = std::move(v);
    }
    return objeto;
}

}  // namespace

const std::vector<CampoJson>& mapaBoleto() {
    static const std::vector<CampoJson> mapa = {
        {"LOCAL_PAGAMENTO", "TituloLocalPagamento", T::String},
        {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", T::String},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", T::String},
        {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", T::String},
        {"CODIGO_BANCO_PLUGBOLETO", "CedenteContaCodigoBanco", T::String},
        {"CNPJ_CLIENTE", "SacadoCPFCNPJ", T::String},
        {"EMAIL_FINANCEIRO", "SacadoEmail", T::String},
        {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", T::String},
        {"BAIRRO", "SacadoEnderecoBairro", T::String},
        {"CEP", "SacadoEnderecoCep", T::String},
        {"CIDADE", "SacadoEnderecoCidade", T::String},
        {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", T::String},
        {"ENDERECO", "SacadoEnderecoLogradouro", T::String},
        {"SacadoEnderecoPais", "SacadoEnderecoPais", T::String},
        {"UF", "SacadoEnderecoUf", T::String},
        {"NOME_CLIENTE", "SacadoNome", T::String},
        {"SacadoTelefone", "SacadoTelefone", T::String},
        {"SacadoCelular", "SacadoCelular", T::String},
        {"DATA_EMISSAO", "TituloDataEmissao", T::String},
        {"DATA_VENCIMENTO", "TituloDataVencimento", T::String},
        {"NUMERO_TITULO_BANCO", "TituloNossoNumero", T::String},
        {"NUMERO_TITULO", "TituloNumeroDocumento", T::String},
        {"VALOR", "TituloValor", T::Money},
        {"ACEITE_COBRANCA", "TituloAceite", T::String},
        {"TituloDocEspecie", "TituloDocEspecie", T::String},
        {"", "TituloCodDesconto", T::String},
        {"DATA_DESCONTO", "TituloDataDesconto", T::String},
        {"DESCONTO", "TituloValorDescontoTaxa", T::String},
        {"", "TituloCodDesconto2", T::String},
        {"", "TituloDataDesconto2", T::String},
        {"", "TituloValorDescontoTaxa2", T::String},
        {"", "TituloCodigoJuros", T::String},
        {"", "TituloDataJuros", T::String},
        {"", "TituloValorJuros", T::String},
        {"TituloCodigoMulta", "TituloCodigoMulta", T::String},
        {"TituloDataMulta", "TituloDataMulta", T::String},
        {"MULTA", "TituloValorMultaTaxa", T::String},
        {"CODIGO_PROTESTO", "titulocodprotesto", T::String},
        {"DIAS_PROTESTO", "TituloPrazoProtesto", T::String},
        {"", "TituloCodBaixaDevolucao", T::String},
        {"", "TituloPrazoBaixa", T::String},
        {"", "TituloSacadorAvalista", T::String},
        {"", "TituloSacadorAvalistaEndereco", T::String},
        {"", "TituloSacadorAvalistaCidade", T::String},
        {"", "TituloSacadorAvalistaCEP", T::String},
        {"", "TituloSacadorAvalistaUF", T::String},
        {"", "TituloInscricaoSacadorAvalista", T::String},
        {"", "TituloEmissaoBoleto", T::String},
        {"", "TituloCategoria", T::String},
        {"", "TituloPostagemBoleto", T::String},
        {"", "TituloCodEmissaoBloqueto", T::String},
        {"", "TituloOutrosAcrescimos", T::String},
        {"", "TituloInformacoesAdicionais", T::String},
        {"", "TituloInstrucoes", T::String},
        {"", "TituloParcela", T::String},
        {"", "TituloVariacaoCarteira", T::String},
        {"", "TituloCodigoReferencia", T::String},
        {"", "TituloTipoCobranca", T::String},
        {"hibrido", "hibrido", T::Boolean},
    };
    return mapa;
}

net::Json montarJsonBoleto(db::Query& titulos) { return montar(titulos, mapaBoleto(), false); }

net::Json montarJsonImpressao(db::Query& titulos, const QStringList& ids) {
    static const std::vector<CampoJson> mapa = {{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::Integer}};
    net::Json objeto = montar(titulos, mapa, true);
    // Each id goes out as the JSON reader takes it bare: a number when it reads as one, else a string.
    net::Json boletos = net::Json::array();
    for (const QString& id : ids) {
        bool numero = false;
        const qlonglong n = id.trimmed().toLongLong(&numero);
        if (numero)
            boletos.push_back(n);
        else
            boletos.push_back(id.trimmed().toStdString());
    }
    objeto["Boletos"] = boletos;
    return objeto;
}

QStringList linhasMensagemBoleto(const QString& observacao) {
    QStringList linhas;
    if (observacao.trimmed().isEmpty()) return linhas;
    QString resto = observacao;
    resto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    for (int n = 0; n < 8; ++n) {
        const qsizetype ponto = resto.indexOf(QLatin1Char('.'));
        if (ponto < 0) break;
        const QString linha = RemoveAcentos(resto.left(ponto + 1).trimmed().left(70));
        resto.remove(0, ponto + 1);
        if (!linha.isEmpty()) linhas << linha;
    }
    return linhas;
}

QDate dataGuardada(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return {};
    if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime) return valor.toDate();
    bool numero = false;
    const double dia = valor.toDouble(&numero);
    if (numero) return db::fromJulian(dia).date();
    return QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

QString SqlObservacaoBoleto() {
    return QStringLiteral(
        "SELECT CASE WHEN NVL(CC.UTILIZA_OBSERVACAO_BOLETO, 0) = 1 THEN CC.OBSERVACAO_BOLETO ELSE B.OBSERVACAO_BOLETO END\n"
        "       OBSERVACAO_BOLETO\n"
        "  FROM KORVA_FIN.BANCO B\n"
        "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
        " WHERE B.CODIGO_BANCO = :BANCO");
}

std::function<QString()> observacaoDoTitulo(db::Query& titulos, db::Query& observacao) {
    return [&titulos, &observacao]() -> QString {
        observacao.close();
        if (db::Param* p = observacao.params().find(QStringLiteral("BANCO")))
            p->setValue(titulos.fieldByName(QStringLiteral("CODIGO_BANCO")).value());
        if (db::Param* p = observacao.params().find(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")))
            p->setValue(titulos.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).value());
        observacao.open();
        return observacao.isEmpty() ? QString() : observacao.fieldByName(QStringLiteral("OBSERVACAO_BOLETO")).asString();
    };
}

QString SqlContaHomologada(const QString& titulo) {
    return QStringLiteral("(SELECT MAX(H.HOMOLOGADO) FROM KORVA_FIN.HOMOLOGACAO_BOLETO H\n"
                          "         WHERE H.ID_ESPECIE_COBRANCA = %1.ID_ESPECIE_COBRANCA\n"
                          "           AND H.SEQUENCIAL_CONTA_CORRENTE = NVL(%1.SEQ_CONTA_CORRESPONDENTE, "
                          "%1.SEQUENCIAL_CONTA_CORRENTE)) CONTA_HOMOLOGADA")
        .arg(titulo);
}

namespace {
// The printed slip's query, with or without its condition on the collection species type.
QString slipSql(bool soCobranca) {
    QString sql = TF_eDocImpressaoBoleto::SqlBoletoLaser();
    if (soCobranca) return sql;
    const QString tipo = QStringLiteral(" AND E.TIPO = 'CO'");
    if (!sql.contains(tipo)) throw std::logic_error("the slip query no longer names its species type");
    return sql.remove(tipo);
}
}  // namespace

QString SqlParametrosPlugBoleto(bool exigeParametros, bool codigoBancoTresDigitos, bool membrosMulta, bool soCobranca) {
    const QString conta = QStringLiteral("NVL(TX.SEQ_CONTA_CORRESPONDENTE, TX.SEQUENCIAL_CONTA_CORRENTE)");
    QString s = QStringLiteral(
                    "SELECT T.*,\n"
                    "       %1 CODIGO_BANCO_PLUGBOLETO,\n"
                    "       %2,\n"
                    "       PCB.CERTIFICADO_BOLETO_VENCIMENTO, PCB.CERTIFICADO_BOLETO_DIAS_AVISO,\n"
                    "       (SELECT CA.CODIGO_PROTESTO FROM KORVA_FIN.ESPECIE_COBRANCA EC\n"
                    "          JOIN KORVA_FIN.CARTEIRA CA ON CA.ID_CARTEIRA = EC.ID_CARTEIRA\n"
                    "         WHERE EC.ID_ESPECIE_COBRANCA = TX.ID_ESPECIE_COBRANCA) CODIGO_PROTESTO,\n"
                    "       'true' HIBRIDO, 'Brasil' \"SacadoEnderecoPais\"")
                    .arg(codigoBancoTresDigitos ? QStringLiteral("LPAD(TO_CHAR(T.CODIGO_BANCO), 3, '0')")
                                                : QStringLiteral("TO_CHAR(T.CODIGO_BANCO)"),
                         SqlContaHomologada(QStringLiteral("TX")));
    if (membrosMulta)
        s += QStringLiteral(
            ",\n"
            "       CASE WHEN NVL(TX.MULTA, 0) = 0 THEN '0'\n"
            "            WHEN (SELECT MAX(UPPER(CALCULO_MULTA)) FROM KORVA.CONFIG_KORVA) = 'METODO_A' THEN '2'\n"
            "            ELSE '1' END \"TituloCodigoMulta\",\n"
            "       CASE WHEN NVL(TX.MULTA, 0) <> 0 THEN TO_CHAR(TX.DATA_VENCIMENTO, 'DD/MM/YYYY') END \"TituloDataMulta\",\n"
            "       CASE WHEN T.ESPECIE_BOLETO = 'DM' THEN '1' ELSE '99' END \"TituloDocEspecie\"");
    s += QStringLiteral(
             "\n  FROM (\n%1) T\n"
             "  JOIN KORVA_FIN.TITULO_RECEBER TX ON TX.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
             "  %2 (SELECT ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA,\n"
             "               MAX(CERTIFICADO_BOLETO_VENCIMENTO) CERTIFICADO_BOLETO_VENCIMENTO,\n"
             "               MAX(CERTIFICADO_BOLETO_DIAS_AVISO) CERTIFICADO_BOLETO_DIAS_AVISO\n"
             "          FROM KORVA_FIN.PARAMETROS_COBRANCA WHERE TIPO_COBRANCA_CONTA = 'P'\n"
             "         GROUP BY ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA) PCB\n"
             "    ON PCB.ID_ESPECIE_COBRANCA = TX.ID_ESPECIE_COBRANCA AND PCB.SEQUENCIAL_CONTA = %3\n")
             .arg(slipSql(soCobranca), exigeParametros ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"), conta);
    return s;
}

}  // namespace finance::receivables
