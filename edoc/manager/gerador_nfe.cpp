#include "edoc/manager/gerador_nfe.h"

#include <QCryptographicHash>
#include <list>
#include <map>
#include <optional>

#include "edoc/manager/cliente_manager.h"
#include "edoc/manager/status_manager.h"
#include "edoc/manager/tags_nfe.h"
#include "edoc/manager/tx2.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/guard.h"

namespace edoc::manager {

namespace {

// A tag query with its parameters set (those its text names).
class Tags {
  public:
    explicit Tags(const char* sql) { q_.setSql(QString::fromUtf8(sql)); }
    Tags& set(const QString& nome, const QVariant& valor) {
        if (db::Param* p = q_.params().find(nome)) p->setValue(valor);
        return *this;
    }
    db::Query& open() {
        q_.close();
        q_.open();
        return q_;
    }
    db::Query& q() { return q_; }

  private:
    db::Query q_;
};

QVariant valorUnico(const QString& sql, const QString& parametro, const QVariant& valor) {
    db::Query q;
    q.setSql(sql);
    q.paramByName(parametro).setValue(valor);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

void adicionarGrupo(QStringList& linhas, const QString& grupo, db::Query& q) {
    linhas << "INCLUIRPARTE=" + grupo;
    adicionarCamposTX2(linhas, q);
    linhas << "SALVARPARTE=" + grupo;
}

// Every row of the query as one occurrence of the group.
void adicionarGrupos(QStringList& linhas, const QString& grupo, db::Query& q) {
    for (q.first(); !q.eof(); q.next()) adicionarGrupo(linhas, grupo, q);
}

QString valorLinha(const QStringList& linhas, const QString& nome) {
    const QString prefixo = nome.toUpper() + "=";
    for (const QString& l : linhas)
        if (l.toUpper().startsWith(prefixo)) return l.mid(prefixo.size());
    return {};
}

}  // namespace

// The tag queries of a writer, each set up (its text read, its parameters found) once and opened again for
// every note: the statements behind them stay prepared in the session's cache.
struct GeradorNFe::Consultas {
    std::map<const char*, std::unique_ptr<Tags>> porTexto;
    Tags& de(const char* sql) {
        std::unique_ptr<Tags>& t = porTexto[sql];
        if (!t) t = std::make_unique<Tags>(sql);
        return *t;
    }
};

void setarNFeEmDigitacao(double idNota) {
    db::Query q;
    q.setSql(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', DESCRICAO_SITUACAO = "
        "KORVA_NFE.DESCRICAO_SITUACAO('D') "
        "WHERE ID_NOTA_FISCAL = :ID");
    q.paramByName("ID").setValue(idNota);
    q.execSQL();
}

GeradorNFe::GeradorNFe(ContextoNFe contexto) : contexto_(std::move(contexto)), consultas_(std::make_unique<Consultas>()) {}

GeradorNFe::~GeradorNFe() = default;

void GeradorNFe::log(const QString& texto, CorLog cor) const {
    if (contexto_.log) contexto_.log(texto, cor);
}

QString GeradorNFe::letraAmbiente() const {
    const QString a = contexto_.ambiente.trimmed();
    return a.isEmpty() ? QStringLiteral("P") : a.left(1).toUpper();
}

QString GeradorNFe::modeloDocumentoNota(double idNota) {
    const QVariant m = valorUnico(
        "SELECT NVL(M.CODIGO, '55') CODIGO FROM KORVA_NFE.NOTA_FISCAL NF "
        "LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = "
        "NF.ID_MODELO_DOCUMENTO_EFD "
        "WHERE NF.ID_NOTA_FISCAL = :ID",
        "ID", idNota);
    return m.isNull() ? QStringLiteral("55") : m.toString();
}

QVariant GeradorNFe::empresaNota(double idNota) {
    return valorUnico("SELECT CODIGO_EMPRESA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID", "ID",
                      idNota);
}

namespace {

// The date from which a technical note applies, as a column of a query that names its parameters.
const char* const kVigenciaNotaTecnica =
    "KORVA_PDV.DATAVIGENCIANOTATECNICA(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, :VERSAO, :AMBIENTE) DATA_VIGENCIA";

void setarVigencia(db::Query& q, const QString& codigo, const QVariant& empresa, const QString& modelo, double versao,
                   const QString& ambiente) {
    q.paramByName("CODTECNICO").setAsString(codigo);
    q.paramByName("EMPRESA").setValue(empresa);
    q.paramByName("MODELO_DOCUMENTO").setAsString(modelo);
    q.paramByName("VERSAO").setAsFloat(versao);
    q.paramByName("AMBIENTE").setAsString(ambiente);
}

}  // namespace

QDateTime GeradorNFe::dataVigenciaNotaTecnica(const QString& codigo, const QVariant& empresa,
                                              const QString& modelo, double versao, const QString& ambiente) {
    db::Query q;
    q.setSql(QStringLiteral("SELECT %1 FROM DUAL").arg(QLatin1String(kVigenciaNotaTecnica)));
    setarVigencia(q, codigo, empresa, modelo, versao, ambiente);
    q.open();
    return q.fieldByName("DATA_VIGENCIA").asDateTime();
}

QString GeradorNFe::hashCSRT(const QVariant& empresa, const QString& chave) {
    const QString csrt = korva::setting("edoc/csrt/" + empresa.toString()).toString();
    if (csrt.isEmpty()) return {};
    return QString::fromLatin1(
        QCryptographicHash::hash((csrt + chave).toUtf8(), QCryptographicHash::Sha1).toBase64());
}

void GeradorNFe::validarCategoriaNotaEntrada(int tipoNota, double idNota) {
    if (tipoNota != 0) return;
    log("Validando Categoria da Nota de Entrada");
    db::Query q;
    q.setSql(
        "SELECT C.CATEGORIA, C.DESCRICAO FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_MAT.NOTA_ENTRADA E, "
        "       KORVA_MAT.CATEGORIA_NOTA_ENTRADA C "
        " WHERE NF.ID_NOTA_FISCAL = :ID AND NF.ORIGEM = 'ES' AND E.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
        "   AND C.CATEGORIA = E.CATEGORIA AND C.ATUALIZA_ESTOQUE_ENTRADA = 'N' "
        "   AND C.TIPO_MOVIMENTACAO_CANCELAMENTO IS NULL");
    q.paramByName("ID").setValue(idNota);
    q.open();
    if (!q.eof())
        throw std::runtime_error(
            ("Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação "
             "de Estorno(Saída) na Categoria da Nota!\rCategoria de Entrada: " +
             q.fieldByName("CATEGORIA").asString() + "-" + q.fieldByName("DESCRICAO").asString())
                .toStdString());
    log("Categoria da Nota de Entrada Validada!!");
}

void GeradorNFe::validarSeriePessoaFisica(const QString& serie, bool pessoaFisica) {
    if (!pessoaFisica) return;
    bool ok = false;
    const int numero = serie.trimmed().toInt(&ok);
    if (!ok) throw std::runtime_error(("'" + serie + "' is not a valid integer value").toStdString());
    if (numero < 920 || numero > 969)
        throw std::runtime_error(
            ("Atenção! Série " + QString::number(numero) +
             " não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série "
             "entre 920 e 969")
                .toStdString());
}

void GeradorNFe::validarRegraTransportadora(double idNota) {
    try {
        db::Query q;
        q.setSql("BEGIN korva_nfe.pkg_nota_fiscal.validaregratransportadora(:id_nota); END;");
        q.paramByName("id_nota").setValue(idNota);
        q.execSQL();
    } catch (const std::exception& e) {
        throw std::runtime_error(("Problemas na Validação\r" + QString::fromUtf8(e.what())).toStdString());
    }
}

void GeradorNFe::gravarTX2Nota(const DocumentoNFe& nfe) {
    try {
        db::Query q;
        q.setSql(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :tx2 WHERE ID_NOTA_FISCAL = :id_nota_fiscal");
        q.paramByName("tx2").setAsMemo(db::joinLines(nfe.NFe, u"\r\n"));
        q.paramByName("id_nota_fiscal").setValue(nfe.id_nota);
        q.execSQL();
    } catch (const std::exception&) {
        // Storing the text is a record of what was sent: it never stops the send.
    }
}

void GeradorNFe::gerarTX2NFe(DocumentoNFe& nfe) {
    // The note's text is read by some forty statements: they share one read of the database (the text's
    // own write at the end runs on its own, as before).
    std::optional<db::Connection::SharedRead> leitura;
    if (db::Database* banco = db::defaultDatabase(); banco && banco->connected()) leitura.emplace(banco->connection());
    nfe.NFe.clear();
    nfe.chave_acesso.clear();
    nfe.NFe << "INCLUIR";

    QVariant chaveHash;  // the note's key, read only for the technician's hash
    {
        // The note's own row, with what the text reads once per note of the company's parameters and which
        // of the optional groups the note has: one statement in place of one for each. The item codes are
        // compared one by one: a list of three or more values is a table the engine builds at every run.
        Tags& nota = consultas_->de(
            "SELECT NF.CODIGO_EMPRESA, NVL(M.CODIGO, '55') MODELO, NF.TIPO_DOCUMENTO, C.CNPJ_INTERMEDIADOR, "
            "C.IDENTIFICACAO_PERFIL, "
            "(SELECT NVL(PV.NAO_ENVIAR_TRANSP_OP_INTERMUN, 0) FROM KORVA_VEN.PARAMETROS PV "
            "  WHERE PV.CODIGO_EMPRESA = NF.CODIGO_EMPRESA) NAO_ENVIAR_TRANSP_OP_INTERMUN, "
            "(SELECT PV.TIPO_PESSOA FROM KORVA_VEN.PARAMETROS PV WHERE PV.CODIGO_EMPRESA = NF.CODIGO_EMPRESA) TIPO_PESSOA, "
            "(SELECT NVL(P.ENVIA_HASH_RESP_TECNICO, 0) FROM KORVA_NFE.PARAMETROS P "
            "  WHERE P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA) ENVIA_HASH, "
            "(SELECT NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) FROM KORVA_NFE.PARAMETROS P "
            "  WHERE P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA) AMBIENTE_NFE, "
            "CASE WHEN EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
            "                     AND I.CST_ICMS = '900') THEN 1 ELSE 0 END CST900, "
            "CASE WHEN EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
            "                     AND (I.CST_ICMS = '051' OR I.CST_ICMS = '151' OR I.CST_ICMS = '251')) "
            "     THEN 1 ELSE 0 END CST51, "
            "CASE WHEN EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
            "                     AND (I.CST_ICMS = '002' OR I.CST_ICMS = '015' OR I.CST_ICMS = '053' "
            "                          OR I.CST_ICMS = '061')) THEN 1 ELSE 0 END CST_MONOFASICA, "
            "(SELECT WM_CONCAT(R.TIPO_REFERENCIA) FROM KORVA_NFE.NOTA_FISCAL_REFERENCIADA R "
            "  WHERE R.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) REFERENCIAS, "
            "CASE WHEN EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.ITEM_NOTA_DI G "
            "                   WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND G.ID_ITEM_NOTA = I.ID_ITEM_NOTA) "
            "     THEN 1 ELSE 0 END DI, "
            "CASE WHEN EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.ITEM_NOTA_CRED_PRESUMIDO G "
            "                   WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND G.ID_ITEM_NOTA = I.ID_ITEM_NOTA) "
            "     THEN 1 ELSE 0 END CREDITO, "
            "CASE WHEN EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.ITEM_NOTA_EXPORTACAO G "
            "                   WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND G.ID_ITEM_NOTA = I.ID_ITEM_NOTA) "
            "     THEN 1 ELSE 0 END EXPORTACAO, "
            "CASE WHEN EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.ITEM_NOTA_ORIGEM_COMBUSTIVEL G "
            "                   WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND G.ID_ITEM_NOTA = I.ID_ITEM_NOTA) "
            "     THEN 1 ELSE 0 END COMBUSTIVEL, "
            "CASE WHEN EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.ITEM_NOTA_RASTRO G "
            "                   WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND G.ID_ITEM_NOTA = I.ID_ITEM_NOTA) "
            "     THEN 1 ELSE 0 END RASTRO, "
            // The access key the technician's hash is made of, only for a company that sends the hash.
            "CASE WHEN (SELECT NVL(P.ENVIA_HASH_RESP_TECNICO, 0) FROM KORVA_NFE.PARAMETROS P "
            "            WHERE P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA) = 1 "
            "     THEN COALESCE(NF.CHAVE_ACESSO, KORVA_NFE.PKG_NOTA_FISCAL.CHAVE_ACESSO(NF.ID_NOTA_FISCAL)) END CHAVE_HASH, "
            "NF.NUMERO_DOCUMENTO "
            "FROM KORVA_NFE.NOTA_FISCAL NF "
            "LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD "
            "LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NF.CATEGORIA "
            "WHERE NF.ID_NOTA_FISCAL = :ID");
        db::Query& n = nota.set("ID", nfe.id_nota).open();
        nota_ = Nota{};
        nota_.modelo = QStringLiteral("55");
        if (!n.eof()) {
            nota_.empresa = n.field(0).value();
            nota_.modelo = n.field(1).asString();
            nota_.tipoDocumento = n.field(2).value();
            nota_.cnpjIntermediador = n.field(3).isNull() ? QVariant() : n.field(3).value();
            nota_.perfilCategoria = n.field(4).isNull() ? QVariant() : n.field(4).value();
            nota_.naoEnviaTransp = int(n.field(5).asInteger());
            nota_.tipoPessoa = n.field(6).asString().trimmed().toUpper();
            nota_.enviaHash = n.field(7).value().toInt() == 1;
            nota_.ambienteNFe = n.field(8).isNull() ? QVariant() : n.field(8).value();
            nota_.cst900 = n.field(9).asInteger() == 1;
            nota_.cst51 = n.field(10).asInteger() == 1;
            nota_.cstMonofasica = n.field(11).asInteger() == 1;
            if (!n.field(12).isNull()) nota_.tiposReferencia = n.field(12).asString().split(u',');
            nota_.itemDI = n.field(13).asInteger() == 1;
            nota_.itemCredito = n.field(14).asInteger() == 1;
            nota_.itemExportacao = n.field(15).asInteger() == 1;
            nota_.itemCombustivel = n.field(16).asInteger() == 1;
            nota_.itemRastro = n.field(17).asInteger() == 1;
            if (nota_.enviaHash) chaveHash = n.field(18).value();
            nota_.numeroDocumento = n.field(19).value().toString();
        }
    }
    const QVariant empresa = nota_.empresa;

    QString hash;
    if (nota_.enviaHash) hash = hashCSRT(empresa, chaveHash.toString());

    Tags& cabecalho = consultas_->de(tags::Q_TagsNFe);
    cabecalho.set("id_nota", nfe.id_nota)
        .set("existeCST900", nota_.cst900 ? 1 : 0)
        .set("existeCST51", nota_.cst51 ? 1 : 0)
        .set("existeCSTMonofasica", nota_.cstMonofasica ? 1 : 0)
        .set("impressora_edoc", contexto_.impressoraEdoc)
        .set("NAO_ENVIA_TRANSP", nota_.naoEnviaTransp)
        .set("AMBIENTE", letraAmbiente())
        .set("hashCSRT", hash)
        .set("chave_lida", chaveHash);
    db::Query& q = cabecalho.open();
    nfe.chave_acesso = q.eof() ? QString() : q.fieldByName("ID_A03").asString().mid(3, 44);
    if (nfe.chave_acesso.trimmed().isEmpty())
        throw std::runtime_error("Atenção! A Chave de acesso não foi gerada corretamente!");

    for (q.first(); !q.eof(); q.next()) {
        validarCategoriaNotaEntrada(int(q.fieldByName("tpNF_B11").asInteger()), nfe.id_nota);
        validarSeriePessoaFisica(q.fieldByName("serie_B07").asString(), nota_.tipoPessoa == "F");

        adicionarCamposTX2(nfe.NFe, q);
        if (contexto_.cabecalhoAdicional) contexto_.cabecalhoAdicional(nfe.NFe, nfe.id_nota);
        if (!contexto_.referenciasAposItens) adicionarReferenciasNFe(nfe);

        Tags& fatura = consultas_->de(tags::Q_TagsNFeFatura);
        db::Query& f = fatura.set("id_nota", nfe.id_nota).set("ambiente", nota_.ambienteNFe).open();
        if (!f.eof()) {
            nfe.NFe << "INCLUIRCOBRANCA";
            adicionarCamposTX2(nfe.NFe, f);
            nfe.NFe << "SALVARCOBRANCA";
            Tags& duplicatas = consultas_->de(tags::Q_TagsNFeDuplicatas);
            db::Query& d = duplicatas.set("id_nota", nfe.id_nota).open();
            for (d.first(); !d.eof(); d.next()) {
                nfe.NFe << "INCLUIRCOBRANCA";
                adicionarCamposTX2(nfe.NFe, d);
                nfe.NFe << "SALVARCOBRANCA";
            }
        }

        Tags& exportacao = consultas_->de(contexto_.sqlExportacao ? contexto_.sqlExportacao : tags::Q_TagsNFeExportacao);
        db::Query& e = exportacao.set("id_nota", nfe.id_nota).open();
        if (!e.eof()) adicionarCamposTX2(nfe.NFe, e);

        Tags& observacao = consultas_->de(contexto_.sqlObsCont ? contexto_.sqlObsCont : tags::Q_ObsCont);
        db::Query& o = observacao.set("id_nota", nfe.id_nota).open();
        if (contexto_.obsContEmGrupos)
            adicionarGrupos(nfe.NFe, "OBSCONT", o);
        else if (!o.eof())
            adicionarCamposTX2(nfe.NFe, o);

        Tags& autoriza = consultas_->de(tags::Q_TagsNFeAutorizaXML);
        adicionarGrupos(nfe.NFe, "AUTXML", autoriza.set("id_nota", nfe.id_nota).open());
    }

    adicionarItensNFe(nfe);
    if (contexto_.referenciasAposItens) adicionarReferenciasNFe(nfe);
    adicionarPagamentosNFe(nfe);
    adicionarEmailNFe(nfe);
    nfe.NFe << "SALVAR";
    gravarTX2Nota(nfe);
}

void GeradorNFe::adicionarReferenciasNFe(DocumentoNFe& nfe) {
    // Each shared reference query reads the note's references of one kind: a kind the note has none of is
    // skipped (a console's own query still runs).
    struct Referencia {
        const char* sql;
        const char* tipo;
    };
    static const Referencia kReferencias[] = {
        {tags::Q_TagsNFeRefComplementoEntrada, "COMPLEMENTO_ENTRADA"},
        {tags::Q_nfRef_Exportacao_indireta, "EXPORTACAO_INDIRETA"},
        {tags::Q_TagsNFeRefDevolucao, "DEVOLUCAO"},
        {tags::Q_TagsNFeRefEntradaDocumentos, "ENTRADA_DOCUMENTOS"},
        {tags::Q_TagsNFeRefSaidaDocumentos, "SAIDA_DOCUMENTOS"},
        {tags::Q_TagsNFeRefECF, "ECF"},
        {tags::Q_TagsNFeRefCupom, "CUPOM"},
        {tags::Q_TagsNFeRefNotasProdutor, "PRODUTOR"},
        {tags::Q_TagsNFeRefDevolucaoExportIndireta, "DEVOLUCAO_EXPORTACAO_INDIRETA"},
    };
    for (const Referencia& r : kReferencias) {
        const char* texto = r.sql == tags::Q_TagsNFeRefNotasProdutor && contexto_.sqlRefNotasProdutor
                                ? contexto_.sqlRefNotasProdutor
                                : r.sql;
        if (texto == r.sql && !nota_.tiposReferencia.contains(QLatin1String(r.tipo))) continue;
        Tags& ref = consultas_->de(texto);
        adicionarGrupos(nfe.NFe, "Nref", ref.set("id_nota", nfe.id_nota).open());
    }
}

int GeradorNFe::enviaGrupoCreditoPresumido(const QVariant& empresa) {
    return valorUnico("SELECT NVL(ENVIA_GRUPO_CRED_PRESUMIDO_XML, 0) FROM KORVA_FIS.PARAMETRO_LIVROS "
                      "WHERE CODIGO_EMPRESA = :E",
                      "E", empresa)
        .toInt();
}

void GeradorNFe::adicionarItensNFe(DocumentoNFe& nfe) {
    const QString modelo = nota_.modelo;
    const QString ambiente = letraAmbiente();
    const QVariant empresa = nota_.empresa;
    // Read once per note: whether its items carry the presumed-credit group.
    const bool creditoPresumido =
        !contexto_.creditoPresumidoPorParametro || enviaGrupoCreditoPresumido(empresa) == 1;
    Tags& itens = consultas_->de(tags::Q_TagsNFeItem);
    db::Query& i = itens.set("id_nota_fiscal", nfe.id_nota)
                       .set("MODELO_DOC", modelo)
                       .set("AMBIENTE", ambiente)
                       .set("EMPRESA", empresa)
                       .open();
    // Which of the items' own groups any item of the note has (read with the note): a group none has is
    // not asked for item by item.
    const bool temDI = nota_.itemDI;
    const bool temCredito = nota_.itemCredito;
    const bool temExportacao = nota_.itemExportacao;
    const bool temCombustivel = nota_.itemCombustivel;
    const bool temRastro = nota_.itemRastro;

    for (i.first(); !i.eof(); i.next()) {
        const QVariant idItem = i.fieldByName("ID_ITEM_NOTA").value();
        nfe.NFe << "INCLUIRITEM";
        adicionarCamposTX2(nfe.NFe, i);

        if (temDI) {
            Tags& di = consultas_->de(tags::Q_TagsNFeItemDI);
            db::Query& d =
                di.set("id_item_nota", idItem).set("MODELO_DOC", modelo).set("AMBIENTE", ambiente).open();
            if (!d.eof()) {
                nfe.NFe << "INCLUIRPARTE=DI";
                adicionarCamposTX2(nfe.NFe, d);
                Tags& adicoes = consultas_->de(tags::Q_TagsNFeItemDIAdicoes);
                adicionarGrupos(nfe.NFe, "ADI", adicoes.set("id_item_nota", idItem).open());
                nfe.NFe << "SALVARPARTE=DI";
            }
        }

        if (creditoPresumido && temCredito) {
            Tags& credito = consultas_->de(tags::Q_TagsNFeItemCredPresumido);
            db::Query& cp =
                credito.set("id_item_nota", idItem).set("MODELO_DOC", modelo).set("AMBIENTE", ambiente).open();
            if (!cp.eof()) adicionarGrupo(nfe.NFe, "I05G", cp);
        }

        if (temExportacao) {
            Tags& drawback = consultas_->de(tags::Q_buscaDrawBack);
            db::Query& dr = drawback.set("id_item_nota", idItem).open();
            const QString numeroDrawback = dr.eof() || dr.field(0).isNull() ? QString() : dr.field(0).asString();
            Tags& exportInd = consultas_->de(tags::Q_DetExportIndireta);
            db::Query& x = exportInd.set("id_item_nota", idItem).open();
            if (!x.eof()) {
                for (x.first(); !x.eof(); x.next()) {
                    nfe.NFe << "INCLUIRPARTE=detExport";
                    if (!numeroDrawback.isEmpty()) nfe.NFe << "nDraw_I51=" + numeroDrawback;
                    adicionarGrupo(nfe.NFe, "ExportInd", x);
                    nfe.NFe << "SALVARPARTE=detExport";
                }
            } else if (!numeroDrawback.isEmpty()) {
                nfe.NFe << "INCLUIRPARTE=detExport"
                        << "nDraw_I51=" + numeroDrawback << "SALVARPARTE=detExport";
            }
        }

        if (temCombustivel) {
            Tags& combustivel = consultas_->de(tags::Q_TagsNFeItemIndicadorOrigemCombustivel);
            db::Query& origem = combustivel.set("id_item_nota", idItem).open();
            for (origem.first(); !origem.eof(); origem.next()) {
                adicionarGrupo(nfe.NFe, "LA18", origem);
                if (!contexto_.diAposOrigemCombustivel) continue;
                nfe.NFe << "INCLUIRPARTE=DI";
                Tags& adicoes = consultas_->de(tags::Q_TagsNFeItemDIAdicoes);
                adicionarGrupos(nfe.NFe, "ADI", adicoes.set("id_item_nota", idItem).open());
                nfe.NFe << "SALVARPARTE=DI";
            }
        }

        if (temRastro) {
            Tags& rastro = consultas_->de(tags::Q_TagsNfeItemRastro);
            db::Query& r = rastro.set("id_item_nota", idItem).open();
            if (!r.eof()) adicionarGrupo(nfe.NFe, "I80", r);
        }

        if (contexto_.itemAdicional) contexto_.itemAdicional(nfe.NFe, idItem);
        nfe.NFe << "SALVARITEM";
    }
}

void GeradorNFe::adicionarPagamentosNFe(DocumentoNFe& nfe) {
    QString enviouB25c = "0";
    const int linhaIntermed = [&] {
        // A line whose head is ASCII is told without making its upper case (most of the note's lines).
        static const QLatin1StringView kNome("INDINTERMED_B25C=");
        for (int i = 0; i < nfe.NFe.size(); ++i) {
            const QString& l = nfe.NFe[i];
            const QStringView cabeca = QStringView(l).left(kNome.size());
            bool ascii = true;
            for (const QChar c : cabeca) ascii = ascii && c.unicode() < 0x80;
            if (ascii ? cabeca.compare(kNome, Qt::CaseInsensitive) == 0 : l.toUpper().startsWith(kNome)) return i;
        }
        return -1;
    }();
    if (linhaIntermed >= 0) enviouB25c = valorLinha(nfe.NFe, "indIntermed_B25c").trimmed() == "1" ? "1" : "0";

    QString ambiente = contexto_.ambiente.trimmed();
    if (ambiente.isEmpty() && contexto_.manager && contexto_.manager->configurado()) {
        try {
            ambiente =
                lerStatusManager(contexto_.manager->get("nfce/status"), contexto_.manager->delimitador())
                    .ambiente;
        } catch (const std::exception&) {
            ambiente.clear();
        }
    }
    const QString letra = ambiente.isEmpty() ? QStringLiteral("P") : ambiente.left(1).toUpper();
    const QVariant empresa = nota_.empresa;
    const QString modelo = nota_.modelo;
    // The intermediary's technical note and the server's clock, read together.
    static const QByteArray kDatas = QByteArray("SELECT ") + kVigenciaNotaTecnica + ", SYSDATE Data FROM DUAL";
    Tags& datas = consultas_->de(kDatas.constData());
    setarVigencia(datas.q(), QStringLiteral("2020.006"), empresa, modelo, 1, letra);
    db::Query& d = datas.open();
    const QDateTime vigencia = d.fieldByName("DATA_VIGENCIA").asDateTime();
    const QDateTime agora = d.fieldByName("Data").asDateTime();
    const QVariant cnpjIntermed = nota_.cnpjIntermediador;
    const bool saida = nota_.tipoDocumento.toInt() == 1;

    auto abrir = [&](Tags& t) -> db::Query& {
        return t.set("id_nota_fiscal", nfe.id_nota)
            .set("ENVIOU_B25C", enviouB25c)
            .set("CNPJ_INTERMED", cnpjIntermed)
            .set("EMPRESA", empresa)
            .set("MODELO_DOC", modelo)
            .set("AMBIENTE", letra)
            .open();
    };
    auto verificarCodigo = [&](db::Query& q) {
        const QString tipo = q.fieldByName("TPAG_YA02").asString().trimmed();
        if ((tipo == "16" || tipo == "17" || tipo == "18" || tipo == "19") && agora < vigencia) {
            log("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do "
                "dia " +
                    vigencia.toString("dd/MM/yyyy hh:mm:ss") + " para o ambiente de " + ambiente + ".",
                CorLog::Erro);
            setarNFeEmDigitacao(nfe.id_nota);
            throw ui::Abort();
        }
    };
    auto adicionarYB = [&](bool comData) {
        if (enviouB25c != "1" || !saida || (comData && vigencia > agora)) return;
        Tags& yb = consultas_->de(tags::Q_Parte_YB);
        db::Query& y = yb.set("ENVIOU_B25C", enviouB25c)
                           .set("CNPJ_INTERMED", cnpjIntermed)
                           .set("ID_PERFIL", nota_.perfilCategoria)
                           .open();
        if (!y.eof()) adicionarGrupo(nfe.NFe, "YB", y);
    };

    Tags& cartao = consultas_->de(tags::Q_TagsNFePagamentoCartao);
    db::Query& c = abrir(cartao);
    if (!c.eof()) {
        verificarCodigo(c);
        adicionarGrupos(nfe.NFe, "YA", c);
        adicionarYB(true);
        return;
    }

    const bool intermediadorVigente =
        vigencia > QDateTime(QDate(2021, 1, 1), QTime(0, 0)) && vigencia <= agora;
    if (!intermediadorVigente && linhaIntermed >= 0) {
        nfe.NFe.removeAt(linhaIntermed);
        enviouB25c = "0";
    }
    Tags& parte = consultas_->de(tags::Q_ParteNFe);
    db::Query& p = abrir(parte);
    if (!p.eof()) verificarCodigo(p);
    adicionarGrupos(nfe.NFe, "YA", p);
    adicionarYB(false);
}

namespace {

// The billing addresses of the note's addressee entity (a note that does not name one goes to its
// customer's), those of its carrier by its sequence (its entity holds them), and the note's number.
const char* const kEmailsDestinatario =
    "SELECT EM.EMAIL FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.ENTIDADE_EMAIL EM "
    " WHERE NF.ID_NOTA_FISCAL = :ID AND EM.TIPO_MAIL = 'FA' AND "
    "EM.ID_ENTIDADE = NVL(NF.ID_ENTIDADE_DEST, (SELECT C.ID_ENTIDADE FROM KORVA_FIN.CLIENTE C "
    "WHERE C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE)) ORDER BY EM.ID_ENTIDADE_EMAIL";
const char* const kEmailsTransportadora =
    "SELECT EM.EMAIL FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.ENTIDADE_EMAIL EM , KORVA_VEN.TRANSPORTADORA T "
    " WHERE NF.ID_NOTA_FISCAL = :ID AND EM.TIPO_MAIL = 'FA' AND "
    "T.SEQUENCIAL_TRANSPORTADORA = NF.SEQUENCIAL_TRANSPORTADORA AND EM.ID_ENTIDADE = T.ID_ENTIDADE "
    "ORDER BY EM.ID_ENTIDADE_EMAIL";
const char* const kNumeroDocumento = "SELECT NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID";

// The addresses and number read by `abrir` (a query of the text given, opened for the note); the number
// as given when the caller read it already.
EmailsNota lerEmailsNota(const std::function<db::Query&(const char*)>& abrir, const QString* numeroLido = nullptr) {
    auto enderecos = [&](const char* sql) {
        db::Query& q = abrir(sql);
        QStringList lista;
        for (; !q.eof(); q.next()) lista << q.field(0).asString().trimmed();
        return lista.join(",");
    };
    EmailsNota e;
    e.destinatarios = enderecos(kEmailsDestinatario);
    e.transportadora = enderecos(kEmailsTransportadora);
    if (numeroLido) {
        e.numero_documento = *numeroLido;
        return e;
    }
    db::Query& numero = abrir(kNumeroDocumento);
    e.numero_documento = numero.eof() ? QString() : numero.field(0).value().toString();
    return e;
}

}  // namespace

EmailsNota buscarEmailsNota(double id_nota) {
    std::list<db::Query> consultas;
    return lerEmailsNota([&](const char* sql) -> db::Query& {
        db::Query& q = consultas.emplace_back();
        q.setSql(QString::fromUtf8(sql));
        q.paramByName("ID").setValue(id_nota);
        q.open();
        return q;
    });
}

void GeradorNFe::adicionarEmailNFe(DocumentoNFe& nfe) {
    // The writer's own queries, set up once, for the same addresses as buscarEmailsNota; the number read with
    // the note's row.
    const EmailsNota e = lerEmailsNota(
        [&](const char* sql) -> db::Query& { return consultas_->de(sql).set("ID", nfe.id_nota).open(); },
        &nota_.numeroDocumento);
    if (e.destinatarios.isEmpty() && e.transportadora.isEmpty()) return;
    if (!e.destinatarios.isEmpty() && !e.transportadora.isEmpty())
        nfe.NFe << "EmailDestinatario=" + e.destinatarios << "EmailCCo=" + e.transportadora;
    else
        nfe.NFe << "EmailDestinatario=" + (e.destinatarios.isEmpty() ? e.transportadora : e.destinatarios);
    nfe.NFe << "Assunto=NOTA FISCAL ELETRÔNICA : " + e.numero_documento
            << "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "
            << "AnexaPDF=1";
}

}  // namespace edoc::manager
