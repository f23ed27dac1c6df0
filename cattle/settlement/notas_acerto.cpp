#include "cattle/settlement/notas_acerto.h"

#include <QDateTime>

#include "notes/standalone/nota_avulsa.h"
#include "cattle/settlement/nota_entrada.h"
#include "edoc/records/nfe.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }
db::Database& base() { return *db::defaultDatabase(); }

// One return line of the settlement.
struct LinhaDevolucao {
    QVariant especie;
    QString tipo, descricao;
    double quantidade = 0, unitario = 0, valorTotal = 0, total = 0;
};

QList<LinhaDevolucao> linhasDevolucao(double acerto) {
    const db::ResultSet rs = conexao().select(
        "SELECT D.ID_ESPECIE_GADO, D.TIPO, E.DESCRICAO, NVL(D.QUANTIDADE, 0), NVL(D.VALOR_UNITARIO, 0), NVL(D.VALOR_TOTAL, 0),\n"
        "       CASE WHEN D.TIPO = 'V' THEN NVL(D.VALOR_TOTAL, 0) ELSE NVL(D.QUANTIDADE, 0) * NVL(D.VALOR_UNITARIO, 0) END\n"
        "  FROM KORVA_PEC.ACERTO_DEVOLUCAO D LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = D.ID_ESPECIE_GADO\n"
        " WHERE D.ID_ACERTO = :A ORDER BY D.ID_ACERTO_DEVOLUCAO",
        {{"A", acerto}});
    QList<LinhaDevolucao> linhas;
    for (const auto& r : rs.rows) {
        LinhaDevolucao l;
        l.especie = r.value(0);
        l.tipo = r.value(1).toString();
        l.descricao = r.value(2).toString();
        l.quantidade = r.value(3).toDouble();
        l.unitario = r.value(4).toDouble();
        l.valorTotal = r.value(5).toDouble();
        l.total = r.value(6).toDouble();
        linhas << l;
    }
    return linhas;
}

QVariant nulo0(const QVariant& v) { return v.isNull() || v.toDouble() == 0 ? QVariant() : v; }

// The company's cattle parameters used by the return and reversal notes.
db::ResultSet parametrosPec(double empresa) {
    return conexao().select("SELECT * FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}});
}
QVariant coluna(const db::ResultSet& rs, const QString& nome) {
    const int i = rs.columnIndex(nome);
    return rs.rows.isEmpty() || i < 0 ? QVariant() : rs.rows[0].value(i);
}

QString sqlSaida(const QString& juncao, const QString& tipoNota, const QString& situacao) {
    const QString sit = situacao.isEmpty() ? "NVL(NF.SITUACAO, DECODE(NS.SITUACAO, 'I', 'A', 'R', 'G', 'D'))" : situacao;
    return "SELECT CASE WHEN NVL(NF.EMITENTE, 0) = 0 THEN 'Próprio' ELSE 'Terceiro' END AS EMITENTE, 'S' AS ENTRADASAIDA,\n"
           "       '" + tipoNota + "' AS TIPO_NOTA, NVL(M.CODIGO, MC.CODIGO) AS MODELO_DOCUMENTO, NS.ESPECIE, NS.SERIE,\n"
           "       NS.NOTA_SAIDA AS NOTA, CASE WHEN NVL(NF.EMITENTE, 0) = 0 THEN KORVA_NFE.DESCRICAO_SITUACAO(" + sit + ") END\n"
           "         AS DESC_SITUCAO, NS.SEQUENCIAL_CATEGORIA_PEDIDO, NS.DATA_EMISSAO, NS.DATA_SAIDA AS DATAENTRADASAIDA,\n"
           "       NS.VALOR_TOTAL, " + sit + " AS SITUACAO, NS.SEQUENCIAL_NOTA_SAIDA AS SEQUENCIAL_NOTA,\n"
           "       NVL(NF.EMITENTE, 0) AS TIPO_EMITENTE, A.ID_ACERTO, NF.SITUACAO AS SITUACAO_NFE\n"
           "  FROM KORVA_PEC.ACERTO A JOIN KORVA_MAT.NOTA_SAIDA NS ON " + juncao + "\n"
           "  LEFT JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
           "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
           "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
           "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = CP.ID_MODELO_DOCUMENTO_EFD\n"
           " WHERE A.ID_ACERTO = :ID_ACERTO";
}

QString sqlEntrada(const QString& juncao, const QString& tipoNota, const QString& situacao) {
    const QString sit = situacao.isEmpty() ? "NVL(NF.SITUACAO, DECODE(NE.SITUACAO, 'F', 'A', 'R', 'G', 'D'))" : situacao;
    const QString emitente = "NVL(NF.EMITENTE, NVL(A.ACERTO_PESSOA_JURIDICA, NVL(NE.ACERTO_PESSOA_JURIDICA, 0)))";
    return "SELECT CASE WHEN " + emitente + " = 0 THEN 'Próprio' ELSE 'Terceiro' END AS EMITENTE, 'E' AS ENTRADASAIDA,\n"
           "       '" + tipoNota + "' AS TIPO_NOTA, NVL(M.CODIGO, MC.CODIGO) AS MODELO_DOCUMENTO, NE.ESPECIE, NE.SERIE,\n"
           "       NE.NOTA_ENTRADA AS NOTA, CASE WHEN " + emitente + " = 0 THEN KORVA_NFE.DESCRICAO_SITUACAO(" + sit + ") END\n"
           "         AS DESC_SITUCAO, NE.SEQUENCIAL_CATEGORIA_ENTRADA AS SEQUENCIAL_CATEGORIA_PEDIDO, NE.DATA_EMISSAO,\n"
           "       NE.DATA_ENTRADA AS DATAENTRADASAIDA, NE.VALOR_TOTAL, " + sit + " AS SITUACAO,\n"
           "       NE.SEQUENCIAL_NOTA_ENTRADA AS SEQUENCIAL_NOTA, " + emitente + " AS TIPO_EMITENTE, A.ID_ACERTO,\n"
           "       NF.SITUACAO AS SITUACAO_NFE\n"
           "  FROM KORVA_PEC.ACERTO A JOIN KORVA_MAT.NOTA_ENTRADA NE ON " + juncao + "\n"
           "  LEFT JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n"
           "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
           "  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA CE ON CE.CATEGORIA = NE.SEQUENCIAL_CATEGORIA_ENTRADA\n"
           "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = CE.ID_MODELO_DOCUMENTO_EFD\n"
           " WHERE A.ID_ACERTO = :ID_ACERTO";
}

// The nine sources of a settlement's notes, in the list's order.
QString sqlExibeNF() {
    const QString estornadas = "KORVA_PEC.ACERTO_NOTAS_ESTORNADAS X WHERE X.ID_ACERTO = A.ID_ACERTO";
    const QString canceladas = "KORVA_PEC.ACERTO_NOTA_CANCELADA X WHERE X.ID_ACERTO = A.ID_ACERTO";
    const QString vinculadas = "KORVA_PEC.ACERTO_NOTA_FISCAL X WHERE X.ID_ACERTO = A.ID_ACERTO";
    return QStringList{
        sqlSaida("NS.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO", "D", ""),
        sqlSaida("NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT X.SEQUENCIAL_NOTA_SAIDA FROM " + canceladas + ")", "D", "'X'"),
        sqlSaida("NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT X.SEQUENCIAL_NOTA_SAIDA FROM " + estornadas + ")", "E", "'E'"),
        sqlEntrada("NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQ_NOTA_ENTRADA_DEVOLUCAO", "D", SqlSituacaoDevolucaoEntrada("NE")),
        sqlEntrada("NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND NOT EXISTS (SELECT 1 FROM " + vinculadas +
                       ")",
                   "F", ""),
        sqlEntrada("NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT X.SEQUENCIAL_NOTA_ENTRADA FROM " + vinculadas + ")", "F", ""),
        sqlEntrada("NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT X.SEQUENCIAL_NOTA_ENTRADA FROM " + canceladas + ")", "F", "'X'"),
        sqlEntrada("NE.NOTA_COMPLEMENTO IS NOT NULL AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA L\n"
                   "   WHERE L.CODIGO_EMPRESA = NE.CODIGO_EMPRESA AND L.NOTA_ENTRADA = NE.NOTA_COMPLEMENTO\n"
                   "     AND L.SERIE = NE.SERIE_COMPLEMENTO AND (L.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA\n"
                   "      OR L.SEQUENCIAL_NOTA_ENTRADA IN (SELECT X.SEQUENCIAL_NOTA_ENTRADA FROM " + vinculadas + ")))",
                   "C", ""),
        sqlEntrada("NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT X.SEQUENCIAL_NOTA_ENTRADA FROM " + estornadas + ")", "F", "'E'")}
        .join("\nUNION ALL\n");
}

}  // namespace

QString SqlSituacaoDevolucaoEntrada(const QString& nota) {
    return QString("NVL(NF.SITUACAO, DECODE(%1.SITUACAO, 'C', 'C', 'R', 'G', DECODE(%1.USO_INTERNO, 'I', 'A', 'D')))").arg(nota);
}

struct NotasAcerto::Acerto {
    double id = 0, ordem = 0, propriedade = 0, notaEntrada = 0, devEntrada = 0, devSaida = 0;
    int pessoaJuridica = 0;
    QVariant codigoFornecedor, codigoEntidade;
    QDate data;
};

NotasAcerto::NotasAcerto(ContextoAcerto contexto) : c_(std::move(contexto)) {}
NotasAcerto::~NotasAcerto() = default;

NotasAcerto::Acerto NotasAcerto::acerto() const {
    const db::ResultSet rs = conexao().select(
        "SELECT A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, NVL(A.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL),\n"
        "       NVL(A.SEQUENCIAL_NOTA_ENTRADA, 0), NVL(A.SEQ_NOTA_ENTRADA_DEVOLUCAO, 0), NVL(A.SEQ_NOTA_SAIDA_DEVOLUCAO, 0),\n"
        "       NVL(A.ACERTO_PESSOA_JURIDICA, 0),\n"
        "       (SELECT MIN(F.CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO),\n"
        "       E.CODIGO_ENTIDADE, A.DATA\n"
        "  FROM KORVA_PEC.ACERTO A LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
        " WHERE A.ID_ACERTO = :A",
        {{"A", c_.idAcerto}});
    if (rs.rows.isEmpty()) throw std::runtime_error("Acerto não localizado, verifique!");
    const auto& r = rs.rows[0];
    Acerto a;
    a.id = r.value(0).toDouble();
    a.ordem = r.value(1).toDouble();
    a.propriedade = r.value(2).toDouble();
    a.notaEntrada = r.value(3).toDouble();
    a.devEntrada = r.value(4).toDouble();
    a.devSaida = r.value(5).toDouble();
    a.pessoaJuridica = r.value(6).toInt();
    a.codigoFornecedor = r.value(7);
    a.codigoEntidade = r.value(8);
    a.data = db::fromJulian(r.value(9).toDouble()).date();
    return a;
}

// --- Return notes ----------------------------------------------------------------------------------------

bool NotasAcerto::SomarQuantidadeDevolvidaNotaEntrada() {
    return coluna(parametrosPec(c_.empresa), "SOMA_DEVOLUCAO_NOTA_ENTRADA").toInt() == 1 && acerto().pessoaJuridica == 0;
}

