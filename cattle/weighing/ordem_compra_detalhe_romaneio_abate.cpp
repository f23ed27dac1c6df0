#include "cattle/weighing/ordem_compra_detalhe_romaneio_abate.h"

#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

namespace {

std::unique_ptr<db::Query> consulta(const char* nome, const QString& sql) {
    auto q = std::make_unique<db::Query>(db::defaultDatabase());
    q->objectName = nome;
    q->setSql(sql);
    return q;
}

// Lot figures repeated on every animal row: farm, plant scale and carcass weights, the break and the yields.
const QString kRelatorio = R"(
SELECT X.*,
  CASE WHEN X.PESO_PROPRIEDADE_BRUTO > 0 THEN X.PESO_PROPRIEDADE_BRUTO - X.PESO_FRIGORIFICO_BRUTO ELSE 0 END QUEBRA,
  CASE WHEN X.PESO_PROPRIEDADE_BRUTO > 0 THEN ROUND((X.PESO_PROPRIEDADE_BRUTO - X.PESO_FRIGORIFICO_BRUTO) / X.CABECAS, 2) ELSE 0 END MEDIA_QUEBRA,
  CASE WHEN X.PESO_PROPRIEDADE_BRUTO > 0
       THEN TO_CHAR(ROUND((X.PESO_PROPRIEDADE_BRUTO - X.PESO_FRIGORIFICO_BRUTO) / X.PESO_PROPRIEDADE_BRUTO * 100, 2)) || ' %'
       ELSE '0 %' END PERCENTUAL_QUEBRA,
  X.PESO_CARCACAS PESO_CARCACAS_LIQUIDO,
  CASE WHEN X.PESO_FRIGORIFICO_LIQUIDO > 0
       THEN TO_CHAR(ROUND(X.PESO_SEM_GRAXARIA / X.PESO_FRIGORIFICO_LIQUIDO * 100, 2)) || ' %' ELSE '0 %' END RENDIMENTO_FRIGORIFICO,
  CASE WHEN X.PESO_PROPRIEDADE_LIQUIDO > 0
       THEN TO_CHAR(ROUND(X.PESO_CARCACAS / X.PESO_PROPRIEDADE_LIQUIDO * 100, 2)) || ' %' ELSE '0 %' END RENDIMENTO_PROPRIEDADE,
  ROUND(X.PESO_PROPRIEDADE_LIQUIDO / X.CABECAS, 2) MEDIA_PROPRIEDADE,
  ROUND(X.PESO_FRIGORIFICO_LIQUIDO / X.CABECAS, 2) MEDIA_FRIGORIFICO,
  ROUND(X.PESO_CARCACAS / X.CABECAS, 2) MEDIA_ABATE
FROM (
SELECT L.ID_ORDEM_COMPRA_GADO, L.DATA DATA_ABATE, L.SEQUENCIA, L.NUMERO_LOTE, L.ID_LOTE_ABATE,
  LPAD(EP.CODIGO_ENTIDADE, 8, '0') || ' - ' || EP.NOME NOME_FORNECEDOR,
  CASE WHEN EA.ID_ENTIDADE IS NULL THEN '' ELSE LPAD(EA.CODIGO_ENTIDADE, 8, '0') || ' - ' || EA.NOME END NOME_ASSESSOR,
  SUBSTR(KORVA_PEC.PKG_LOTE_ABATE.PROCEDENCIA_LOTE(L.ID_LOTE_ABATE), 1, 200) PROCEDENCIA,
  KORVA_PEC.PKG_LOTE_ABATE.NOTAS_PRODUTOR_LOTE(L.ID_LOTE_ABATE) NOTAS_PRODUTOR,
  KORVA_PEC.PKG_LOTE_ABATE.GTAS_LOTE(L.ID_LOTE_ABATE) GTAS,
  R.SEQUENCIA_ABATE, CASE WHEN R.SEXO = 'F' THEN 'FÊMEA' ELSE 'MACHO' END SEXO,
  CASE WHEN I.ID_IDADE_GADO IS NULL THEN '' ELSE I.CODIGO || ' - ' || I.DESCRICAO END IDADE,
  TC.DESCRICAO TIPIFICACAO, CASE WHEN Q.ID_QUALIDADE_CARCACA IS NULL THEN '' ELSE Q.ID_QUALIDADE_CARCACA || ' - ' || Q.DESCRICAO END QUALIDADE,
  CP.DESCRICAO CLASSIFICACAO_PESAGEM, TD.DESCRICAO DESTINO,
  CASE WHEN EXISTS (SELECT 1 FROM KORVA_PEC.REGISTRO_ABATE_OCORRENCIA RO WHERE RO.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE)
       THEN 'Sim' ELSE 'Não' END "Ocorrencia",
  NVL(R.CAMARA, '') "Camara",
  NVL(C.PESO1, 0) + NVL(C.PESO2, 0) PESO_CARCACA,
  NVL(L.PESO_FAZENDA, 0) PESO_PROPRIEDADE_BRUTO,
  NVL(L.PESO_FAZENDA, 0) - NVL(B.DESCONTO_QUILOS_LOTE, NVL(L.DESCONTO_QUILOS, 0)) PESO_PROPRIEDADE_LIQUIDO,
  NVL(B.BALANCAO_LOTE_BRUTO, NVL(L.PESO_BALANCAO_BRUTO, 0)) PESO_FRIGORIFICO_BRUTO,
  NVL(B.BALANCAO_LOTE_LIQUIDO, NVL(L.PESO_BALANCAO_LIQUIDO, 0)) PESO_FRIGORIFICO_LIQUIDO,
  (SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE R2 WHERE R2.ID_LOTE_ABATE = L.ID_LOTE_ABATE) CABECAS,
  (SELECT NVL(SUM(NVL(C2.PESO1, 0) + NVL(C2.PESO2, 0)), 0) FROM KORVA_PEC.REGISTRO_ABATE R2
     JOIN KORVA_PEC.CARCACA_PESAGEM C2 ON C2.ID_CARCACA_PESAGEM = R2.ID_CARCACA_PESAGEM WHERE R2.ID_LOTE_ABATE = L.ID_LOTE_ABATE) PESO_CARCACAS,
  (SELECT NVL(SUM(NVL(C2.PESO1, 0) + NVL(C2.PESO2, 0)), 0) FROM KORVA_PEC.REGISTRO_ABATE R2
     JOIN KORVA_PEC.CARCACA_PESAGEM C2 ON C2.ID_CARCACA_PESAGEM = R2.ID_CARCACA_PESAGEM
     JOIN KORVA_PEC.TIPIFICACAO_GADO T2 ON T2.ID_TIPIFICACAO_GADO = R2.ID_TIPIFICACAO
    WHERE R2.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND NVL(T2.GRAXARIA, 0) = 1) PESO_GRAXARIA,
  (SELECT NVL(SUM(NVL(C2.PESO1, 0) + NVL(C2.PESO2, 0)), 0) FROM KORVA_PEC.REGISTRO_ABATE R2
     JOIN KORVA_PEC.CARCACA_PESAGEM C2 ON C2.ID_CARCACA_PESAGEM = R2.ID_CARCACA_PESAGEM
     LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T2 ON T2.ID_TIPIFICACAO_GADO = R2.ID_TIPIFICACAO
    WHERE R2.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND NVL(T2.GRAXARIA, 0) = 0) PESO_SEM_GRAXARIA
FROM KORVA_PEC.REGISTRO_ABATE R
JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE
JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
LEFT JOIN KORVA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
LEFT JOIN KORVA_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR
LEFT JOIN KORVA_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM
LEFT JOIN KORVA_PEC.V_CARCACA_PESAGEM_BALANCAO B ON B.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM
LEFT JOIN KORVA_PEC.IDADE_GADO I ON I.ID_IDADE_GADO = R.ID_IDADE_GADO
LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO TC ON TC.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO
LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO TD ON TD.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO
LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = R.ID_QUALIDADE
LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
WHERE R.ID_LOTE_ABATE = :id_lote_abate) X
ORDER BY X.SEQUENCIA_ABATE)";

}  // namespace

