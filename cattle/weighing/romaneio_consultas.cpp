#include "cattle/weighing/romaneio_consultas.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace {

std::unique_ptr<db::Query> consulta(const QString& nome, const QString& sql) {
    auto q = std::make_unique<db::Query>(db::defaultDatabase());
    q->objectName = nome;
    q->setSql(sql);
    return q;
}

// The weighings of the lot in the weighing-id range of a species (0 = all).
const QString kFaixa =
    "C.ID_LOTE_ABATE = :ID_LOTE_ABATE AND C.ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA "
    "AND (:ID_ESPECIE_GADO = 0 OR C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO)";
const QString kSanitario =
    "S.ID_LOTE_ABATE = :ID_LOTE_ABATE AND (:ID_ESPECIE_GADO = 0 OR S.ID_ESPECIE_GADO = :ID_ESPECIE_GADO)";

// Rows of (species, class, typification, quality, kg, heads) with halves or whole carcasses, and the
// sanitary slaughter rows.
QString partes(bool meiaCabeca) {
    const QString inteira =
        "SELECT C.ID_ESPECIE_GADO ESP, C.ID_CLASSIFICACAO_PESAGEM CLS, C.ID_TIPIFICACAO_GADO TIP, C.ID_QUALIDADE_CARCACA QUA, "
        "NVL(C.PESO1, 0) + NVL(C.PESO2, 0) KG, 1 QTD FROM KORVA_PEC.CARCACA_PESAGEM C WHERE " + kFaixa;
    const QString metades =
        "SELECT C.ID_ESPECIE_GADO ESP, C.ID_CLASSIFICACAO_PESAGEM CLS, C.ID_TIPIFICACAO_GADO TIP, C.ID_QUALIDADE_CARCACA QUA, "
        "NVL(C.PESO1, 0) KG, 0.5 QTD FROM KORVA_PEC.CARCACA_PESAGEM C WHERE " + kFaixa +
        " UNION ALL SELECT C.ID_ESPECIE_GADO, C.ID_CLASSIFICACAO_PESAGEM, NVL(C.ID_TIPIFICACAO_GADO_B, C.ID_TIPIFICACAO_GADO), "
        "NVL(C.ID_QUALIDADE_CARCACA_B, C.ID_QUALIDADE_CARCACA), NVL(C.PESO2, 0), 0.5 FROM KORVA_PEC.CARCACA_PESAGEM C WHERE " + kFaixa;
    return (meiaCabeca ? metades : inteira) +
           " UNION ALL SELECT S.ID_ESPECIE_GADO, NULL, S.ID_TIPIFICACAO_GADO, S.ID_QUALIDADE_CARCACA, NVL(S.PESO_MEDIO, 0), 1 "
           "FROM KORVA_PEC.ABATE_SANITARIO S WHERE " + kSanitario;
}

// The supplier of the lot's settled incoming note: complement links and cancelled notes do not count.
const QString kFornecedorAcertado =
    "(SELECT MAX(NVL(EF.NOME, F.RAZAO_SOCIAL)) FROM KORVA_PEC.ACERTO_LOTE AL "
    "JOIN KORVA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = AL.ID_ACERTO AND NVL(AN.TIPO_NOTA, ' ') <> 'C' "
    "JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA AND NVL(N.SITUACAO, ' ') <> 'C' "
    "JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
    "LEFT JOIN KORVA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE)";

}  // namespace