void NotasAcerto::GeraDevolucao() {
    const QList<LinhaDevolucao> linhas = linhasDevolucao(c_.idAcerto);
    double total = 0;
    for (const auto& l : linhas) total += l.total;
    if (linhas.isEmpty() || total == 0) {
        ExcluiNotaDevolucao();
        return;
    }
    // Both notes are one generation: a refusal or a failure of the outgoing one takes back the incoming one too.
    db::WholeSave geracao(base());
    if (acerto().pessoaJuridica == 0) GeraNotaEntradaDevolucao();
    GeraNotaSaidaDevolucao();
    geracao.commit();
}

void NotasAcerto::GeraOcorrenciaDevolucao() {
    const Acerto a = acerto();
    const db::ResultSet p = parametrosPec(c_.empresa);
    const bool propria = !base().inTransaction();
    if (propria) base().startTransaction();
    try {
        conexao().execute("DELETE FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A AND DEVOLUCAO = 1", {{"A", a.id}});
        const double valor =
            conexao()
                .scalar("SELECT NVL(SUM(QUANTIDADE * VALOR_UNITARIO), 0) FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A",
                        {{"A", a.id}})
                .toDouble();
        if (valor > 0)
            conexao().execute(
                "INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, DATA, ID_OCORRENCIA, VALOR, OBSERVACAO,\n"
                " ID_ACERTO_NOTA_FISCAL, DEVOLUCAO)\n"
                "VALUES (korva_pec.sq_ocorrencia_acerto.NEXTVAL, :A, :D, :O, :V, :OBS,\n"
                " (SELECT MIN(ID_ACERTO_NOTA_FISCAL) FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A AND TIPO_NOTA = 'F'), 1)",
                {{"A", a.id},
                 {"D", a.data},
                 {"O", coluna(p, "CODIGO_OCORRENCIA_DEV_PFISICA")},
                 {"V", valor},
                 {"OBS", coluna(p, "OBS_OCORRENCIA_DEV_PFISICA")}});
        if (propria) base().commit();
    } catch (...) {
        if (propria && base().inTransaction()) base().rollback();
        throw;
    }
}

DadosTributacaoDevolucao NotasAcerto::BuscaDadosTributacaoDevolucao() {
    DadosTributacaoDevolucao d;
    const db::ResultSet rs = conexao().select(
        "SELECT I.CODIGO_SITUACAO_TRIBUTARIA, I.SITUACAO_TRIBUTARIA_ICMS, NVL(IP.CODIGO_SITUACAO_IPI_REVERSA,\n"
        "       I.SITUACAO_TRIBUTARIA_IPI), I.SITUACAO_TRIBUTARIA_PIS, I.SITUACAO_TRIBUTARIA_COFINS, I.CODIGO_NATUREZA_OPERACAO,\n"
        "       NVL(I.ALIQUOTA_ICMS, 0), NVL(I.REDUCAO_BASE_ICMS, 0), NVL(I.ALIQUOTA_PERCENTUAL_PIS, 0),\n"
        "       NVL(I.ALIQUOTA_PERCENTUAL_COFINS, 0), I.CODIGO_TIPO_CREDITO_PISCOFINS, I.CODIGO_BASE_CREDITO_PISCOFINS,\n"
        "       NVL(I.CRED_PRESUMIDO_PISCOFINS, 0), G.ID_CLASSIFICACAO_FISCAL, NVL(I.ICMS_DIFERIDO, 0)\n"
        "  FROM KORVA_PEC.ACERTO_NOTA_FISCAL AN\n"
        "  JOIN KORVA_PEC.ITEM_ESPECIE_NOTA I ON I.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
        "  LEFT JOIN KORVA_PEC.GRUPO_ESPECIE G ON G.ID_GRUPO_ESPECIE = E.ID_GRUPO_ESPECIE\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_IPI IP ON IP.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI\n"
        " WHERE AN.ID_ACERTO = :A AND NVL(AN.TIPO_NOTA, 'F') <> 'C' ORDER BY I.ID_ITEM_ESPECIE_NOTA",
        {{"A", c_.idAcerto}});
    if (rs.rows.isEmpty()) return d;
    const auto& r = rs.rows[0];
    d.codigoSituacaoTributaria = r.value(0).toString();
    d.situacaoTributariaIcms = r.value(1).toString();
    d.situacaoTributariaIpi = r.value(2).toString();
    d.situacaoTributariaPis = r.value(3).toString();
    d.situacaoTributariaCofins = r.value(4).toString();
    d.codigoNaturezaOperacao = r.value(5);
    d.aliquotaIcms = r.value(6).toDouble();
    d.reducaoIcms = r.value(7).toDouble();
    d.aliquotaPis = r.value(8).toDouble();
    d.aliquotaCofins = r.value(9).toDouble();
    d.tipoCredito = r.value(10);
    d.baseCredito = r.value(11);
    d.credPresumido = r.value(12).toDouble();
    d.idClassificacaoFiscal = r.value(13);
    d.icmsDiferido = r.value(14).toDouble();
    return d;
}

void NotasAcerto::GeraNotaEntradaDevolucao() {
    if (SomarQuantidadeDevolvidaNotaEntrada()) return;
    const Acerto a = acerto();
    const db::ResultSet par = parametrosPec(c_.empresa);
    const QList<LinhaDevolucao> linhas = linhasDevolucao(c_.idAcerto);
    double total = 0;
    for (const auto& l : linhas) total += l.total;
    double seq = a.devEntrada;
    if (seq != 0) {
        // A note already printed, cancelled, denied or authorised is a document issued: it is not rebuilt.
        const db::ResultSet s = conexao().select(
            "SELECT NE.NOTA_ENTRADA, " + SqlSituacaoDevolucaoEntrada("NE") + " FROM KORVA_MAT.NOTA_ENTRADA NE\n"
            "  LEFT JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :N",
            {{"N", seq}});
        if (!s.rows.isEmpty() && QStringList{"A", "P", "C", "G"}.contains(s.rows[0].value(1).toString())) {
            ui::showMessage(QString("A NF de Devolução (%1) já foi emitida, portanto não pode ser gerada novamente.")
                                .arg(qint64(s.rows[0].value(0).toDouble())),
                            ui::MessageKind::Warning, "Atenção");
            throw ui::Abort();
        }
    }
    // Header, link, lines and taxes are stored together or not at all: a failure leaves the note as it was
    // (none when it was being created).
    try {
        db::WholeSave nota(base());
        if (seq != 0) {
            conexao().execute("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = :T, TOTAL_PRODUTOS = :T\n"
                              " WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                              {{"T", total}, {"N", seq}});
        } else {
            seq = ProximoSequencial("KORVA_MAT.SQ_NOTA_ENTRADA");
            const QString serieParam = coluna(par, "SERIE").toString();
            const db::ResultSet ven = conexao().select(
                "SELECT NVL(CONTROLA_NUMERACAO_NOTA, 0), SERIE_MATERIA_PRIMA, ESPECIE_MATERIA_PRIMA FROM KORVA_VEN.PARAMETROS\n"
                " WHERE CODIGO_EMPRESA = :E",
                {{"E", c_.empresa}});
            const int controla = ven.rows.isEmpty() ? 0 : ven.rows[0].value(0).toInt();
            double numero = seq;
            QString serie = serieParam, especie = "NF";
            const bool casoC = ValorConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_C" &&
                               (c_.utilizaNfe == 0 || (c_.utilizaNfe == 1 && c_.tipoAmbiente == 2));
            if (casoC) {
                if (serieParam != "3") numero = ProximoNumeroNFAcerto(c_.empresa, c_.utilizaNfe, c_.tipoAmbiente);
            } else if (controla == 1 || (c_.utilizaNfe == 1 && c_.tipoAmbiente == 1)) {
                numero = ProximoNumeroNFAcerto(c_.empresa, c_.utilizaNfe, c_.tipoAmbiente);
                serie = ven.rows[0].value(1).toString();
                especie = ven.rows[0].value(2).toString();
            }
            const QVariant categoria = coluna(par, "CATEGORIA_DEVOLUCAO_ENTRADA");
            const db::ResultSet cat = conexao().select(
                "SELECT NVL(FORMA_PGTO_SEFAZ, '99'), DESC_MEIO_PAGAMENTO_SEFAZ FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                " WHERE CATEGORIA = :C",
                {{"C", categoria}});
            conexao().execute(
                "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SENHA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ESPECIE,\n"
                " SERIE, NOTA_ENTRADA, ID_PROPRIEDADE_RURAL, SEQUENCIAL_CATEGORIA_ENTRADA, DATA_ENTRADA, DATA_EMISSAO,\n"
                " DATA_LIVRO, TOTAL_PRODUTOS, DESCONTOS, FRETE, VALOR_TOTAL, TIPO_FRETE, PESO_BRUTO, PESO_LIQUIDO,\n"
                " DESPESAS_ACESSORIAS, CONFERIDA, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI,\n"
                " ALIQUOTA_IPI, VALOR_IPI, OUTRAS_IPI, SITUACAO, ORIGEM, TIPO, OBSERVACOES_ADICIONAIS, FORMA_PGTO_SEFAZ,\n"
                " DESC_MEIO_PAGAMENTO_SEFAZ)\n"
                "VALUES (:S, KORVA_MAT.SQ_SENHA_NOTA.NEXTVAL, :E, :F, :ESPECIE, :SERIE, :N, :P, :C, :ENTRADA, :EMISSAO, :EMISSAO,\n"
                " :T, 0, 0, :T, :FRETE, 0, 0, 0, 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'F', 'F', 'D', :OBS, :FORMA, :MEIO)",
                {{"S", seq},
                 {"E", c_.empresa},
                 {"F", a.codigoFornecedor},
                 {"ESPECIE", especie},
                 {"SERIE", serie},
                 {"N", numero},
                 {"P", nulo0(a.propriedade)},
                 {"C", categoria},
                 {"ENTRADA", c_.dataEntrada},
                 {"EMISSAO", c_.dataEmissao},
                 {"T", total},
                 {"FRETE", c_.tipoFreteOrdem},
                 {"OBS", coluna(par, "OBSERVACAO_ADICIONAL")},
                 {"FORMA", cat.rows.isEmpty() ? QVariant("99") : cat.rows[0].value(0)},
                 {"MEIO", cat.rows.isEmpty() ? QVariant("") : cat.rows[0].value(1)}});
            conexao().execute("BEGIN UPDATE KORVA_PEC.ACERTO SET SEQ_NOTA_ENTRADA_DEVOLUCAO = :N WHERE ID_ACERTO = :A; END;",
                              {{"N", seq}, {"A", c_.idAcerto}});
        }
        conexao().execute("DELETE FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", seq}});
        const DadosTributacaoDevolucao t = BuscaDadosTributacaoDevolucao();
        const bool metodoB = c_.metodoPisCofins == "METODO_B";
        const QString unidade = coluna(par, "UNIDADE_MEDIDA_NOTA_ENTRADA").toString();
        for (const LinhaDevolucao& l : linhas) {
            const double valor = l.quantidade * l.unitario;
            conexao().execute(
                "INSERT INTO KORVA_PEC.ITEM_DESCRICAO_NOTA (ID_ITEM_DESCRICAO_NOTA, SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE,\n"
                " ID_ESPECIE_GADO, DESCRICAO, VALOR_UNITARIO, VALOR_TOTAL_ITEM, CODIGO_UNIDADE_MEDIDA, CODIGO_NATUREZA_OPERACAO,\n"
                " CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_IPI, ID_CLASSIFICACAO_FISCAL,\n"
                " ALIQUOTA_ICMS, REDUCAO_ICMS, ICMS_DIFERIDO, ALIQUOTA_IPI, ALIQUOTA_IPI_NFE, SITUACAO_TRIBUTARIA_PIS,\n"
                " SITUACAO_TRIBUTARIA_COFINS, ALIQUOTA_PERCENTUAL_PIS, ALIQUOTA_PERCENTUAL_COFINS, BASE_CALCULO_PIS,\n"
                " BASE_CALCULO_COFINS, VALOR_PIS_NFE, VALOR_COFINS_NFE, CODIGO_TIPO_CREDITO_PISCOFINS,\n"
                " CODIGO_BASE_CREDITO_PISCOFINS, CRED_PRESUMIDO_PISCOFINS)\n"
                "VALUES (KORVA_PEC.SQ_ITEM_DESCRICAO_NOTA.NEXTVAL, :N, :Q, :ESP, :D, :U, :V, :UN, :NAT, :CST, :CSTI, :IPI,\n"
                " :CLAS, :ALIQ, :RED, :DIF, 0, 0, :PIS, :COF, :APIS, :ACOF, :BPIS, :BCOF, :VPIS, :VCOF, :TC, :BC, :CP)",
                {{"N", seq},
                 {"Q", l.quantidade},
                 {"ESP", nulo0(l.especie)},
                 {"D", l.descricao},
                 {"U", l.unitario},
                 {"V", valor},
                 {"UN", l.tipo == "V" ? QString("UN") : unidade},
                 {"NAT", t.codigoNaturezaOperacao},
                 {"CST", t.codigoSituacaoTributaria},
                 {"CSTI", t.situacaoTributariaIcms},
                 {"IPI", t.situacaoTributariaIpi},
                 {"CLAS", t.idClassificacaoFiscal},
                 {"ALIQ", t.aliquotaIcms},
                 {"RED", t.reducaoIcms},
                 {"DIF", t.icmsDiferido},
                 {"PIS", metodoB ? QVariant(t.situacaoTributariaPis) : QVariant()},
                 {"COF", metodoB ? QVariant(t.situacaoTributariaCofins) : QVariant()},
                 {"APIS", metodoB ? QVariant(t.aliquotaPis) : QVariant()},
                 {"ACOF", metodoB ? QVariant(t.aliquotaCofins) : QVariant()},
                 {"BPIS", metodoB ? QVariant(valor) : QVariant()},
                 {"BCOF", metodoB ? QVariant(valor) : QVariant()},
                 {"VPIS", metodoB ? QVariant(valor * t.aliquotaPis / 100) : QVariant()},
                 {"VCOF", metodoB ? QVariant(valor * t.aliquotaCofins / 100) : QVariant()},
                 {"TC", metodoB ? t.tipoCredito : QVariant()},
                 {"BC", metodoB ? t.baseCredito : QVariant()},
                 {"CP", metodoB ? QVariant(t.credPresumido) : QVariant()}});
        }
        conexao().execute("BEGIN korva_mat.pkg_tributacao_entrada.gera_trib_gado_avulsa(:N, :E); END;",
                          {{"N", seq}, {"E", c_.empresa}});
        nota.commit();
    } catch (const std::exception& e) {
        throw std::runtime_error(("Erro ao gerar a Nota de Entrada (Devolução) \n" + ui::exceptionText(e)).toStdString());
    }
}