TF_OrdemCompraDetalheRomaneioAbate::TF_OrdemCompraDetalheRomaneioAbate(QWidget* owner)
    : TF_Print_Form5(owner, "F_OrdemCompraDetalheRomaneioAbate") {
    setCaption("Romaneio Abate");
    QRelatorio = consulta("QRelatorio", kRelatorio);
    Q_Ocorrencias = consulta(
        "Q_Ocorrencias",
        "SELECT R.SEQUENCIA_ABATE, E.DESCRICAO ESPECIE, OA.DESCRICAO OCORRENCIA, OA.CODIGO, RO.DESCONTO_QUILOS "
        "FROM KORVA_PEC.REGISTRO_ABATE_OCORRENCIA RO JOIN KORVA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = RO.ID_REGISTRO_ABATE "
        "JOIN KORVA_PEC.OCORRENCIA_ABATE OA ON OA.ID_OCORRENCIA_ABATE = RO.ID_OCORRENCIA_ABATE "
        "LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE "
        "WHERE R.ID_LOTE_ABATE = :id_lote_abate AND NVL(OA.DESCONTO_QUILO, 0) > 0 ORDER BY E.DESCRICAO, R.SEQUENCIA_ABATE");
    Q_ResumoAbate = consulta(
        "Q_ResumoAbate",
        "SELECT E.DESCRICAO ESPECIE, IG.DESCRICAO IDADE, Q.DESCRICAO QUALIDADE, CP.DESCRICAO CLASSIFICACAO, T.DESCRICAO DESTINO, "
        "P.QUANTIDADE, P.PESO_LIQUIDO FROM KORVA_PEC.LOTE_ABATE_PRECO P "
        "LEFT JOIN KORVA_PEC.IDADE_GADO IG ON IG.ID_IDADE_GADO = P.ID_IDADE_GADO "
        "LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM "
        "LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = NVL(CP.ID_ESPECIE_GADO, P.ID_ESPECIE_GADO) "
        "LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA "
        "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO "
        "WHERE P.ID_LOTE_ABATE = :id_lote_abate AND NVL(P.TIPO_PESO, 'M') = 'M' ORDER BY E.DESCRICAO, CP.DESCRICAO");
    Q_Negociacao = consulta("Q_Negociacao", R"(
SELECT Y.*, Y.VALOR_BRUTO - Y.VALOR_FUNRURAL - Y.VALOR_FUNDESA VALOR_LIQUIDO FROM (
SELECT X.*, ROUND(X.VALOR_BRUTO * X.ALIQUOTA / 100, 2) VALOR_FUNRURAL, X.QUANTIDADE_CABECA * X.FUNDESA VALOR_FUNDESA,
  'R$ ' || TO_CHAR(X.FUNDESA, 'FM90.00') FUNDESA_CABECA, TO_CHAR(X.ALIQUOTA, 'FM90.00') || '%' ALIQUOTA_FUNRURAL FROM (
SELECT E.DESCRICAO ESPECIE, T.DESCRICAO DESTINO,
  'Negociação ' || CASE WHEN NVL(O.PESO_MORTO, 0) = 1 THEN 'Peso de Carcaça (Morto)' ELSE 'Peso Vivo' END DESCRICAO_NEGOCIACAO,
  CASE WHEN NVL(PO.UNIDADE_COMPRA, 'A') IN ('A', '@') THEN '@' ELSE 'KG' END UNIDADE_COMPRA,
  SUM(P.QUANTIDADE) QUANTIDADE_CABECA, SUM(P.PESO) PESO_BRUTO, SUM(NVL(P.DESCONTO_PESO, 0)) DESCONTO_PESO,
  SUM(P.PESO_LIQUIDO) PESO_LIQUIDO, P.VALOR_UNITARIO,
  SUM(CASE WHEN NVL(PO.UNIDADE_COMPRA, 'A') IN ('A', '@') THEN P.VALOR_UNITARIO * P.PESO_LIQUIDO / 15
           ELSE P.VALOR_UNITARIO * P.PESO_LIQUIDO END) VALOR_BRUTO,
  KORVA_PEC.PKG_PARAMETROS.ALIQUTA_FUNRURAL_PECUARISTA(O.ID_ORDEM_COMPRA_GADO) ALIQUOTA,
  KORVA_PEC.PKG_PARAMETROS.VALOR_FUNDESA_CABECA(O.ID_ORDEM_COMPRA_GADO, NVL(P.ID_ESPECIE_GADO_NOTA, P.ID_ESPECIE_GADO)) FUNDESA
FROM KORVA_PEC.LOTE_ABATE_PRECO P
JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE
JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
JOIN KORVA_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA
LEFT JOIN KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO PO ON PO.CODIGO_EMPRESA = O.CODIGO_EMPRESA
LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = NVL(P.ID_ESPECIE_GADO_NOTA, P.ID_ESPECIE_GADO)
LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO
WHERE P.ID_LOTE_ABATE = :id_lote_abate AND NVL(P.PESO, 0) > 0 AND NVL(PA.AGRUPAR_ITENS_VALOR_UNITARIO, 0) = 1
  AND NVL(P.TIPO_PESO, 'M') = CASE WHEN NVL(O.PESO_MORTO, 0) = 1 THEN 'M' ELSE 'V' END
GROUP BY E.DESCRICAO, T.DESCRICAO, O.PESO_MORTO, PO.UNIDADE_COMPRA, P.VALOR_UNITARIO, O.ID_ORDEM_COMPRA_GADO,
  NVL(P.ID_ESPECIE_GADO_NOTA, P.ID_ESPECIE_GADO)) X) Y ORDER BY Y.ESPECIE, Y.DESTINO)");
    pRelatorio_ = std::make_unique<report::QueryPipeline>(QRelatorio.get(), "pRelatorio");
    pOcorrencias_ = std::make_unique<report::QueryPipeline>(Q_Ocorrencias.get(), "pOcorrencias");
    pResumo_ = std::make_unique<report::QueryPipeline>(Q_ResumoAbate.get(), "pResumoAbate");
    pNegociacao_ = std::make_unique<report::QueryPipeline>(Q_Negociacao.get(), "pNegociacao");
    montaRelatorio();
    finishCreate();
}