ConsultasRomaneio::ConsultasRomaneio(bool meiaCabeca) {
    Q_PesagemCarcaca = consulta(
        "Q_PesagemCarcaca",
        "SELECT L.ID_LOTE_ABATE \"Lote\", NVL(" + kFornecedorAcertado + ", NVL(ER.NOME, EP.NOME)) \"Pecuarista\", L.NUMERO_LOTE, PR.DESCRICAO \"Propriedade Rural\", "
        "O.ID_ORDEM_COMPRA_GADO \"Ordem Compra\", NVL(CI.DESCRICAO, CI.NOME) \"Cidade\", CI.UF, "
        "NVL((SELECT SUM(NVL(LC.QUANTIDADE, 0)) FROM KORVA_PEC.LOTE_ABATE_CURRAL LC WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE), "
        " L.QUANTIDADE_PREVISTA) \"Cabeças\", TO_CHAR(L.DATA_INICIO, 'DD/MM/YYYY') DATA_INICIO, "
        "TO_CHAR(L.DATA_INICIO, 'HH24:MI') HORA_INICIO, O.DATA_ABATE, "
        "SUBSTR(KORVA_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO, NULL, L.ID_LOTE_ABATE), 1, 200) \"Espécie\", "
        "D.SIGLA || ' - ' || D.DESCRICAO DESCRICAO_DESTINO, L.OBSERVACOES, O.CODIGO_EMPRESA, L.SEQUENCIA "
        "FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "LEFT JOIN KORVA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
        "LEFT JOIN KORVA_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = (SELECT MIN(X.ID_RECEBIMENTO_GADO) "
        " FROM KORVA_PEC.RECEBIMENTO_GADO X WHERE X.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND NVL(X.PECUARISTA_PRINCIPAL, 0) = 1) "
        "LEFT JOIN KORVA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = RG.ID_ENTIDADE_PROPRIETARIO "
        "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NVL(L.ID_PROPRIEDADE_RURAL, NVL(RG.ID_PROPRIEDADE_RURAL, "
        " O.ID_PROPRIEDADE_RURAL)) "
        "LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) "
        "LEFT JOIN KORVA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = O.ID_DESTINO_ABATE WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE");
    Q_Principal = consulta(
        "Q_Principal",
        "SELECT (SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = C.ID_LOTE_ABATE "
        " AND X.ID_CARCACA_PESAGEM <= C.ID_CARCACA_PESAGEM) \"Item\", E.DESCRICAO \"Espécie\", C.CARCACA1 \"Número Carcaça1\", "
        "C.PESO1 \"Peso\", C.CARCACA2 \"Número Carcaça2\", C.PESO2 \"Peso2\", NVL(C.PESO1, 0) + NVL(C.PESO2, 0) \"Total\", "
        "ROUND((NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) / 15, 2) \"Peso@\", C.ID_CARCACA_PESAGEM, C.ID_TIPIFICACAO_GADO, "
        "E.PESAGEM PESAGEM_UNICA, R.SEQUENCIA_ABATE SEQUENCIA_ABATE_REGISTRO, C.ID_LOTE_ABATE "
        "FROM KORVA_PEC.CARCACA_PESAGEM C JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
        "LEFT JOIN KORVA_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM "
        "WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE ORDER BY C.ID_CARCACA_PESAGEM");
    Q_Totalizacao = consulta(
        "Q_Totalizacao",
        "SELECT NVL(SUM(KG), 0) \"Total Final\", COUNT(*) \"Qtde Cabeças\", NVL(ROUND(SUM(KG) / NULLIF(COUNT(*), 0), 2), 0) \"Média\", "
        "NVL(TRUNC(SUM(KG) / 15, 2), 0) \"TOTAL@\", NVL(ROUND((SUM(KG) / NULLIF(COUNT(*), 0)) / 15, 2), 0) \"Média Arroba\", "
        "NVL(SUM(ITEM), 0) QTDE_CABECAS_ITENS, NVL(SUM(ITEM * KG), 0) TOTAL_FINAL_ITENS, "
        "NVL(ROUND((SUM(ITEM * KG) / DECODE(NVL(SUM(ITEM), 0), 0, 1, SUM(ITEM))) / 15, 2), 0) MEDIA_ARROBA_ITEM "
        "FROM (SELECT NVL(C.PESO1, 0) + NVL(C.PESO2, 0) KG, 1 ITEM FROM KORVA_PEC.CARCACA_PESAGEM C WHERE " + kFaixa +
            " UNION ALL SELECT NVL(S.PESO_MEDIO, 0), 0 FROM KORVA_PEC.ABATE_SANITARIO S WHERE " + kSanitario + ")");
    Q_TotalEspecie = consulta(
        "Q_TotalEspecie",
        "SELECT E.ID_ESPECIE_GADO, E.DESCRICAO FROM KORVA_PEC.ESPECIE_GADO E WHERE E.ID_ESPECIE_GADO IN ("
        "SELECT C.ID_ESPECIE_GADO FROM KORVA_PEC.CARCACA_PESAGEM C WHERE " + kFaixa +
            " UNION SELECT S.ID_ESPECIE_GADO FROM KORVA_PEC.ABATE_SANITARIO S WHERE " + kSanitario +
            ") ORDER BY E.ID_ESPECIE_GADO");
    Q_CalcTotalClassif = consulta(
        "Q_CalcTotalClassif",
        "SELECT CP.DESCRICAO, COUNT(*) \"Quantidade\", SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) \"Peso\", "
        "ROUND(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) / COUNT(*), 2) \"Média\" FROM KORVA_PEC.CARCACA_PESAGEM C "
        "JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM WHERE " + kFaixa +
            " GROUP BY CP.DESCRICAO ORDER BY CP.DESCRICAO DESC");
    const QString p = partes(meiaCabeca);
    Q_TotalTipificacao = consulta(
        "Q_TotalTipificacao",
        "SELECT T.ID_TIPIFICACAO_GADO, T.DESCRICAO, SUM(X.KG) \"Peso\", SUM(X.QTD) \"Quantidade\" FROM (" + p +
            ") X JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = X.TIP "
            "GROUP BY T.ID_TIPIFICACAO_GADO, T.DESCRICAO ORDER BY T.DESCRICAO");
    Q_TotalQualidade = consulta(
        "Q_TotalQualidade",
        "SELECT Q.DESCRICAO, SUM(X.QTD) \"Quantidade\", SUM(X.KG) \"Peso\", ROUND(SUM(X.KG) / SUM(X.QTD), 2) \"Média\" FROM (" + p +
            ") X JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = X.QUA GROUP BY Q.DESCRICAO ORDER BY Q.DESCRICAO");
    Q_TotalLayout_D = consulta(
        "Q_TotalLayout_D",
        "SELECT E.DESCRICAO \"Espécie\", NVL(CP.DESCRICAO, ' ') \"Classificação\", T.DESCRICAO \"Tipificação\", "
        "Q.DESCRICAO \"Qualidade\", SUM(X.QTD) \"Quantidade\", SUM(X.KG) \"Peso\", "
        "ROUND(SUM(X.KG) / CASE WHEN SUM(X.QTD) = 0.5 THEN 1 ELSE SUM(X.QTD) END, 2) \"Média\" FROM (" + p +
            ") X JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = X.ESP "
            "LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = X.CLS "
            "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = X.TIP "
            "LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = X.QUA "
            "GROUP BY E.DESCRICAO, CP.DESCRICAO, T.DESCRICAO, Q.DESCRICAO ORDER BY E.DESCRICAO, CP.DESCRICAO, T.DESCRICAO, Q.DESCRICAO");
}