void NotasAcerto::ProximoNumeroNFSaida(QString& especie, QString& serie, double& numero, double sequencialNota) {
    const db::ResultSet ven = conexao().select(
        "SELECT ESPECIE_DEV_MATERIA_PRIMA, SERIE_DEV_MATERIA_PRIMA, NVL(CONTROLA_NUMERACAO_NOTA, 0), SERIE_DEVOLUCAO_ENTRADA\n"
        "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", c_.empresa}});
    especie = ven.rows.isEmpty() ? QString() : ven.rows[0].value(0).toString();
    serie = ven.rows.isEmpty() ? QString() : ven.rows[0].value(1).toString();
    const int controla = ven.rows.isEmpty() ? 0 : ven.rows[0].value(2).toInt();
    // The NF-e number is drawn only when it is the one used: a drawn number is gone for good.
    if (c_.utilizaNfe == 1 && c_.tipoAmbiente == 1) {
        numero = conexao()
                     .scalar("SELECT KORVA_MAT.GERAR_NUMERO_NFE(:E, 'DEM') FROM DUAL", {{"E", c_.empresa}})
                     .toDouble();
        return;
    }
    const QString calculo = ValorConfiguracao("CALCULO_FATURAMENTO").toString();
    if (calculo == "METODO_A" || calculo == "METODO_I") {
        numero = sequencialNota;
        return;
    }
    double maior = 0;
    if (controla != 0) {
        maior = conexao()
                    .scalar("SELECT GREATEST(NVL((SELECT MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E\n"
                            "   AND UPPER(ESPECIE) = UPPER(:ESP) AND SERIE = :SERIE), 0),\n"
                            " NVL((SELECT MAX(NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E\n"
                            "   AND ORIGEM IN ('D', 'F') AND UPPER(ESPECIE) = UPPER(:ESP) AND SERIE = :SERIE), 0)) FROM DUAL",
                            {{"E", c_.empresa}, {"ESP", especie}, {"SERIE", serie}})
                    .toDouble();
    } else {
        const QString ramo = RamoAtividadeEmpresa(c_.empresa);
        const bool restringe = ramo == "FRIG" || ramo == "SOAP" || calculo.isEmpty();
        const QVariant serieDev = ven.rows.isEmpty() ? QVariant() : ven.rows[0].value(3);
        maior = conexao()
                    .scalar("SELECT GREATEST(NVL((SELECT MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E\n"
                            "   AND ESPECIE = 'NF' AND (:RESTRINGE = 0 OR SERIE = :SERIE)), 0),\n"
                            " NVL((SELECT MAX(NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E\n"
                            "   AND ORIGEM IN ('D', 'F')), 0)) FROM DUAL",
                            {{"E", c_.empresa}, {"RESTRINGE", restringe ? 1 : 0}, {"SERIE", serieDev}})
                    .toDouble();
    }
    numero = EvitaMilharZerado(maior + 1);
}