TF_OrdemCompraDetalheRomaneioAbate::~TF_OrdemCompraDetalheRomaneioAbate() = default;

void TF_OrdemCompraDetalheRomaneioAbate::montaRelatorio() {
    ppReport = std::make_unique<report::BandReport>("ppReport");
    report::BandReport& r = *ppReport;
    r.pipeline = pRelatorio_.get();
    r.documentTitle = "Romaneio Abate";
    const QString kg = "#,##0.00";
    report::Band& t = r.title();
    t.height = 52;
    t.addImage("imgLogo", 0, 0, 30, 15);
    t.addLabel("lblTitulo", 60, 0, 80, 8, "Romaneio Abate").font.bold = true;
    int y = 12;
    for (auto [titulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Data Abate", "DATA_ABATE"}, {"Ordem de Compra", "ID_ORDEM_COMPRA_GADO"}, {"Lote", "NUMERO_LOTE"},
             {"Sequência", "SEQUENCIA"}, {"Fornecedor", "NOME_FORNECEDOR"}, {"Município", "PROCEDENCIA"},
             {"Assessor Pecuário", "NOME_ASSESSOR"}, {"NF Produtor", "NOTAS_PRODUTOR"}, {"GTA", "GTAS"}}) {
        t.addLabel(QString("lbl") + campo, 0, y, 30, 4, titulo);
        t.addDBText(QString("db") + campo, 32, y, 160, 4, campo, campo == QString("DATA_ABATE") ? "dd/mm/yyyy" : "");
        y += 4;
    }
    const std::pair<const char*, double> colunas[] = {{"Seq.", 0},         {"Peso", 12},         {"Sexo", 30},
                                                      {"Idade", 45},       {"Tipificação", 70},  {"Qualidade", 95},
                                                      {"Classificação", 120}, {"Ocorrência", 145}, {"Destino", 160},
                                                      {"Câmara", 180}};
    for (const auto& [titulo, x] : colunas) t.addLabel(QString("col") + titulo, x, 48, 25, 4, titulo).font.bold = true;
    report::Band& d = r.detail();
    d.height = 5;
    const std::pair<const char*, double> campos[] = {
        {"SEQUENCIA_ABATE", 0}, {"PESO_CARCACA", 12}, {"SEXO", 30}, {"IDADE", 45}, {"TIPIFICACAO", 70}, {"QUALIDADE", 95},
        {"CLASSIFICACAO_PESAGEM", 120}, {"Ocorrencia", 145}, {"DESTINO", 160}, {"Camara", 180}};
    for (const auto& [campo, x] : campos)
        d.addDBText(QString("det") + campo, x, 0, 24, 4, campo, campo == QString("PESO_CARCACA") ? kg : "");
    report::Band& rodape = r.pageFooter();
    rodape.height = 6;
    rodape.addLabel("lblSoftware", 0, 1, 40, 4, "Korva ERP");
    rodape.addSysData("sysEmissao", 80, 1, 50, 4, report::SysVar::DateTime, "Emissão:");
    rodape.addSysData("sysPagina", 170, 1, 25, 4, report::SysVar::PageNumber, "Pag.:");

    report::Band& s = r.summary();
    s.height = 40;
    s.addSum("somaPeso", 12, 0, 20, 4, "PESO_CARCACA", kg);
    s.addLabel("lblResumo", 0, 6, 30, 4, "Resumo").font.bold = true;
    const char* linhas[] = {"Peso Balança", "Peso Liquido", "Média Peso Liquido", "Rendimento/Quebra"};
    for (int i = 0; i < 4; ++i) s.addLabel(QString("lin%1").arg(i), 0, 14 + i * 5, 35, 4, linhas[i]);
    const char* cols[] = {"Propriedade", "Frigorífico", "Quebra", "Peso Carcaça", "Cabeças"};
    for (int i = 0; i < 5; ++i) s.addLabel(QString("cab%1").arg(i), 40 + i * 30, 10, 28, 4, cols[i]).font.bold = true;
    auto celula = [&](int coluna, int linha, const char* campo) {
        s.addDBText(QString("res_%1").arg(campo), 40 + coluna * 30, 14 + linha * 5, 28, 4, campo,
                    QString(campo).startsWith("REND") || QString(campo).startsWith("PERCENTUAL") || QString(campo) == "CABECAS" ? "" : kg);
    };
    celula(0, 0, "PESO_PROPRIEDADE_BRUTO");
    celula(0, 1, "PESO_PROPRIEDADE_LIQUIDO");
    celula(0, 2, "MEDIA_PROPRIEDADE");
    celula(0, 3, "RENDIMENTO_PROPRIEDADE");
    celula(1, 0, "PESO_FRIGORIFICO_BRUTO");
    celula(1, 1, "PESO_FRIGORIFICO_LIQUIDO");
    celula(1, 2, "MEDIA_FRIGORIFICO");
    celula(1, 3, "RENDIMENTO_FRIGORIFICO");
    celula(2, 0, "QUEBRA");
    celula(2, 2, "MEDIA_QUEBRA");
    celula(2, 3, "PERCENTUAL_QUEBRA");
    celula(3, 1, "PESO_CARCACAS_LIQUIDO");
    celula(3, 2, "MEDIA_ABATE");
    celula(4, 1, "CABECAS");

    // Occurrences with weight discounts, by species.
    report::BandReport& oc = s.addSubReport("srOcorrencias");
    oc.pipeline = pOcorrencias_.get();
    oc.title().height = 10;
    oc.title().addLabel("lblOcorrencias", 0, 0, 60, 5, "Ocorrências Abate").font.bold = true;
    const char* tOc[] = {"Seq.", "Espécie", "Ocorrência", "Descrição", "Desconto (Kg)"};
    for (int i = 0; i < 5; ++i) oc.title().addLabel(QString("tOc%1").arg(i), i * 35, 5, 33, 4, tOc[i]);
    report::Group& gOc = oc.addGroup("gEspecieOc", "ESPECIE");
    gOc.footer.height = 5;
    gOc.footer.addSum("somaDesconto", 140, 0, 30, 4, "DESCONTO_QUILOS", kg).resetGroup = "gEspecieOc";
    oc.detail().height = 5;
    const char* fOc[] = {"SEQUENCIA_ABATE", "ESPECIE", "CODIGO", "OCORRENCIA", "DESCONTO_QUILOS"};
    for (int i = 0; i < 5; ++i) oc.detail().addDBText(QString("oc%1").arg(i), i * 35, 0, 33, 4, fOc[i], i == 4 ? kg : "");

    // The lot's priced carcass groups, by species.
    report::BandReport& ra = s.addSubReport("srResumoAbate");
    ra.pipeline = pResumo_.get();
    ra.title().height = 10;
    ra.title().addLabel("lblResumoAbate", 0, 0, 60, 5, "Resumo do Abate").font.bold = true;
    const char* tRa[] = {"Espécie", "Destino", "Classificação", "Qualidade", "Idade", "Cabeças", "Peso"};
    for (int i = 0; i < 7; ++i) ra.title().addLabel(QString("tRa%1").arg(i), i * 27, 5, 26, 4, tRa[i]);
    report::Group& gRa = ra.addGroup("gEspecieRa", "ESPECIE");
    gRa.footer.height = 5;
    gRa.footer.addSum("somaCabecas", 135, 0, 26, 4, "QUANTIDADE").resetGroup = "gEspecieRa";
    gRa.footer.addSum("somaPesoRa", 162, 0, 26, 4, "PESO_LIQUIDO", kg).resetGroup = "gEspecieRa";
    ra.detail().height = 5;
    const char* fRa[] = {"ESPECIE", "DESTINO", "CLASSIFICACAO", "QUALIDADE", "IDADE", "QUANTIDADE", "PESO_LIQUIDO"};
    for (int i = 0; i < 7; ++i) ra.detail().addDBText(QString("ra%1").arg(i), i * 27, 0, 26, 4, fRa[i], i == 6 ? kg : "");

    // The negotiation with its gross value, Funrural, Fundesa and net value.
    report::BandReport& ng = s.addSubReport("srNegociacao");
    ng.pipeline = pNegociacao_.get();
    ng.printIfEmpty = false;
    ng.title().height = 14;
    ng.title().addLabel("lblNegociacao", 0, 0, 100, 5, "Negociação").font.bold = true;
    const char* tNg[] = {"Espécie", "Destino", "Cabeças", "Peso Bruto", "Ocorrências (Kg)", "Peso Líquido", "Valor",
                         "Total Bruto", "Funrural", "Fundesa", "Valor Líquido"};
    for (int i = 0; i < 11; ++i) ng.title().addLabel(QString("tNg%1").arg(i), i * 17.5, 5, 17, 4, tNg[i]);
    ng.title().addDBText("dbAliquota", 8 * 17.5, 9, 17, 4, "ALIQUOTA_FUNRURAL");
    ng.title().addDBText("dbFundesaCabeca", 9 * 17.5, 9, 17, 4, "FUNDESA_CABECA");
    ng.title().beforePrint = [this](report::Band& b) {
        if (Q_Negociacao->isEmpty()) return;
        b.element("lblNegociacao").text = Q_Negociacao->fieldByName("DESCRICAO_NEGOCIACAO").asString();
        b.element("tNg6").text = "Valor (" + Q_Negociacao->fieldByName("UNIDADE_COMPRA").asString() + ")";
    };
    report::Group& gNg = ng.addGroup("gEspecieNg", "ESPECIE");
    gNg.footer.height = 5;
    const char* fNg[] = {"ESPECIE", "DESTINO", "QUANTIDADE_CABECA", "PESO_BRUTO", "DESCONTO_PESO", "PESO_LIQUIDO",
                         "VALOR_UNITARIO", "VALOR_BRUTO", "VALOR_FUNRURAL", "VALOR_FUNDESA", "VALOR_LIQUIDO"};
    ng.detail().height = 5;
    for (int i = 0; i < 11; ++i) {
        ng.detail().addDBText(QString("ng%1").arg(i), i * 17.5, 0, 17, 4, fNg[i], i >= 3 ? kg : "");
        if (i >= 2) gNg.footer.addSum(QString("somaNg%1").arg(i), i * 17.5, 0, 17, 4, fNg[i], i >= 3 ? kg : "").resetGroup = "gEspecieNg";
    }
    r.beforePrint = [](report::BandReport& rep) {
        if (const auto logo = LogotipoEmpresa()) rep.title().element("imgLogo").image = *logo;
    };
}

void TF_OrdemCompraDetalheRomaneioAbate::abreConsultas(double id_lote_abate) {
    for (db::Query* q : {QRelatorio.get(), Q_Ocorrencias.get(), Q_ResumoAbate.get(), Q_Negociacao.get()}) {
        q->close();
        q->paramByName("id_lote_abate").setAsFloat(id_lote_abate);
        q->open();
    }
}

void TF_OrdemCompraDetalheRomaneioAbate::visualizarRomaneio(double id_lote_abate) {
    abreConsultas(id_lote_abate);
    TF_Preview preview(this);
    preview.Execute(*ppReport);
}