ConsultasRomaneio::~ConsultasRomaneio() = default;

void ConsultasRomaneio::abreLote(double idLote) {
    idLote_ = idLote;
    for (db::Query* q : {Q_PesagemCarcaca.get(), Q_Principal.get()}) {
        q->close();
        q->paramByName("ID_LOTE_ABATE").setAsFloat(idLote);
        q->open();
    }
}

void ConsultasRomaneio::abreTotais(db::Query& q, double especie) {
    q.close();
    q.paramByName("ID_LOTE_ABATE").setAsFloat(idLote_);
    q.paramByName("PRIMEIRA_CABECA").setAsFloat(primeira_cabeca);
    q.paramByName("ULTIMA_CABECA").setAsFloat(ultima_cabeca);
    q.paramByName("ID_ESPECIE_GADO").setAsFloat(especie);
    q.open();
}

void trabalhoTexto(report::TextPrinter& printer, int colunas, bool showSetup, const QString& fileName,
                   const std::function<void()>& lista) {
    printer.TamanhoQteLinhas = 66;
    printer.TamanhoQteColunas = colunas;
    printer.TamanhoQteLPP = report::Lpp::Seis;
    printer.Abrir();
    try {
        lista();
        if (showSetup)
            printer.Setup();
        else
            printer.gerarTXT(fileName);
    } catch (...) {
        printer.Fechar();
        throw;
    }
    printer.Fechar();
}

RomaneioDetalhe::RomaneioDetalhe() {
    RDprint1.TamanhoQteLinhas = 66;
    RDprint1.TamanhoQteColunas = 90;
    RDprint1.output.device = report::Device::Printer;
}

namespace {
std::unique_ptr<RomaneioDetalhe>& instancia() {
    static std::unique_ptr<RomaneioDetalhe> r;
    return r;
}
}  // namespace

RomaneioDetalhe& romaneioDetalhe() {
    if (!instancia()) instancia() = std::make_unique<RomaneioDetalhe>();
    return *instancia();
}

void liberaRomaneioDetalhe() { instancia().reset(); }