void NotasAcerto::GeraNotaSaidaDevolucao() {
    const Acerto a = acerto();
    const db::ResultSet par = parametrosPec(c_.empresa);
    const QList<LinhaDevolucao> linhas = linhasDevolucao(c_.idAcerto);
    double total = 0, cabecas = 0;
    bool soValor = !linhas.isEmpty();
    for (const auto& l : linhas) {
        total += l.total;
        if (l.tipo != "V") {
            cabecas += l.quantidade;
            soValor = false;
        }
    }
    const QString unidade = coluna(par, "UNIDADE_MEDIDA_NOTA_ENTRADA").toString();
    double seq = a.devSaida;
    if (seq != 0) {
        // A note already printed, cancelled, denied or authorised is a document issued: it is not rebuilt.
        const db::ResultSet s = conexao().select(
            "SELECT NS.NOTA_SAIDA, NVL(NS.SITUACAO, ' '), NVL(NF.SITUACAO, ' ') FROM KORVA_MAT.NOTA_SAIDA NS\n"
            "  LEFT JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_NOTA_SAIDA = :N",
            {{"N", seq}});
        if (!s.rows.isEmpty() && (QStringList{"I", "C", "R"}.contains(s.rows[0].value(1).toString()) ||
                                  QStringList{"A", "C"}.contains(s.rows[0].value(2).toString()))) {
            ui::showMessage(QString("A NF de Devolução (%1) já foi emitida, portanto não pode ser gerada novamente.")
                                .arg(qint64(s.rows[0].value(0).toDouble())),
                            ui::MessageKind::Warning, "Atenção");
            throw ui::Abort();
        }
    }
    // Header, link, lines, taxes and the payment lines' return value are stored together or not at all: a
    // failure leaves the notes as they were.
    try {
        db::WholeSave nota(base());
        conexao().execute("BEGIN LOCK TABLE korva_mat.nota_entrada IN ROW SHARE MODE; END;");
        if (seq != 0) {
            conexao().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = :T, VALOR_TOTAL = :T WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                              {{"T", total}, {"N", seq}});
        } else {
            seq = ProximoSequencial("KORVA_MAT.SQ_NOTA_SAIDA");
            QString especie, serie;
            double numero = 0;
            ProximoNumeroNFSaida(especie, serie, numero, seq);
            const bool semPropriedade = a.pessoaJuridica == 1 && coluna(par, "DESTINATARIO_NF_DEVOLUCAO_PJ").toString() == "P";
            conexao().execute(
                "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, DATA_SAIDA,\n"
                " DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, SITUACAO, TIPO_FRETE, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
                " PESO_BRUTO, PESO_LIQUIDO, ORIGEM, ID_PROPRIEDADE_RURAL, NOTA_MANUAL, VALOR_IPI, ALIQUOTA_FRETE, CODIGO_INDICE)\n"
                "VALUES (:S, :N, :E, :ESP, :SERIE, :SAIDA, :EMISSAO, :T, :T, NULL, :FRETE, :CLI, :CAT, 0, 0, 'M', :P, 0, 0, 0, :IND)",
                {{"S", seq},
                 {"N", numero},
                 {"E", c_.empresa},
                 {"ESP", especie},
                 {"SERIE", serie},
                 {"SAIDA", c_.dataEntrada},
                 {"EMISSAO", c_.dataEmissao},
                 {"T", total},
                 {"FRETE", c_.tipoFreteOrdem},
                 {"CLI", a.codigoEntidade},
                 {"CAT", coluna(par, "CATEGORIA_DEVOLUCAO_SAIDA")},
                 {"P", semPropriedade ? QVariant() : nulo0(a.propriedade)},
                 {"IND", ValorConfiguracao("MOEDA_NACIONAL")}});
            conexao().execute("BEGIN UPDATE KORVA_PEC.ACERTO SET SEQ_NOTA_SAIDA_DEVOLUCAO = :N WHERE ID_ACERTO = :A; END;",
                              {{"N", seq}, {"A", c_.idAcerto}});
        }
        // The header's purpose and volumes follow the return lines as a whole: a value return only when every
        // line returns a value.
        QVariant finalidade, observacao;
        if (soValor) {
            finalidade = nulo0(coluna(par, "FINALIDADE_EMISSAO_DEV_VALOR")).isNull()
                             ? QVariant()
                             : coluna(par, "FINALIDADE_EMISSAO_DEV_VALOR");
            if (!c_.numeroNotaPJ.isEmpty()) {
                const db::ResultSet nfp = conexao().select(
                    "SELECT NUMERO_NOTA_FISCAL_PRODUTOR, DATA_EMISSAO FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR\n"
                    " WHERE ID_PROPRIEDADE_RURAL = :P AND NUMERO_NOTA_FISCAL_PRODUTOR = :N AND NVL(SERIE, ' ') = NVL(:S, ' ')",
                    {{"P", a.propriedade}, {"N", c_.numeroNotaPJ}, {"S", c_.serieNotaPJ}});
                if (!nfp.rows.isEmpty())
                    observacao = "DEVOLUCAO DE VALOR REF. NF. " + QString::number(nfp.rows[0].value(0).toLongLong()) + " DO DIA " +
                                 db::fromJulian(nfp.rows[0].value(1).toDouble()).date().toString("dd/MM/yy");
            }
        }
        conexao().execute(
            "UPDATE KORVA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = :V, FINALIDADE_EMISSAO = :F,\n"
            " OBSERVACOES_CORPO = NVL(:O, OBSERVACOES_CORPO) WHERE SEQUENCIAL_NOTA_SAIDA = :N",
            {{"V", soValor || unidade == "KG" ? 0.0 : cabecas}, {"F", finalidade}, {"O", observacao}, {"N", seq}});

        conexao().execute("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", seq}});
        const QString ufPropriedade =
            conexao()
                .scalar("SELECT C.UF FROM KORVA_PEC.ORDEM_COMPRA_GADO O, KORVA_PEC.PROPRIEDADE_RURAL P, KORVA_FIN.CEP CE,\n"
                        "       KORVA_FIN.CIDADE C WHERE O.ID_ORDEM_COMPRA_GADO = :O AND P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
                        "   AND CE.CEP = P.CEP AND C.ID_CIDADE = NVL(CE.ID_CIDADE, CE.CODIGO_CIDADE)",
                        {{"O", a.ordem}})
                .toString();
        const QString ufEmpresa =
            conexao().scalar("SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", c_.empresa}}).toString();
        const QVariant natureza =
            ufPropriedade != ufEmpresa ? coluna(par, "NATUREZA_DEV_FORA_ESTADO") : coluna(par, "NATUREZA_DEV_DENTRO_ESTADO");
        const DadosTributacaoDevolucao t = BuscaDadosTributacaoDevolucao();
        const bool metodoB = c_.metodoPisCofins == "METODO_B";
        for (const LinhaDevolucao& l : linhas) {
            const bool kg = unidade == "KG";
            conexao().execute(
                "INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,\n"
                " ID_ESPECIE_GADO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, CODIGO_NCM,\n"
                " INSS, IRRF, ISS, IPI, DESCONTO_PERCENTUAL, DESCONTO_VALOR, IPI_VALOR, CSLL, TIPO, CODIGO_NATUREZA_OPERACAO,\n"
                " CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_IPI, ICMS, ICMS_DIFERIDO,\n"
                " REDUCAO_BASE_ICMS, TIPO_DEVOLUCAO, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS,\n"
                " ALIQUOTA_PERCENTUAL_PIS, ALIQUOTA_PERCENTUAL_COFINS, CODIGO_TIPO_CREDITO_PISCOFINS,\n"
                " CODIGO_BASE_CREDITO_PISCOFINS, CRED_PRESUMIDO_PISCOFINS)\n"
                "VALUES (:I, :I, :N, :ESP, :D, :Q, :PESO, :U, :V, :UN, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'P', :NAT, :CST, :CSTI, :IPI,\n"
                " :ICMS, :DIF, :RED, :TD, :PIS, :PIS, :APIS, :ACOF, :TC, :BC, :CP)",
                {{"I", ProximoSequencial("KORVA_MAT.SQ_ITEM_NOTA_SERVICO")},
                 {"N", seq},
                 {"ESP", nulo0(l.especie)},
                 {"D", l.descricao},
                 {"Q", kg ? 0.0 : l.quantidade},
                 {"PESO", kg ? l.quantidade : 0.0},
                 {"U", l.unitario},
                 {"V", l.tipo == "C" ? l.quantidade * l.unitario : l.valorTotal},
                 {"UN", l.tipo == "V" ? QString("UN") : unidade},
                 {"NAT", natureza},
                 {"CST", t.codigoSituacaoTributaria},
                 {"CSTI", t.situacaoTributariaIcms},
                 {"IPI", t.situacaoTributariaIpi},
                 {"ICMS", t.aliquotaIcms},
                 {"DIF", t.icmsDiferido},
                 {"RED", t.reducaoIcms},
                 {"TD", l.tipo},
                 {"PIS", metodoB ? QVariant("49") : QVariant()},
                 {"APIS", metodoB ? QVariant(t.aliquotaPis) : QVariant()},
                 {"ACOF", metodoB ? QVariant(t.aliquotaCofins) : QVariant()},
                 {"TC", metodoB ? t.tipoCredito : QVariant()},
                 {"BC", metodoB ? t.baseCredito : QVariant()},
                 {"CP", metodoB ? QVariant(t.credPresumido) : QVariant()}});
        }
        const QVariant especieVolumes =
            linhas.isEmpty() || unidade == "KG"
                ? QVariant()
                : conexao().scalar("SELECT MAX(G.DESCRICAO) FROM KORVA_MAT.ITEM_NOTA_SERVICO I, KORVA_PEC.ESPECIE_GADO E,\n"
                                   "       KORVA_PEC.GRUPO_ESPECIE G WHERE I.SEQUENCIAL_NOTA_SAIDA = :N\n"
                                   "   AND E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO AND G.ID_GRUPO_ESPECIE = E.ID_GRUPO_ESPECIE",
                                   {{"N", seq}});
        conexao().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', ESPECIE_VOLUMES = :EV WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                          {{"EV", especieVolumes}, {"N", seq}});
        conexao().execute("BEGIN korva_mat.pkg_nota_saida.atualizar_item_nota_servico(1, :N); END;", {{"N", seq}});
        if (seq > 0)
            conexao().execute("BEGIN korva_fis.pkg_tributacao_saida.gera_tributacao_devolucao_gado(:N); END;", {{"N", seq}});
        if (a.pessoaJuridica == 0)
            conexao().execute(
                "BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
                "  UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR_ABATIMENTO_DEV = :T WHERE ID_ACERTO = :A;\n"
                "  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;",
                {{"T", total}, {"A", c_.idAcerto}});
        nota.commit();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw std::runtime_error(("Erro ao gerar a Nota de Saída: \n" + ui::exceptionText(e)).toStdString());
    }
    AbreNotas();
}

void NotasAcerto::ExcluiNotaDevolucao() {
    AbreNotas();
    db::Query& q = Q_ExibeNF();
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName("TIPO_NOTA").asString() == "D" && q.fieldByName("SITUACAO").asString() == "A") {
            ui::showMessage(QString("A NF de Devolução (%1) já foi impressa, portanto não pode ser excluída.\rCaso deseje "
                                    "excluí-la, por favor cancele-a primeiro")
                                .arg(q.fieldByName("NOTA").asString()),
                            ui::MessageKind::Warning, "Atenção");
            throw ui::Abort();
        }
    ExcluiNotaDevolucaoSaida();
    ExcluiNotaDevolucaoEntrada();
}

