// Slip text helpers: the placeholders of the bank observation text, the tax number of the guarantor, the
// our number given by the database, and the stored slips with their copy to the private temporary folder.
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include "edoc/control/edoc_impressao_boleto.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"

namespace {

QString valor(const QString& padrao, double v) { return db::formatFloat(padrao, v); }

QVariant primeiro(const QString& sql, double titulo) {
    auto q = std::make_unique<db::Query>();
    q->setSql(sql);
    q->paramByName(QStringLiteral("TITULO")).setAsFloat(titulo);
    q->open();
    return q->isEmpty() ? QVariant() : q->field(0).value();
}

QString textoData(const QString& data) {
    if (data.trimmed().isEmpty()) return {};
    QDateTime dt;
    if (db::strToDateTime(data, &dt)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    throw std::runtime_error("data inválida");
}

}  // namespace

QString TF_eDocImpressaoBoleto::SubstituiNumeroNota(const QString& texto, double titulo) {
    try {
        const QVariant nota =
            primeiro(QStringLiteral("SELECT NS.NOTA_SAIDA FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
                                    "KORVA_MAT.NOTA_SAIDA NS\n"
                                    " WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO AND "
                                    "NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"),
                     titulo);
        return QString(texto).replace(QStringLiteral("<numero nota>"),
                                      nota.isNull() ? QString() : db::floatToStr(nota.toDouble()));
    } catch (const std::exception&) {
        return texto;
    }
}

QString TF_eDocImpressaoBoleto::SubstituiNumeroPedido(const QString& texto, double titulo) {
    try {
        const QVariant pedido = primeiro(
            QStringLiteral(
                "SELECT P.NUMERO_PEDIDO FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_VEN.PEDIDO P\n"
                " WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO AND P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO"),
            titulo);
        return QString(texto).replace(QStringLiteral("<numero pedido>"),
                                      pedido.isNull() ? QString() : db::floatToStr(pedido.toDouble()));
    } catch (const std::exception&) {
        return texto;
    }
}

QString TF_eDocImpressaoBoleto::SubstituiCodigoClienteAgente(const QString& texto, double titulo) {
    QString r = texto;
    try {
        auto q = std::make_unique<db::Query>();
        q->setSql(
            QStringLiteral("SELECT CODIGO_CLIENTE, CODIGO_REPRESENTANTE FROM KORVA_FIN.TITULO_RECEBER\n"
                           " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        q->paramByName(QStringLiteral("TITULO")).setAsFloat(titulo);
        q->open();
        r.replace(QStringLiteral("<codigo cliente>"),
                  q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asString());
        r.replace(
            QStringLiteral("<codigo agente>"),
            q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asString());
    } catch (const std::exception&) {
    }
    return r;
}

QString TF_eDocImpressaoBoleto::SubstituiValorAbatimento(const QString& texto, int modo, int opcaoValor,
                                                         double v) {
    ObservacaoValorAbatimento = 0;
    const QString marcador = QStringLiteral("<valor abatimento>");
    if (!texto.contains(marcador)) return texto;
    QString troca;
    if (modo != 1)
        troca = valor(QStringLiteral(",0.00"), v);
    else if (v > 0 && opcaoValor == 0)
        troca = QStringLiteral(" Conceder Abatimento de R$") + valor(QStringLiteral(",0.00"), v) +
                QStringLiteral(" sobre o Valor do Título");
    ObservacaoValorAbatimento = 1;
    return QString(texto).replace(marcador, troca);
}

QString TF_eDocImpressaoBoleto::SubstituiValorMulta(const QString& texto, double v) {
    return QString(texto).replace(QStringLiteral("<valor_multa>"), valor(QStringLiteral("####0.00"), v));
}

QString TF_eDocImpressaoBoleto::SubstituiDiasProtesto(const QString& texto, int modo, double dias) {
    ObservacaoDiasProtesto = 0;
    const QString marcador = QStringLiteral("<dias protesto>");
    if (!texto.contains(marcador)) return texto;
    QString troca;
    if (modo != 1)
        troca = db::floatToStr(dias);
    else if (dias > 0)
        troca = QStringLiteral("Sujeito a Protesto após ") + db::floatToStr(dias) +
                QStringLiteral(" dias do Vencimento");
    ObservacaoDiasProtesto = 1;
    return QString(texto).replace(marcador, troca);
}

QString TF_eDocImpressaoBoleto::SubstituiMulta(const QString& texto, double percentual, double v) {
    return QString(texto)
        .replace(QStringLiteral("<valor multa>"), valor(QStringLiteral("####0.00"), v))
        .replace(QStringLiteral("<multa>"), valor(QStringLiteral("####0.00"), percentual))
        .replace(QStringLiteral("<percentual multa>"), valor(QStringLiteral("####0.00"), percentual));
}

QString TF_eDocImpressaoBoleto::SubstituiMoraDiaria(const QString& texto, double percentual, double v) {
    return QString(texto)
        .replace(QStringLiteral("<valor mora diaria>"), valor(QStringLiteral("####0.00"), v))
        .replace(QStringLiteral("<percentual mora diaria>"), valor(QStringLiteral("####0.00"), percentual));
}

QString TF_eDocImpressaoBoleto::SubstituiDesconto(const QString& texto, double percentual, double v) {
    return QString(texto)
        .replace(QStringLiteral("<valor desconto>"), valor(QStringLiteral("####0.00"), v))
        .replace(QStringLiteral("<percentual desconto>"), valor(QStringLiteral("####0.00"), percentual));
}

QString TF_eDocImpressaoBoleto::SubstituiDataDesconto(const QString& data, const QString& texto) {
    try {
        return QString(texto).replace(QStringLiteral("<data desconto>"), textoData(data));
    } catch (const std::exception&) {
        return texto;
    }
}

QString TF_eDocImpressaoBoleto::SubstituiDataProtesto(const QString& data, const QString& texto) {
    try {
        return QString(texto).replace(QStringLiteral("<data protesto>"), textoData(data));
    } catch (const std::exception&) {
        return texto;
    }
}

QString TF_eDocImpressaoBoleto::SubstituiMarcadores(const QString& texto, int modo, int opcaoValor) {
    db::Query& q = Q_Impressao_Boleto_Laser;
    auto f = [&q](const char* nome) -> db::Field& { return q.fieldByName(QString::fromLatin1(nome)); };
    const double titulo = f("SEQUENCIAL_TITULO_RECEBER").asFloat();
    QString t = SubstituiNumeroNota(texto, titulo);
    t = SubstituiNumeroPedido(t, titulo);
    t = SubstituiCodigoClienteAgente(t, titulo);
    t = SubstituiValorAbatimento(t, modo, opcaoValor, f("DESCONTO_ABATIMENTO").asFloat());
    t = SubstituiValorMulta(t, f("VALOR_MULTA").asFloat());
    t = SubstituiDiasProtesto(t, modo, f("DIAS_PROTESTO").asFloat());
    t = SubstituiMulta(t, f("MULTA").asFloat(), f("VALOR_MULTA").asFloat());
    t = SubstituiMoraDiaria(t, f("PERCENTUAL_MORA_DIARIA").asFloat(), f("MORA_DIARIA").asFloat());
    t = SubstituiDesconto(t, f("DESCONTO").asFloat(), f("VALOR_DESCONTO").asFloat());
    const QString dataDesconto =
        f("DATA_DESCONTO").isNull()
            ? QString()
            : f("DATA_DESCONTO").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    t = SubstituiDataDesconto(dataDesconto, t);
    t = SubstituiDataProtesto(f("DATA_PROTESTO").asString(), t);
    return t;
}

QString TF_eDocImpressaoBoleto::FormataNumeroInscricao(const QString& texto) {
    QString digitos;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
    // A text without digits (no guarantor) is fifteen zeros, the slip layer's value for an absent one.
    if (digitos.isEmpty()) return QString(15, QLatin1Char('0'));
    digitos.remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
    return digitos.rightJustified(14, QLatin1Char('0'));
}

QString TF_eDocImpressaoBoleto::GeraNossoNumero() {
    db::Database& base = *Q_Impressao_Boleto_Laser.database();
    const double titulo =
        Q_Impressao_Boleto_Laser.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
    if (!base.inTransaction()) base.startTransaction();
    try {
        db::Query bloco;
        bloco.setSql(QStringLiteral(
            "BEGIN korva_fin.pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber => "
            ":p_sequencial_titulo_receber); END;"));
        bloco.paramByName(QStringLiteral("p_sequencial_titulo_receber")).setAsFloat(titulo);
        bloco.execSQL();
        if (base.inTransaction()) base.commit();
    } catch (...) {
        if (base.inTransaction()) base.rollback();
        throw;
    }
    const QVariant numero =
        BuscaValor(QStringLiteral("KORVA_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO_BANCO"),
                   QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), {}, titulo);
    return numero.isNull() ? QString() : numero.toString();
}

bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double SequencialTitulo) {
    db::Query q;
    q.setSql(QStringLiteral(
        "SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ_BOLETO"));
    q.paramByName(QStringLiteral("SEQ_BOLETO")).setAsFloat(SequencialTitulo);
    q.open();
    return !q.isEmpty();
}

QString TF_eDocImpressaoBoleto::NomeArquivoBoleto(double SequencialTitulo) {
    QString digitos;
    for (QChar c : db::serverNow().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
        if (c.isDigit()) digitos += c;
    return QStringLiteral("Tit") + db::floatToStr(SequencialTitulo) + digitos + QStringLiteral(".pdf");
}

QString TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo) {
    db::Query q;
    q.setSql(QStringLiteral(
        "SELECT BOLETO_IMPRESSO, NOME_ARQUIVO FROM KORVA_FIN.TITULO_RECEBER_BOLETO\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC"));
    q.paramByName(QStringLiteral("SEQ")).setAsFloat(SequencialTitulo);
    q.open();
    if (q.isEmpty()) return {};
    try {
        QString nome = q.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString().trimmed();
        // Only the file's own name: a stored name never chooses another folder.
        nome = nome.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
        if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
            nome = NomeArquivoBoleto(SequencialTitulo);
        const QString caminho = slip::pastaTemporariaBoletos() + nome;
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
        arquivo.write(q.fieldByName(QStringLiteral("BOLETO_IMPRESSO")).asBytes());
        arquivo.close();
        return caminho;
    } catch (const std::exception&) {
        return {};
    }
}