void NotasAcerto::ExcluiNotaDevolucaoEntrada() {
    const Acerto a = acerto();
    const QString situacao =
        a.devEntrada == 0 ? QString()
                          : conexao()
                                .scalar("SELECT DECODE(SITUACAO, 'C', 'C', 'R', 'R', USO_INTERNO) FROM KORVA_MAT.NOTA_ENTRADA "
                                        "WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                        {{"N", a.devEntrada}})
                                .toString();
    if (situacao == "I") {
        ui::showMessage("Atenção! A Nota de Devolução (Entrada) está impressa, portanto não pode ser excluída!.\rPara "
                        "prosseguir, cancele e depois exclua a Nota de Devolução (Entrada) do Acerto.",
                        ui::MessageKind::Warning, "Atenção");
        throw ui::Abort();
    }
    if (a.devEntrada != 0 && situacao != "C" && situacao != "R")
        conexao().execute(
            "BEGIN\n"
            "  UPDATE KORVA_PEC.ACERTO SET SEQ_NOTA_ENTRADA_DEVOLUCAO = NULL WHERE ID_ACERTO = :A;\n"
            "  DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N;\n"
            "  DELETE FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N;\n"
            "  DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N;\n"
            "  COMMIT;\n"
            "END;",
            {{"A", c_.idAcerto}, {"N", a.devEntrada}});
    else
        conexao().execute("BEGIN UPDATE KORVA_PEC.ACERTO SET SEQ_NOTA_ENTRADA_DEVOLUCAO = NULL WHERE ID_ACERTO = :A; COMMIT; END;",
                          {{"A", c_.idAcerto}});
    AbreNotas();
}

void NotasAcerto::ExcluiNotaDevolucaoSaida() {
    const Acerto a = acerto();
    const QString situacao =
        a.devSaida == 0 ? QString()
                        : conexao()
                              .scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", a.devSaida}})
                              .toString();
    if (situacao == "I") {
        ui::showMessage("Atenção! A Nota de Devolução (Saída) está impressa, portanto não poderá ser excluída!.\rPara "
                        "prosseguir, cancele e depois exclua a Nota de Devolução (Saída) do Acerto.",
                        ui::MessageKind::Warning, "Atenção");
        throw ui::Abort();
    }
    if (a.devSaida != 0 && situacao != "C" && situacao != "R")
        conexao().execute(
            "BEGIN\n"
            "  UPDATE KORVA_PEC.ACERTO SET SEQ_NOTA_SAIDA_DEVOLUCAO = NULL WHERE ID_ACERTO = :A;\n"
            "  DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N;\n"
            "  DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N;\n"
            "  DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N;\n"
            "  COMMIT;\n"
            "END;",
            {{"A", c_.idAcerto}, {"N", a.devSaida}});
    else
        conexao().execute("BEGIN UPDATE KORVA_PEC.ACERTO SET SEQ_NOTA_SAIDA_DEVOLUCAO = NULL WHERE ID_ACERTO = :A; COMMIT; END;",
                          {{"A", c_.idAcerto}});
    AbreNotas();
}

// --- Notes list ------------------------------------------------------------------------------------------

db::Query& NotasAcerto::Q_ExibeNF() {
    if (!exibe_) {
        exibe_ = std::make_unique<db::Query>();
        exibe_->setSql(sqlExibeNF());
        exibe_->afterOpen = FormataNotasAcerto;
    }
    return *exibe_;
}

void FormataNotasAcerto(db::Query& q) {
    if (db::Field* f = q.findField("VALOR_TOTAL")) f->setDisplayFormat("##,###,##0.00");
    if (ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860)
        if (db::Field* n = q.findField("NOTA")) {
            const QString mascara = conexao()
                                        .scalar("SELECT MASCARA_NUMERO_DOCUMENTO FROM KORVA_MAT.NOTA_ENTRADA_PARAMETROS\n"
                                                " WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA")
                                        .toString();
            n->setDisplayFormat(mascara);
            n->setEditMask(mascara);
        }
}

void NotasAcerto::AbreNotas() {
    db::Query& q = Q_ExibeNF();
    q.close();
    q.paramByName("ID_ACERTO").setValue(c_.idAcerto);
    q.open();
}

QColor NotasAcerto::CorSituacao(const QString& s, const LegendaNotas& l) {
    if (s == "A") return l.emitidas;
    if (s == "C") return l.canceladas;
    if (s == "G") return l.denegadas;
    if (s == "E") return l.estornadas;
    return l.naoEmitidas;
}

void NotasAcerto::CancelaNotaDevolucao() {
    db::Query& q = Q_ExibeNF();
    if (q.isEmpty()) return;
    const bool saida = q.fieldByName("ENTRADASAIDA").asString() == "S";
    const QVariant seq = q.fieldByName("SEQUENCIAL_NOTA").value();
    const int emitente =
        conexao()
            .scalar("SELECT NVL(MIN(EMITENTE), 1) FROM KORVA_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA = :N", {{"N", seq}})
            .toInt();
    if (c_.utilizaNfe == 1 && c_.tipoAmbiente == 1 && c_.tipoEmissor == 1 && emitente == 0) {
        ui::showMessage("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Korva.");
        return;
    }
    const QString tabela = saida ? "KORVA_MAT.NOTA_SAIDA" : "KORVA_MAT.NOTA_ENTRADA";
    const QString chave = saida ? "SEQUENCIAL_NOTA_SAIDA" : "SEQUENCIAL_NOTA_ENTRADA";
    // An incoming note tells printed by USO_INTERNO; cancelled and denied by its SITUACAO.
    const QString expressao = saida ? "NVL(SITUACAO, ' ')" : "NVL(DECODE(SITUACAO, 'C', 'C', 'R', 'R', USO_INTERNO), ' ')";
    const QVariant situacao = conexao().scalar("SELECT " + expressao + " FROM " + tabela + " WHERE " + chave + " = :N", {{"N", seq}});
    if (!situacao.isValid() || situacao.toString() == "C" || situacao.toString() == "R") return;
    if (situacao.toString() != "I") {
        ui::showMessage("Esta nota não foi impressa, portanto não pode ser cancelada!", ui::MessageKind::Warning);
        throw ui::Abort();
    }
    if (saida) {
        QString motivo;
        if (!ui::inputQuery("Cancelamento de Nota", "Motivo", motivo)) return;
        // The reason is the user's text: it reaches the statement only as a bound value.
        conexao().execute("BEGIN UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_LIVROS_FISCAIS = :MOTIVO, SITUACAO = 'C'\n"
                          " WHERE SEQUENCIAL_NOTA_SAIDA = :N; COMMIT; END;",
                          {{"MOTIVO", motivo}, {"N", seq}});
    } else {
        conexao().execute("BEGIN UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = :N; COMMIT; END;",
                          {{"N", seq}});
    }
    AbreNotas();
}

NotasAcerto::GeradorNFeSaida& NotasAcerto::geradorNFeSaida() {
    static GeradorNFeSaida gerador = [](QWidget* janela, int sequencial) {
        TF_NFe nfe(janela);
        F_NFe = &nfe;
        struct Limpa {
            TF_NFe* f;
            ~Limpa() {
                if (F_NFe == f) F_NFe = nullptr;
            }
        } limpa{&nfe};
        nfe.show();
        TNronf lista{};
        lista[0] = sequencial;
        nfe.gerarNFe(lista, 1, "A", -1, 1);
    };
    return gerador;
}

void NotasAcerto::exigeGrupoIcms() {
    const QVariant grupo = conexao().scalar("SELECT SEQUENCIAL_GRUPO_ICMS FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                            {{"E", c_.empresa}});
    if (grupo.isNull() || grupo.toDouble() == 0) {
        ui::showMessage(QString("Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba Faturamento) para a "
                                "Empresa%1.\rPara continuar faça a parametrização necessária.")
                            .arg(qint64(c_.empresa)),
                        ui::MessageKind::Warning, "Atenção");
        throw ui::Abort();
    }
}

void NotasAcerto::ImprimeNotaDevolucao(QWidget* janela) {
    db::Query& q = Q_ExibeNF();
    if (q.isEmpty()) return;
    const double seq = q.fieldByName("SEQUENCIAL_NOTA").asFloat();
    if (q.fieldByName("ENTRADASAIDA").asString() == "S") {
        TF_Nota_Avulsa avulsa(janela);
        avulsa.AbreNota(c_.empresa, seq, false);
        LimpaClausulaIn(0);
        InsereClausulaIn(0, seq);
        const int pais = conexao()
                             .scalar("SELECT NVL(MAX(CODIGO_PAIS), 0) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                                     {{"E", c_.empresa}})
                             .toInt();
        if (pais == 55 &&
            conexao().scalar("SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", seq}}).toInt() == 0)
            conexao().execute("BEGIN korva_fis.pkg_tributacao_saida.gera_tributacao_devolucao_gado(:N); END;", {{"N", seq}});
        if (c_.utilizaNfe == 1 && (c_.tipoAmbiente == 1 || c_.tipoAmbiente == 2)) geradorNFeSaida()(janela, int(seq));
        if (c_.utilizaNfe == 0 || c_.tipoAmbiente == 2) {
            ui::Form* variavel = &avulsa;
            ExecutaImpressao<RotinaImpressaoJanelaNumero>(ImprimeNotaSaidaAvulsa, &variavel, seq);
        }
        AbreNotas();
        return;
    }
    exigeGrupoIcms();
    if (conexao().scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", seq}}).toInt() == 0) {
        ui::showMessage(QString("Não foi incluído a Tributação de ICMS/IPI para a nota %1. Verifique!").arg(q.fieldByName("NOTA").asString()));
        throw ui::Abort();
    }
    // The incoming-note browser, never shown, is the print context of the return note.
    TF_NotaEntrada contexto(janela);
    contexto.empresaInicial = c_.empresa;
    contexto.MainTable->paramByName("CODIGO_EMPRESA").setValue(c_.empresa);
    contexto.numero_nota = q.fieldByName("NOTA").asFloat();
    contexto.abreContextoImpressao(seq);
    if (c_.utilizaNfe == 1 && (c_.tipoAmbiente == 1 || c_.tipoAmbiente == 2)) TF_NotaEntrada::geradorNFe()(contexto, int(seq));
    if (c_.utilizaNfe == 0 || c_.tipoAmbiente == 2) {
        ui::Form* variavel = &contexto;
        ExecutaImpressao<RotinaImpressaoJanelaNumero>(ImprimeNotaServicoGado, &variavel, seq);
    }
    AbreNotas();
}

void NotasAcerto::DetalhesNotaDevolucao(QWidget* janela) {
    db::Query& q = Q_ExibeNF();
    if (q.isEmpty()) return;
    const double seq = q.fieldByName("SEQUENCIAL_NOTA").asFloat();
    if (q.fieldByName("ENTRADASAIDA").asString() == "S") {
        // The note's details are its editor, opened as the window's "Altera" opens it.
        TF_Nota_Avulsa avulsa(janela);
        avulsa.AbreNota(c_.empresa, seq, true);
        avulsa.B_AlteraClick();
        return;
    }
    exigeGrupoIcms();
    TF_NotaEntrada notas(janela);
    notas.empresaInicial = c_.empresa;
    notas.notaInicial = seq;
    notas.showModal();
}

// --- Reversal notes --------------------------------------------------------------------------------------

bool NotasAcerto::ValidaParametrosEstorno(const QString& tipo) {
    const db::ResultSet rs = conexao().select(
        "SELECT P.CATEGORIA_ENTRADA_NFE_ESTORNO, NVL(CE.NFE_ESTORNO, 0), P.CATEGORIA_SAIDA_NFE_ESTORNO, NVL(CP.NFE_ESTORNO, 0)\n"
        "  FROM KORVA_PEC.PARAMETROS P\n"
        "  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA CE ON CE.CATEGORIA = P.CATEGORIA_ENTRADA_NFE_ESTORNO\n"
        "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_SAIDA_NFE_ESTORNO\n"
        " WHERE P.CODIGO_EMPRESA = (SELECT O.CODIGO_EMPRESA FROM KORVA_PEC.ACERTO A, KORVA_PEC.ORDEM_COMPRA_GADO O\n"
        "                            WHERE A.ID_ACERTO = :A AND O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO)",
        {{"A", c_.idAcerto}});
    const int base = tipo == "S" ? 2 : 0;
    const QVariant categoria = rs.rows.isEmpty() ? QVariant() : rs.rows[0].value(base);
    if (categoria.isNull() || categoria.toString().isEmpty())
        throw std::runtime_error(tipo == "S" ? "Atenção: Categoria de Saída não configurada nos Parâmetros de Originação NF-e de Estorno!."
                                             : "Atenção: Categoria de Entrada não configurada nos Parâmetros de Originação NF-e de Estorno!.");
    if (rs.rows[0].value(base + 1).toInt() == 0)
        throw std::runtime_error("Atenção: A categoria parametrizada nos Parâmetros de Originação não é do tipo NF-e de Estorno! "
                                 "Verifique os Parâmetros de Originação NF-e de Estorno!");
    return true;
}

int NotasAcerto::diasMinimoVencimento() {
    return conexao()
        .scalar("SELECT KORVA_FIN.PKG_TITULO_PAGAR.DIAS_MINIMO_VENCIMENTO(O.CODIGO_EMPRESA) FROM KORVA_PEC.ACERTO A,\n"
                " KORVA_PEC.ORDEM_COMPRA_GADO O WHERE A.ID_ACERTO = :A AND O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO",
                {{"A", c_.idAcerto}})
        .toInt();
}

void NotasAcerto::excluiNotasEstornadas() {
    if (conexao().scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS WHERE ID_ACERTO = :A", {{"A", c_.idAcerto}}).toInt() > 0)
        conexao().execute("BEGIN korva_pec.pkg_acerto_notas_estornadas.excluir_notas_estornas(:A); END;", {{"A", c_.idAcerto}});
}

namespace {

// Due dates of a mirrored title: the source's, or today plus the minimum days when it is already due.
QPair<QDate, QDate> vencimentos(const QVariant& venc, const QVariant& original, int dias) {
    const QDate hoje = DataHoraServidor().date();
    const QDate v = db::fromJulian(venc.toDouble()).date();
    if (hoje > v) return {hoje.addDays(dias), hoje.addDays(dias)};
    return {v, original.isNull() ? v : db::fromJulian(original.toDouble()).date()};
}

void recusaLiquidados(const db::ResultSet& rs, const char* tipo) {
    for (const auto& r : rs.rows)
        if (!r.value(rs.columnIndex("DATA_BAIXA")).isNull())
            throw std::runtime_error(QString("Atenção: Operação não permitida porque o Título a %1 chave \"%2\", Número \"%3\" "
                                             "já se encontra liquidado no sistema.")
                                         .arg(QString::fromUtf8(tipo))
                                         .arg(qint64(r.value(0).toDouble()))
                                         .arg(r.value(rs.columnIndex("NUMERO_TITULO")).toString())
                                         .toStdString());
}

void insereCustoTituloPagar(const QVariant& titulo, const QVariant& objeto, const QVariant& empenho, const QVariant& valor) {
    conexao().execute("INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, VALOR, CODIGO_EMPENHO)\n"
                      "VALUES (:T, :O, :V, :E)",
                      {{"T", titulo}, {"O", nulo0(objeto)}, {"V", valor}, {"E", empenho}});
}

// The consumption-tax (IBS/CBS) group of a note item, named alike on incoming species items and outgoing items.
const char* const kIbsCbsItem[] = {
    "CST_IBS_CBS", "ID_CCLASSTRIB_IBS_CBS", "BASE_CALCULO_IBS_CBS", "ALIQUOTA_IBS_UF", "PERC_DIFERIMENTO_IBS_UF",
    "VALOR_DIFERIMENTO_IBS_UF", "VALOR_IBS_UF_DEVOLVIDO", "ALIQUOTA_REDUCAO_IBS_UF", "ALIQUOTA_EFETIVA_IBS_UF", "VALOR_IBS_UF",
    "ALIQUOTA_IBS_MUN", "PERC_DIFERIMENTO_IBS_MUN", "VALOR_DIFERIMENTO_IBS_MUN", "VALOR_IBS_MUN_DEVOLVIDO",
    "ALIQUOTA_REDUCAO_IBS_MUN", "ALIQUOTA_EFETIVA_IBS_MUN", "VALOR_IBS_MUN", "VALOR_IBS", "ALIQUOTA_CBS", "PERC_DIFERIMENTO_CBS",
    "VALOR_DIFERIMENTO_CBS", "VALOR_CBS_DEVOLVIDO", "ALIQUOTA_REDUCAO_CBS", "ALIQUOTA_EFETIVA_CBS", "VALOR_CBS",
    "ALIQUOTA_IBS_UF_GOV", "VALOR_IBS_UF_GOV", "ALIQUOTA_IBS_MUN_GOV", "VALOR_IBS_MUN_GOV", "ALIQUOTA_CBS_GOV", "VALOR_CBS_GOV"};
// The note totals of that group.
const char* const kIbsCbsNota[] = {
    "BASE_CALCULO_IBS_CBS", "VALOR_DIFERIMENTO_IBS_UF", "VALOR_IBS_UF_DEVOLVIDO", "VALOR_TOTAL_IBS_UF",
    "VALOR_DIFERIMENTO_IBS_MUN", "VALOR_IBS_MUN_DEVOLVIDO", "VALOR_TOTAL_IBS_MUN", "VALOR_TOTAL_IBS", "VALOR_TOTAL_PRESUMIDO_IBS",
    "VALOR_TOTAL_PRESUMIDO_IBS_SUS", "VALOR_DIFERIMENTO_CBS", "VALOR_CBS_DEVOLVIDO", "VALOR_TOTAL_CBS",
    "VALOR_TOTAL_PRESUMIDO_CBS", "VALOR_TOTAL_PRESUMIDO_CBS_SUS"};
// The ICMS and PIS/COFINS figures an incoming species item takes unchanged from the outgoing item it reverses.
const char* const kImpostosItemEstorno[] = {
    "MODALIDADE_ICMS", "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE", "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS",
    "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "CODIGO_TIPO_CREDITO_PISCOFINS", "CODIGO_BASE_CREDITO_PISCOFINS",
    "CRED_PRESUMIDO_PISCOFINS"};

// Copies the same-named columns of one row (`origem` where `chaveOrigem` = idOrigem) into a row just written.
template <std::size_t N>
void copiaColunas(const char* destino, const char* chaveDestino, const QVariant& idDestino, const char* origem,
                  const char* chaveOrigem, const QVariant& idOrigem, const char* const (&colunas)[N]) {
    QStringList sets;
    for (const char* c : colunas)
        sets << QString("%1 = (SELECT O.%1 FROM %2 O WHERE O.%3 = :O)").arg(QLatin1String(c), QLatin1String(origem),
                                                                          QLatin1String(chaveOrigem));
    conexao().execute(QString("UPDATE %1 SET %2 WHERE %3 = :D").arg(QLatin1String(destino), sets.join(", "),
                                                                    QLatin1String(chaveDestino)),
                      {{"O", idOrigem}, {"D", idDestino}});
}

}  // namespace

void NotasAcerto::geraTitulosPagarEstorno(double novaEntrada, double saidaEstornada) {
    const db::ResultSet rs = conexao().select(
        "SELECT R.SEQUENCIAL_TITULO_RECEBER, R.CODIGO_EMPRESA, R.CODIGO_EMPRESA_LOCAL, R.SEQUENCIAL_ESPECIE_TITULO, R.CODIGO_EMPENHO,\n"
        "       R.CODIGO_INDICE, R.NUMERO_TITULO, R.VALOR, R.MULTA, R.MORA_DIARIA, R.DESCONTO, R.NUMERO_TITULO_BANCO,\n"
        "       R.CODIGO_OBJETO_CUSTO, R.DATA_VENCIMENTO, R.DATA_VENCIMENTO_ORIGINAL, R.DATA_BAIXA,\n"
        "       (SELECT MIN(F.CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR F, KORVA_VEN.ENTIDADE E\n"
        "         WHERE E.CODIGO_ENTIDADE = R.CODIGO_CLIENTE AND F.ID_ENTIDADE = E.ID_ENTIDADE) AS FORNECEDOR,\n"
        "       R.DESPESAS, R.ABATIMENTO, R.EXCLUIR_FLUXO_CAIXA\n"
        "  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT JOIN KORVA_FIN.TITULO_RECEBER R\n"
        "    ON R.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
        " WHERE RT.SEQUENCIAL_NOTA_SAIDA = :S ORDER BY R.SEQUENCIAL_TITULO_RECEBER",
        {{"S", saidaEstornada}});
    recusaLiquidados(rs, "Receber");
    const int dias = diasMinimoVencimento();
    for (const auto& r : rs.rows) {
        const auto [venc, original] = vencimentos(r.value(13), r.value(14), dias);
        const QVariant titulo = ProximoSequencial("KORVA_FIN.SQ_TITULO_PAGAR");
        conexao().execute(
            "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
            " SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, CODIGO_INDICE, CODIGO_FORNECEDOR, NUMERO_TITULO, VALOR, MULTA, MORA_DIARIA,\n"
            " DESCONTO, NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO,\n"
            " DATA_VENCIMENTO_ORIGINAL, ORIGEM, SITUACAO_APROVACAO, DESPESAS, ABATIMENTO, EXCLUIR_FLUXO_CAIXA)\n"
            "VALUES (:T, :N, :E, :EL, :ESP, :EMP, :IND, :F, :NUM, :V, :M, :MD, :D, :NB, :OC, NULL, TRUNC(SYSDATE), :VENC, :ORIG, 'M', 'A',\n"
            " :DESP, :ABAT, :FLUXO)",
            {{"T", titulo},
             {"N", novaEntrada},
             {"E", r.value(1)},
             {"EL", r.value(2)},
             {"ESP", r.value(3)},
             {"EMP", r.value(4)},
             {"IND", r.value(5)},
             {"F", r.value(16)},
             {"NUM", r.value(6)},
             {"V", r.value(7)},
             {"M", r.value(8)},
             {"MD", r.value(9)},
             {"D", r.value(10)},
             {"NB", r.value(11)},
             {"OC", nulo0(r.value(12))},
             {"VENC", venc},
             {"ORIG", original},
             {"DESP", r.value(17)},
             {"ABAT", r.value(18)},
             {"FLUXO", r.value(19)}});
        insereCustoTituloPagar(titulo, r.value(12), r.value(4), r.value(7));
    }
}

void NotasAcerto::geraTitulosReceberEstorno(double saidaNova, double entradaEstornada) {
    const db::ResultSet mat = conexao().select(
        "SELECT CC.CONTA, NVL(P.CODIGO_REPRESENTANTE_TIT, 0), NVL(FP.NECESSITA_AGENTE, 0),\n"
        "       (SELECT ID_ESPECIE_COBRANCA FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E)\n"
        "  FROM KORVA_MAT.PARAMETRO_MATERIAIS P LEFT JOIN KORVA_FIS.CONTA_CONTABIL CC\n"
        "    ON CC.CODIGO_CONTA_CONTABIL = P.CODIGO_CONTA_CONTABIL_TIT\n"
        "  LEFT JOIN KORVA_FIN.PARAMETROS FP ON FP.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE P.CODIGO_EMPRESA = :E",
        {{"E", c_.empresa}});
    const QVariant conta = mat.rows.isEmpty() ? QVariant() : mat.rows[0].value(0);
    const double representante = mat.rows.isEmpty() ? 0 : mat.rows[0].value(1).toDouble();
    if (!mat.rows.isEmpty() && mat.rows[0].value(2).toInt() == 1 && representante == 0)
        throw std::runtime_error("Atenção: É Necessário configura o agente para gerar o título a receber  nos Parâmetros Materiais!.");
    const QVariant cobranca = mat.rows.isEmpty() ? QVariant() : mat.rows[0].value(3);
    const db::ResultSet rs = conexao().select(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.SEQUENCIAL_ESPECIE_TITULO, T.CODIGO_INDICE,\n"
        "       T.NUMERO_TITULO, T.VALOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.ORIGEM, T.CODIGO_OBJETO_CUSTO,\n"
        "       T.DATA_VENCIMENTO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_BAIXA\n"
        "  FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY T.SEQUENCIAL_TITULO_PAGAR",
        {{"N", entradaEstornada}});
    recusaLiquidados(rs, "Pagar");
    const int dias = diasMinimoVencimento();
    const QDate hoje = DataHoraServidor().date();
    for (const auto& r : rs.rows) {
        auto [venc, original] = vencimentos(r.value(12), r.value(13), dias);
        if (original < hoje) original = hoje;
        const QVariant titulo = ProximoSequencial("KORVA_FIN.SQ_TITULO_RECEBER");
        conexao().execute(
            "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA,\n"
            " CODIGO_EMPRESA_ORIGEM, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, CODIGO_CLIENTE, NUMERO_TITULO,\n"
            " VALOR, MULTA, MORA_DIARIA, DESCONTO, ORIGEM, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, CODIGO_REPRESENTANTE,\n"
            " ID_ESPECIE_COBRANCA, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL)\n"
            "VALUES (:T, :S, :E, :E, :EL, :ESP, :IND, :CLI, :NUM, :V, :M, :MD, :D, :O, :OC, :EMP, :REP, :COB, TRUNC(SYSDATE),\n"
            " :VENC, :ORIG)",
            {{"T", titulo},
             {"S", saidaNova},
             {"E", r.value(1)},
             {"EL", r.value(2)},
             {"ESP", r.value(3)},
             {"IND", r.value(4)},
             {"CLI", acerto().codigoEntidade},
             {"NUM", r.value(5)},
             {"V", r.value(6)},
             {"M", r.value(7)},
             {"MD", r.value(8)},
             {"D", r.value(9)},
             {"O", r.value(10)},
             {"OC", nulo0(r.value(11))},
             {"EMP", conta},
             {"REP", representante != 0 ? QVariant(representante) : QVariant()},
             {"COB", cobranca},
             {"VENC", venc},
             {"ORIG", original}});
        conexao().execute("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA)\n"
                          "VALUES (:T, :S)",
                          {{"T", titulo}, {"S", saidaNova}});
    }
}

void NotasAcerto::EstornaNotaSaida(double idAcerto, double saida) {
    ValidaParametrosEstorno("E");
    const db::ResultSet ns = conexao().select(
        "SELECT NS.*, (SELECT MIN(F.CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR F, KORVA_VEN.ENTIDADE E\n"
        "               WHERE E.CODIGO_ENTIDADE = NS.CODIGO_CLIENTE AND F.ID_ENTIDADE = E.ID_ENTIDADE) AS FORNECEDOR_CODIGO\n"
        "  FROM KORVA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :S AND NVL(NS.SITUACAO, ' ') <> 'C'",
        {{"S", saida}});
    if (ns.rows.isEmpty()) return;
    auto campo = [&](const char* c) { return coluna(ns, c); };
    db::Database& bd = base();
    if (!bd.inTransaction()) bd.startTransaction();
    try {
        conexao().execute("BEGIN LOCK TABLE KORVA_MAT.NOTA_SAIDA IN ROW SHARE MODE; END;");
        const double nova = ProximoSequencial("KORVA_MAT.SQ_NOTA_ENTRADA");
        const db::ResultSet par = parametrosPec(campo("CODIGO_EMPRESA").toDouble());
        const QVariant categoria = coluna(par, "CATEGORIA_ENTRADA_NFE_ESTORNO");
        const db::ResultSet cat = conexao().select(
            "SELECT NVL(FORMA_PGTO_SEFAZ, '99'), DESC_MEIO_PAGAMENTO_SEFAZ FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CATEGORIA = :C",
            {{"C", categoria}});
        // Number, series and kind as for a new note of the settlement, with the window's entry category.
        const double empresaNota = campo("CODIGO_EMPRESA").toDouble();
        const db::ResultSet ven = conexao().select(
            "SELECT ESPECIE_MATERIA_PRIMA, SERIE_MATERIA_PRIMA, NVL(CONTROLA_NUMERACAO_NOTA, 0) FROM KORVA_VEN.PARAMETROS\n"
            " WHERE CODIGO_EMPRESA = :E",
            {{"E", empresaNota}});
        const QString serieGado = coluna(parametrosPec(empresaNota), "SERIE").toString();
        const bool producao = c_.utilizaNfe == 1 && c_.tipoAmbiente == 1;
        QVariant numero = nova, especie = "NF", serie = serieGado;
        if (ValorConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_C" &&
            (c_.utilizaNfe == 0 || (c_.utilizaNfe == 1 && c_.tipoAmbiente == 2))) {
            if (serieGado != "3") numero = ProximoNumeroNFAcerto(empresaNota, c_.utilizaNfe, c_.tipoAmbiente);
        } else if (((!ven.rows.isEmpty() && ven.rows[0].value(2).toInt() == 1) || producao) &&
                   conexao()
                           .scalar("SELECT NVL(CONTABILIZAR, 0) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE "
                                   "SEQUENCIAL_CATEGORIA_ENTRADA = :C",
                                   {{"C", c_.categoriaEntrada}})
                           .toInt() == 1) {
            numero = ProximoNumeroNFAcerto(empresaNota, c_.utilizaNfe, c_.tipoAmbiente);
            especie = ven.rows.isEmpty() ? QVariant() : ven.rows[0].value(0);
            serie = ven.rows.isEmpty() ? QVariant() : ven.rows[0].value(1);
        }
        conexao().execute(
            "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, SERIE,\n"
            " VALOR_TOTAL, TOTAL_PRODUTOS, DESPESAS_ACESSORIAS, DESCONTOS, VALOR_ICMS, TIPO_FRETE, ID_PROPRIEDADE_RURAL, UF,\n"
            " CODIGO_INDICE, BASE_ICMS, DATA_EMISSAO, DATA_ENTRADA, DATA_LIVRO, ORIGEM, TIPO, SENHA, NOTA_SAIDA, CONFERIDA,\n"
            " ALIQUOTA_ICMS, ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI, ALIQUOTA_IPI, VALOR_IPI, OUTRAS_IPI, FRETE, PESO_BRUTO,\n"
            " PESO_LIQUIDO, SEQUENCIAL_CATEGORIA_ENTRADA, FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ, SITUACAO,\n"
            " OBSERVACOES_ADICIONAIS)\n"
            "VALUES (:N, :F, :E, :NUM, :ESP, :SERIE, :VT, :TP, :DA, :DESC, :ICMS, :FRETE, :P, :UF, :IND, :TP, TRUNC(SYSDATE),\n"
            " TRUNC(SYSDATE), TRUNC(SYSDATE), 'F', NULL, KORVA_MAT.SQ_SENHA_NOTA.NEXTVAL, 0, 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,\n"
            " :CAT, :FORMA, :MEIO, 'F', 'NF-e de Estorno ')",
            {{"N", nova},
             {"F", campo("FORNECEDOR_CODIGO")},
             {"E", campo("CODIGO_EMPRESA")},
             {"NUM", numero},
             {"ESP", especie},
             {"SERIE", serie},
             {"VT", campo("VALOR_TOTAL")},
             {"TP", campo("TOTAL_PRODUTOS")},
             // The note's own expenses, discount, ICMS and state; the settlement's figures where the note has none.
             {"DA", campo("DESPESAS_ACESSORIAS").isNull() ? campo("VALOR_DESPESAS") : campo("DESPESAS_ACESSORIAS")},
             {"DESC", campo("DESCONTO").isNull() ? campo("VALOR_DESCONTO") : campo("DESCONTO")},
             {"ICMS", campo("VALOR_ICMS").isNull() ? QVariant(0) : campo("VALOR_ICMS")},
             {"FRETE", campo("TIPO_FRETE")},
             {"P", campo("ID_PROPRIEDADE_RURAL")},
             {"UF", campo("UF")},
             {"IND", campo("CODIGO_INDICE")},
             {"CAT", categoria},
             {"FORMA", cat.rows.isEmpty() ? QVariant("99") : cat.rows[0].value(0)},
             {"MEIO", cat.rows.isEmpty() ? QVariant("") : cat.rows[0].value(1)}});
        conexao().execute("INSERT INTO KORVA_PEC.ACERTO_NOTAS_ESTORNADAS (ID_ACERTO_NOTAS_ESTORNADAS, ID_ACERTO, SEQUENCIAL_NOTA_SAIDA,\n"
                          " SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL_REFERENCIADA)\n"
                          "VALUES (KORVA_PEC.SQ_ACERTO_NOTAS_ESTORNADAS.NEXTVAL, :A, NULL, :N, :NF)",
                          {{"A", idAcerto}, {"N", nova}, {"NF", campo("ID_NOTA_FISCAL")}});
        // Items: each line of the reversed note under its nature's reversal nature.
        const db::ResultSet itens = conexao().select(
            "SELECT I.ID_ESPECIE_GADO, NVL(I.QUANTIDADE, 0), I.VALOR_UNITARIO, I.VALOR_TOTAL,\n"
            "       I.CODIGO_UNIDADE_MEDIDA, I.CODIGO_SITUACAO_TRIBUTARIA, I.SITUACAO_TRIBUTARIA_ICMS, I.SITUACAO_TRIBUTARIA_IPI,\n"
            "       NVL(I.ALIQUOTA_ICMS_NFE, I.ICMS), I.REDUCAO_BASE_ICMS, N.CODIGO_NATUREZA_ESTORNO, N.NOME, I.ICMS_DIFERIDO,\n"
            "       I.SEQUENCIAL_ITEM\n"
            "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I\n"
            "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO\n"
            " WHERE I.SEQUENCIAL_NOTA_SAIDA = :S ORDER BY I.SEQUENCIAL_ITEM",
            {{"S", saida}});
        for (const auto& r : itens.rows)
            if (r.value(10).isNull())
                throw std::runtime_error(QString("Atenção: A Natureza de Operação \"%1\" não possui uma Natureza de Estorno parametrizada")
                                             .arg(r.value(11).toString())
                                             .toStdString());
        conexao().execute("DELETE FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nova}});
        for (const auto& r : itens.rows) {
            const QVariant idItem = ProximoSequencial("KORVA_PEC.SQ_ITEM_ESPECIE_NOTA");
            conexao().execute(
                "INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE,\n"
                " QUANTIDADE_CABECAS, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, CODIGO_SITUACAO_TRIBUTARIA,\n"
                " SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_IPI, ALIQUOTA_ICMS, ALIQUOTA_ICMS_NFE, REDUCAO_BASE_ICMS,\n"
                " CODIGO_NATUREZA_OPERACAO, ICMS_DIFERIDO)\n"
                "VALUES (:ID, :N, :ESP, :Q, :Q, :U, :V, :UN, :CST, :CSTI, :IPI, :A, :A, :R, :NAT, :D)",
                {{"ID", idItem},
                 {"N", nova},
                 {"ESP", nulo0(r.value(0))},
                 {"Q", r.value(1)},
                 {"U", r.value(2)},
                 {"V", r.value(3)},
                 {"UN", r.value(4)},
                 {"CST", r.value(5)},
                 {"CSTI", r.value(6)},
                 {"IPI", r.value(7)},
                 {"A", r.value(8)},
                 {"R", r.value(9)},
                 {"NAT", r.value(10)},
                 {"D", r.value(12)}});
            copiaColunas("KORVA_PEC.ITEM_ESPECIE_NOTA", "ID_ITEM_ESPECIE_NOTA", idItem, "KORVA_MAT.ITEM_NOTA_SERVICO",
                         "SEQUENCIAL_ITEM", r.value(13), kImpostosItemEstorno);
            copiaColunas("KORVA_PEC.ITEM_ESPECIE_NOTA", "ID_ITEM_ESPECIE_NOTA", idItem, "KORVA_MAT.ITEM_NOTA_SERVICO",
                         "SEQUENCIAL_ITEM", r.value(13), kIbsCbsItem);
        }
        geraTitulosPagarEstorno(nova, saida);
        // The tax routine commits by itself: it runs last, once nothing else can fail.
        conexao().execute("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:N, :E); END;",
                          {{"N", nova}, {"E", campo("CODIGO_EMPRESA")}});
        if (bd.inTransaction()) bd.commit();
    } catch (...) {
        // The rollback undoes this reversal; the reversals made before it stay recorded.
        if (bd.inTransaction()) bd.rollback();
        throw;
    }
}

void NotasAcerto::EstornaNotaEntrada(double idAcerto, double entrada) {
    ValidaParametrosEstorno("S");
    const db::ResultSet ne = conexao().select(
        "SELECT NE.*, E.CODIGO_ENTIDADE AS CODIGO_CLIENTE_PECUARISTA FROM KORVA_MAT.NOTA_ENTRADA NE\n"
        "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
        " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :N AND NVL(NE.SITUACAO, ' ') <> 'C'",
        {{"N", entrada}});
    if (ne.rows.isEmpty()) return;
    auto campo = [&](const char* c) { return coluna(ne, c); };
    if (campo("CODIGO_CLIENTE_PECUARISTA").isNull())
        throw std::runtime_error("Atenção: O Pecuarista precisa ser configurado como Cliente Verifique o Cadastro de Entidades!.");
    db::Database& bd = base();
    if (!bd.inTransaction()) bd.startTransaction();
    try {
        conexao().execute("BEGIN LOCK TABLE KORVA_MAT.NOTA_ENTRADA IN ROW SHARE MODE; END;");
        const double nova = ProximoSequencial("KORVA_MAT.SQ_NOTA_SAIDA");
        QString especie, serie;
        double numero = 0;
        ProximoNumeroNFSaida(especie, serie, numero, nova);
        const Acerto a = acerto();
        const db::ResultSet par = parametrosPec(c_.empresa);
        const bool semPropriedade = a.pessoaJuridica == 1 && coluna(par, "DESTINATARIO_NF_DEVOLUCAO_PJ").toString() == "P";
        conexao().execute(
            "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ESPECIE, SERIE, NOTA_SAIDA, ORIGEM, DATA_SAIDA, DATA_EMISSAO,\n"
            " SITUACAO, PESO_LIQUIDO, PESO_BRUTO, NOTA_MANUAL, ALIQUOTA_FRETE, VALOR_IPI, QUANTIDADE_VOLUMES, TIPO_FRETE,\n"
            " CODIGO_INDICE, SEQUENCIAL_CATEGORIA_PEDIDO, OBSERVACOES_CORPO, CODIGO_EMPRESA, TOTAL_PRODUTOS, VALOR_TOTAL,\n"
            " CODIGO_CLIENTE, ID_NOTA_FISCAL_REFERENCIA, ID_PROPRIEDADE_RURAL)\n"
            "VALUES (:N, :ESP, :SERIE, :NUM, 'M', TRUNC(SYSDATE), TRUNC(SYSDATE), NULL, 0, 0, 0, 0, 0, 0, :FRETE, :IND, :CAT,\n"
            " 'NF-e de Estorno ', :E, :TP, :VT, :CLI, :REF, :P)",
            {{"N", nova},
             {"ESP", especie},
             {"SERIE", serie},
             {"NUM", numero},
             {"FRETE", c_.tipoFreteOrdem},
             {"IND", ValorConfiguracao("MOEDA_NACIONAL")},
             {"CAT", coluna(par, "CATEGORIA_SAIDA_NFE_ESTORNO")},
             {"E", campo("CODIGO_EMPRESA")},
             {"TP", campo("TOTAL_PRODUTOS")},
             {"VT", campo("VALOR_TOTAL")},
             {"CLI", campo("CODIGO_CLIENTE_PECUARISTA")},
             {"REF", campo("ID_NOTA_FISCAL")},
             {"P", semPropriedade ? QVariant() : nulo0(a.propriedade)}});
        conexao().execute("INSERT INTO KORVA_PEC.ACERTO_NOTAS_ESTORNADAS (ID_ACERTO_NOTAS_ESTORNADAS, ID_ACERTO, SEQUENCIAL_NOTA_SAIDA,\n"
                          " SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL_REFERENCIADA)\n"
                          "VALUES (KORVA_PEC.SQ_ACERTO_NOTAS_ESTORNADAS.NEXTVAL, :A, :N, NULL, :NF)",
                          {{"A", idAcerto}, {"N", nova}, {"NF", campo("ID_NOTA_FISCAL")}});
        copiaColunas("KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", nova, "KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA",
                     entrada, kIbsCbsNota);
        const QString unidade = coluna(par, "UNIDADE_MEDIDA_NOTA_ENTRADA").toString();
        const db::ResultSet itens = conexao().select(
            "SELECT I.ID_ESPECIE_GADO, E.DESCRICAO, NVL(I.QUANTIDADE, 0), I.VALOR_UNITARIO, I.VALOR_TOTAL, N.CODIGO_NATUREZA_ESTORNO,\n"
            "       N.NOME, I.ALIQUOTA_ICMS_NFE, I.CODIGO_SITUACAO_TRIBUTARIA, I.SITUACAO_TRIBUTARIA_ICMS, I.SITUACAO_TRIBUTARIA_IPI,\n"
            "       I.ICMS_DIFERIDO, I.REDUCAO_BASE_ICMS, I.SITUACAO_TRIBUTARIA_PIS, I.SITUACAO_TRIBUTARIA_COFINS,\n"
            "       I.ALIQUOTA_PERCENTUAL_PIS, I.ALIQUOTA_PERCENTUAL_COFINS, I.CODIGO_TIPO_CREDITO_PISCOFINS,\n"
            "       I.CODIGO_BASE_CREDITO_PISCOFINS, I.CRED_PRESUMIDO_PISCOFINS, I.ID_ITEM_ESPECIE_NOTA\n"
            "  FROM KORVA_PEC.ITEM_ESPECIE_NOTA I LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
            "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO\n"
            " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY I.ID_ITEM_ESPECIE_NOTA",
            {{"N", entrada}});
        for (const auto& r : itens.rows)
            if (r.value(5).isNull())
                throw std::runtime_error(QString("Atenção: A Natureza de Operação \"%1\" não possui uma Natureza de Estorno parametrizada")
                                             .arg(r.value(6).toString())
                                             .toStdString());
        const bool metodoB = c_.metodoPisCofins == "METODO_B";
        conexao().execute("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nova}});
        for (const auto& r : itens.rows) {
            const bool kg = unidade == "KG";
            const QVariant seqItem = ProximoSequencial("KORVA_MAT.SQ_ITEM_NOTA_SERVICO");
            conexao().execute(
                "INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,\n"
                " ID_ESPECIE_GADO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, INSS, IRRF, ISS,\n"
                " IPI, DESCONTO_PERCENTUAL, DESCONTO_VALOR, IPI_VALOR, CSLL, ALIQUOTA_DESONERACAO, VALOR_DESONERACAO, TIPO,\n"
                " CODIGO_NATUREZA_OPERACAO, ICMS, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_IPI,\n"
                " ICMS_DIFERIDO, REDUCAO_BASE_ICMS, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, ALIQUOTA_PERCENTUAL_PIS,\n"
                " ALIQUOTA_PERCENTUAL_COFINS, CODIGO_TIPO_CREDITO_PISCOFINS, CODIGO_BASE_CREDITO_PISCOFINS, CRED_PRESUMIDO_PISCOFINS)\n"
                "VALUES (:I, :I, :N, :ESP, :D, :Q, :PESO, :U, :V, :UN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'P', :NAT, :ICMS, :CST, :CSTI,\n"
                " :IPI, :DIF, :RED, :PIS, :COF, :APIS, :ACOF, :TC, :BC, :CP)",
                {{"I", seqItem},
                 {"N", nova},
                 {"ESP", nulo0(r.value(0))},
                 {"D", r.value(1)},
                 {"Q", kg ? 0.0 : r.value(2).toDouble()},
                 {"PESO", kg ? r.value(2).toDouble() : 0.0},
                 {"U", r.value(3)},
                 {"V", r.value(4)},
                 {"UN", unidade},
                 {"NAT", r.value(5)},
                 {"ICMS", r.value(7)},
                 {"CST", r.value(8)},
                 {"CSTI", r.value(9)},
                 {"IPI", r.value(10)},
                 {"DIF", r.value(11)},
                 {"RED", r.value(12)},
                 {"PIS", metodoB ? r.value(13) : QVariant()},
                 {"COF", metodoB ? r.value(14) : QVariant()},
                 {"APIS", metodoB ? r.value(15) : QVariant()},
                 {"ACOF", metodoB ? r.value(16) : QVariant()},
                 {"TC", metodoB ? r.value(17) : QVariant()},
                 {"BC", metodoB ? r.value(18) : QVariant()},
                 {"CP", metodoB ? r.value(19) : QVariant()}});
            copiaColunas("KORVA_MAT.ITEM_NOTA_SERVICO", "SEQUENCIAL_ITEM_NOTA_SERVICO", seqItem, "KORVA_PEC.ITEM_ESPECIE_NOTA",
                         "ID_ITEM_ESPECIE_NOTA", r.value(20), kIbsCbsItem);
        }
        geraTitulosReceberEstorno(nova, entrada);
        const QVariant especieVolumes =
            unidade == "KG" ? QVariant()
                            : conexao().scalar("SELECT MAX(G.DESCRICAO) FROM KORVA_MAT.ITEM_NOTA_SERVICO I, KORVA_PEC.ESPECIE_GADO E,\n"
                                               "       KORVA_PEC.GRUPO_ESPECIE G WHERE I.SEQUENCIAL_NOTA_SAIDA = :N\n"
                                               "   AND E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO AND G.ID_GRUPO_ESPECIE = E.ID_GRUPO_ESPECIE",
                                               {{"N", nova}});
        conexao().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', ESPECIE_VOLUMES = :EV WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                          {{"EV", especieVolumes}, {"N", nova}});
        conexao().execute("BEGIN korva_mat.pkg_nota_saida.atualizar_item_nota_servico(1, :N);\n"
                          " korva_fis.pkg_tributacao_saida.gera_tributacao_devolucao_gado(:N); END;",
                          {{"N", nova}});
        if (bd.inTransaction()) bd.commit();
    } catch (...) {
        if (bd.inTransaction()) bd.rollback();
        throw;
    }
}

void NotasAcerto::GeraEstorno() {
    if (ui::ask("Deseja gerar NF-e de Estorno para as Notas emitidas neste acerto?") != ui::mrYes) return;
    AbreNotas();
    db::Query& q = Q_ExibeNF();
    if (q.isEmpty()) {
        ui::showMessage("Não há notas disponíveis para gerar NF-e de Estorno.");
        return;
    }
    struct Nota {
        QString es;
        double acerto, seq;
    };
    QList<Nota> elegiveis;
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName("TIPO_EMITENTE").asInteger() == 0 && q.fieldByName("MODELO_DOCUMENTO").asString() == "55" &&
            q.fieldByName("SITUACAO").asString() != "E")
            elegiveis << Nota{q.fieldByName("ENTRADASAIDA").asString(), q.fieldByName("ID_ACERTO").asFloat(),
                              q.fieldByName("SEQUENCIAL_NOTA").asFloat()};
    // One save: every note's reversal and the settlement's mark, or, on a refusal at any of them, none: a
    // settlement marked with a note left unreversed would offer only the undoing.
    {
        db::WholeSave save(base());
        for (const Nota& n : elegiveis) {
            if (n.es == "S")
                EstornaNotaSaida(n.acerto, n.seq);
            else
                EstornaNotaEntrada(n.acerto, n.seq);
            conexao().execute("UPDATE KORVA_PEC.ACERTO SET ESTORNADO = 1 WHERE ID_ACERTO = :A", {{"A", n.acerto}});
        }
        save.commit();
    }
    AbreNotas();
}

void NotasAcerto::DesfazEstorno() {
    if (ui::ask("Deseja desfazer o processo de Estorno para as Notas emitidas neste acerto?") != ui::mrYes) return;
    AbreNotas();
    db::Query& q = Q_ExibeNF();
    if (q.isEmpty()) {
        ui::showMessage("Não há notas disponíveis para Desfazer NF-e de Estorno.");
        return;
    }
    // Every reversal note is checked before anything is removed.
    bool algum = false;
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName("TIPO_EMITENTE").asInteger() != 0 || q.fieldByName("MODELO_DOCUMENTO").asString() != "55" ||
            q.fieldByName("SITUACAO").asString() != "E")
            continue;
        if (q.fieldByName("SITUACAO_NFE").asString() == "A")
            throw std::runtime_error("Atenção: Não é possível desfazer o estorno porque as Notas estão Autorizadas!");
        algum = true;
    }
    if (!algum) return;
    db::Database& bd = base();
    try {
        excluiNotasEstornadas();
        conexao().execute("UPDATE KORVA_PEC.ACERTO SET ESTORNADO = 0 WHERE ID_ACERTO = :A", {{"A", c_.idAcerto}});
        if (bd.inTransaction()) bd.commit();
    } catch (...) {
        if (bd.inTransaction()) bd.rollback();
        throw;
    }
    AbreNotas();
}
