#include "cattle/settlement/faturamento_entrada.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "cattle/orders/portas_faturamento.h"
#include "cattle/settlement/acerto.h"
#include "cattle/settlement/faturamento_detalhe.h"
#include "cattle/settlement/faturamento_entrada_atalhos.h"
#include "cattle/settlement/faturamento_pesquisa.h"
#include "cattle/settlement/login_faturamento.h"
#include "cattle/weighing/reclassificacao_pesagens.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_registry.h"

TF_FaturamentoEntrada* F_FaturamentoEntrada = nullptr;
std::function<void(TF_FaturamentoEntrada&)> TF_FaturamentoEntrada::AbreCarcacas;

namespace {

// Conditions shared by the list and both totals.
const char* kCondicoes =
    R"(C.CODIGO_EMPRESA = :EMPRESA
 AND NVL(TRIM(C.SITUACAO), 'PE') IN (:SITUACAO1, :SITUACAO2, :SITUACAO3, :SITUACAO4, :SITUACAO5, :SITUACAO6)
 AND (:ORDEM_COMPRA = 0 OR C.DATA_COMPRA BETWEEN :DATA_INICIO AND :DATA_FIM)
 AND (:ABATE = 0 OR C.DATA_ABATE BETWEEN :DATA_INICIO AND :DATA_FIM)
 AND (:FECHAMENTO = 0 OR C.DATA_FECHAMENTO BETWEEN :DATA_INICIO AND :DATA_FIM)
 AND (:EMISSAO = 0 OR C.DATA_EMISSAO BETWEEN :DATA_INICIO AND :DATA_FIM)
 AND C.ID_ENTIDADE_PROPRIETARIO = DECODE(:PROPRIETARIO, 0, C.ID_ENTIDADE_PROPRIETARIO, :PROPRIETARIO)
 AND NVL(C.ID_ENTIDADE_ACESSOR, 0) = DECODE(:ASSESSOR, 0, NVL(C.ID_ENTIDADE_ACESSOR, 0), :ASSESSOR)
 AND C.ID_ORDEM_COMPRA_GADO = DECODE(:ID_ORDEM_COMPRA_GADO, 0, C.ID_ORDEM_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO)
 AND (:ID_ESPECIE_GADO = 0 OR EXISTS (SELECT 1 FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO IE WHERE IE.ID_ORDEM_COMPRA_GADO =
      C.ID_ORDEM_COMPRA_GADO AND IE.ID_ESPECIE_GADO = :ID_ESPECIE_GADO))
 AND EXISTS (SELECT 1 FROM KORVA_PEC.CARCACA_PESAGEM CP, KORVA_PEC.LOTE_ABATE LC WHERE CP.ID_LOTE_ABATE = LC.ID_LOTE_ABATE
      AND LC.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO)
 /*FILTRO*/)";

const char* kValorAcerto =
    R"(NVL((SELECT SUM(NVL(A.VALOR_BRUTO, 0) + NVL(A.VALOR_FUNRURAL, 0) + NVL(A.VALOR_FUNDEPEC, 0) + NVL(A.VALOR_FUNDEINFRA, 0))
      FROM KORVA_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO AND NVL(A.CANCELADO, 0) = 0
      AND EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO) /*FILTRO2*/), 0))";

const char* kValorCompra =
    R"(NVL((SELECT ROUND(SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE), 2) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I
      WHERE I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO), 0))";

QString sqlLista() {
    return QString(R"(SELECT DISTINCT C.ID_ORDEM_COMPRA_GADO "Número Ordem Compra", C.DATA_COMPRA "Data", C.DATA_ABATE "Data Abate",
 A.CODIGO_ENTIDADE "Código Assessor", A.NOME "Assessor Pecuário", P.CODIGO_ENTIDADE "Código Pecuarista", P.NOME "Pecuarista",
 DECODE(PC.PREVIDENCIA_CONTRIBUICAO, 'I', 'Contribuinte Individual', 'S', 'Segurado Especial', 'Não Informado') PREVIDENCIA,
 C.USUARIO "Comprador", PR.DISTANCIA_TERRA "Distância Terra", PR.DISTANCIA_ASFALTO "Distância Asfalto",
 NVL(PR.DISTANCIA_TERRA, 0) + NVL(PR.DISTANCIA_ASFALTO, 0) "Distância Total",
 %1 "Valor Total Compra", %2 "Valor Total Acerto",
 C.SITUACAO "Situação", SUBSTR(KORVA_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO_OC(C.ID_ORDEM_COMPRA_GADO), 1, 10) "Descrição Situação",
 C.CODIGO_EMPRESA "Empresa", C.ID_PROPRIEDADE_RURAL, PR.DESCRICAO "Propriedade Rural", C.ID_ENTIDADE_ACESSOR,
 C.ID_ENTIDADE_PROPRIETARIO, C.QUANTIDADE_CAMINHAO "Quantidade Caminhão", C.DATA_EMBARQUE "Data Embarque",
 C.PESAR_BALANCA "Pesar Balança", C.PESO_MORTO "Peso Morto", C.FUNRURAL_LIVRE "Funrural", C.OBSERVACAO "Observação",
 NVL(CI.NOME, CI.DESCRICAO) "Cidade", CI.UF, C.ALIQUOTA_ICMS, C.REDUCAO_ICMS, C.VALOR_ICMS, C.VALOR_FUNRURAL,
 C.ALIQUOTA_FUNRURAL, C.DATA_APROVACAO, C.USUARIO_APROVACAO, C.DATA_FECHAMENTO, C.USUARIO_FECHAMENTO, C.DATA_EMISSAO,
 C.KM_FRETE, C.VALOR_TOTAL_FRETE, DECODE(C.TIPO_FRETE, 'C', 'F', 'P', 'C', C.TIPO_FRETE) TIPO_FRETE, C.TOTAL_PAUTA, C.CABECA,
 C.ID_LINHA_PRODUCAO, C.CODIGO_INDICE, C.PARTICIPA_PROGRAMA_BONUS, NVL(C.COMPRA_TRANSFERENCIA, 0) COMPRA_TRANSFERENCIA,
 C.ID_ENTIDADE_PROPRIETARIO ID_PECUARISTA,
 (SELECT COUNT(*) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) QUANTIA_NOTAS,
 (SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM CP, KORVA_PEC.LOTE_ABATE LC WHERE CP.ID_LOTE_ABATE = LC.ID_LOTE_ABATE
   AND LC.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO AND CP.MODIFICADO = 1) QUANTIDADE_CARCACAS,
 (SELECT COUNT(*) FROM KORVA_PEC.ACERTO A2 WHERE A2.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) ORDENS_COMPRA,
 NVL((SELECT SUM(A2.VALOR_LIQUIDO) FROM KORVA_PEC.ACERTO A2 WHERE A2.ID_ACERTO IN (SELECT AL.ID_ACERTO FROM
   KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.LOTE_ABATE L2 WHERE AL.ID_LOTE_ABATE = L2.ID_LOTE_ABATE AND
   L2.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO)), 0) VL_LIQUIDO,
 (SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.LOTE_ABATE L2 WHERE AL.ID_LOTE_ABATE = L2.ID_LOTE_ABATE AND
   L2.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO AND L2.DATA_LIBERACAO_FAT IS NOT NULL AND EXISTS (SELECT 1 FROM
   KORVA_PEC.LOTE_ABATE_CURRAL LCU WHERE LCU.ID_LOTE_ABATE = L2.ID_LOTE_ABATE)) QTD_LT_ABATE,
 (SELECT COUNT(*) FROM KORVA_PEC.ACERTO A2, KORVA_MAT.NOTA_ENTRADA NE WHERE A2.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO
   AND NE.SEQUENCIAL_NOTA_ENTRADA = A2.SEQUENCIAL_NOTA_ENTRADA AND NE.USO_INTERNO = 'I') IMPRESSA,
 (SELECT COUNT(*) FROM KORVA_PEC.ACERTO A2, KORVA_MAT.NOTA_ENTRADA NE WHERE A2.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO
   AND NE.SEQUENCIAL_NOTA_ENTRADA = A2.SEQUENCIAL_NOTA_ENTRADA AND NE.SITUACAO = 'C') CANCELADA,
 DECODE((SELECT COUNT(*) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO), 0,
   'R', 'C') SITUACAO_OC
FROM KORVA_PEC.ORDEM_COMPRA_GADO C
 INNER JOIN KORVA_PEC.LOTE_ABATE LA ON LA.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO
 LEFT JOIN KORVA_VEN.ENTIDADE A ON A.ID_ENTIDADE = C.ID_ENTIDADE_ACESSOR
 LEFT JOIN KORVA_VEN.ENTIDADE P ON P.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO
 LEFT JOIN KORVA_PEC.PECUARISTA PC ON PC.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO
 LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL
 LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = PR.CEP
 LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CE.ID_CIDADE, CE.CODIGO_CIDADE)
WHERE %3 AND LA.DATA_LIBERACAO_FAT IS NOT NULL
/* Clausula ORDER BY */
ORDER BY 1)")
        .arg(kValorCompra, kValorAcerto, kCondicoes);
}

QString sqlTotais(bool geral) {
    const QString precificado =
        "EXISTS (SELECT 1 FROM KORVA_PEC.LOTE_ABATE LP, KORVA_PEC.LOTE_ABATE_PRECO PP WHERE LP.ID_ORDEM_COMPRA_GADO = "
        "C.ID_ORDEM_COMPRA_GADO AND PP.ID_LOTE_ABATE = LP.ID_LOTE_ABATE AND PP.VALOR_UNITARIO IS NOT NULL AND "
        "PP.ID_ESPECIE_GADO_NOTA IS NOT NULL AND PP.DESCONTO IS NOT NULL AND PP.PESO_LIQUIDO IS NOT NULL)";
    if (geral)
        return QString("SELECT NVL(SUM(\"Valor_Total_Compra\"), 0) \"Valor_Total_Compra\", NVL(SUM(\"Valor_Total_Acerto\"), 0) "
                       "\"Valor_Total_Acerto\" FROM (SELECT C.ID_ORDEM_COMPRA_GADO, %1 \"Valor_Total_Compra\", %2 "
                       "\"Valor_Total_Acerto\" FROM KORVA_PEC.ORDEM_COMPRA_GADO C WHERE %3 AND %4)")
            .arg(kValorCompra, kValorAcerto, kCondicoes, precificado);
    return QString("SELECT COUNT(DISTINCT C.ID_ORDEM_COMPRA_GADO) \"QUANTIDADE\", NVL(SUM(CASE WHEN E.SEXO = 'M' THEN "
                   "I.QUANTIDADE END), 0) \"TOTAL BOI\", NVL(SUM(CASE WHEN E.SEXO = 'F' THEN I.QUANTIDADE END), 0) "
                   "\"TOTAL VACA\", NVL(SUM(ROUND(I.PESO_MEDIO / DECODE(KORVA_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA("
                   "C.CODIGO_EMPRESA), '@', 15, 1) * I.VALOR_ARROBA * I.QUANTIDADE, 2)), 0) \"TOTAL REAIS\" FROM "
                   "KORVA_PEC.ORDEM_COMPRA_GADO C, KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I, KORVA_PEC.ESPECIE_GADO E WHERE "
                   "I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO AND E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO AND %1 AND %2")
        .arg(kCondicoes, precificado);
}

}  // namespace

TF_FaturamentoEntrada::TF_FaturamentoEntrada(QWidget* owner) : TF_EntryGrid5(owner, "F_FaturamentoEntrada") {
    setCaption("Faturamento de Entrada");
    resize(1100, 680);
    B_Novo->setVisible(false);
    B_Exclui->setVisible(false);
    Novo1->setVisible(false);
    Exclui1->setVisible(false);
    B_Altera->setText("&Detalhe");
    B_Pesquisa_Principal->setVisible(true);
    B_Localiza->setVisible(false);
    B_Filtro->setVisible(false);
    B_Print->setText("&Carcaças");

    auto* cabecalho = ui::addRow(Corpo);
    DBLookupComboBox1 = ui::labelled(cabecalho, "Empresa", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "Visualizar Todos");
    CheckBox1->setVisible(false);
    cabecalho->addWidget(CheckBox1);
    Grid = new ui::DBGrid(this, "DBGrid1");
    Grid->setDataSource(DS_MainTable);
    Grid->addColumn("Número Ordem Compra", "Nº OC", 70);
    Grid->addColumn("Data", "Data", 80);
    Grid->addColumn("Data Abate", "Data Abate", 80);
    Grid->addColumn("Pecuarista", "Pecuarista", 240);
    Grid->addColumn("Comprador", "Comprador", 165);
    // The purchase and settlement totals stand out on their own backgrounds.
    Grid->column(Grid->addColumn("Valor Total Compra", "Valor Total Compra", 120)).color = QColor(255, 255, 217);
    Grid->column(Grid->addColumn("Valor Total Acerto", "Valor Total Acerto", 120)).color = QColor(255, 225, 225);
    Grid->setReadOnly(true);
    Corpo->addWidget(Grid, 1);
    auto* totais = ui::addRow(Corpo);
    lblTotalOrdem = ui::labelled(totais, "Total Ordem de Compra", new ui::Label(this, "lblTotalOrdem"));
    lblBois = ui::labelled(totais, "Bois", new ui::Label(this, "lblBois"));
    lblVacas = ui::labelled(totais, "Vacas", new ui::Label(this, "lblVacas"));
    lblValorCompra = ui::labelled(totais, "Valor Total", new ui::Label(this, "lblValorCompra"));
    lblValorAcerto = ui::labelled(totais, "Valor Total Acerto", new ui::Label(this, "lblValorAcerto"));
    totais->addStretch();
    auto* legenda = ui::addRow(Corpo);
    legenda->addWidget(new ui::Label(this, "lblLegenda", "Legenda"));
    for (auto [nome, texto, cor] : {std::tuple{"lblPendente", "Pendente", "#000000"}, {"lblFaturada", "Faturada", "#0000ff"},
                                    {"lblImpressa", "Impressa", "#008000"}, {"lblCancelada", "Cancelada/Denegada", "#913d04"}}) {
        auto* l = new ui::Label(this, nome, texto);
        l->setStyleSheet(QString("color: %1;").arg(cor));
        legenda->addWidget(l);
    }
    legenda->addStretch();
    Atalhos1 = PopupMenu1->addItem("Atalhos1", "Atalhos");
    Atalhos1->setVisible(false);

    auto novaQuery = [this](const char* nome, const QString& sql) {
        auto* q = new db::Query(db::defaultDatabase());
        q->objectName = nome;
        q->setSql(sql);
        registerDataSet(q);
        return q;
    };
    Q_Empresa = novaQuery("Q_Empresa", "SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, 'FM09') || ') ' || "
                                       "E.RAZAO_SOCIAL RAZAO_SOCIAL, E.UF, E.CGC CNPJ FROM KORVA_FIS.EMPRESA E WHERE "
                                       "EXISTS (SELECT 1 FROM KORVA.PERMISSAO_EMPRESA PE WHERE PE.CODIGO_EMPRESA = "
                                       "E.CODIGO_EMPRESA AND PE.USUARIO = USER AND PE.PERMISSAO = 1) ORDER BY 2");
    Q_Parametros = novaQuery("Q_Parametros", "SELECT FUNCAO, NVL(RESSARCIMENTO_AUTOMATICO, 'N') RESSARCIMENTO_AUTOMATICO, "
                                             "CODIGO_REPRESENTANTE_RE, SEQUENCIAL_SITUACAO_CLIENTE_RE, "
                                             "NVL(ADIANTAMENTO_ORDEM_COMPRA, 0) ADIANTAMENTO_ORDEM_COMPRA FROM "
                                             "KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_ParametrosMateriais = novaQuery(
        "Q_ParametrosMateriais",
        "SELECT NVL(ABATIMENTO_TITULO_DEVOLUCAO, 0) ABATIMENTO_TITULO_DEVOLUCAO, NVL(GERA_ADIANTAMENTO_DEVOLUCAO, 0) "
        "GERA_ADIANTAMENTO_DEVOLUCAO, NVL(GERAR_TITULO_RECEBER, 0) GERAR_TITULO_RECEBER, CASE WHEN "
        "DEVOLUCAO_MT_PRIMA_DEFAULT IS NULL OR DEVOLUCAO_MT_PRIMA_DEFAULT = 'SD' THEN 'OC' ELSE DEVOLUCAO_MT_PRIMA_DEFAULT END "
        "DEVOLUCAO_FINANCEIRA_DEFAULT FROM KORVA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    MainTableOld = sqlLista();
    Q_TotalOrdemCompraOld = sqlTotais(false);
    Q_TotalGeralOld = sqlTotais(true);
    MainTable->setSql(MainTableOld);
    Q_TotalOrdemCompra = novaQuery("Q_TotalOrdemCompra", Q_TotalOrdemCompraOld);
    Q_TotalGeral = novaQuery("Q_TotalGeral", Q_TotalGeralOld);
    DS_Empresa = new db::DataSource(Q_Empresa);
    DSTotalOrdemCompra = new db::DataSource(Q_TotalOrdemCompra);
    DS_TotalGeral = new db::DataSource(Q_TotalGeral);
    DBLookupComboBox1->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    DBLookupComboBox1->onCloseUp = [this](QObject*) { DBLookupComboBox1CloseUp(); };
    MainTable->afterScroll = [this](db::Query&) { MainTableAfterScroll(); };
    Q_TotalOrdemCompra->afterOpen = [this](db::Query& q) {
        if (db::Field* f = q.findField("TOTAL REAIS")) f->setDisplayFormat("##,###,##0.00");
        lblTotalOrdem->setText(q.isEmpty() ? "0" : q.fieldByName("QUANTIDADE").asString());
        lblBois->setText(q.isEmpty() ? "0" : q.fieldByName("TOTAL BOI").asString());
        lblVacas->setText(q.isEmpty() ? "0" : q.fieldByName("TOTAL VACA").asString());
    };
    Q_TotalGeral->afterOpen = [this](db::Query& q) {
        for (const char* c : {"Valor_Total_Compra", "Valor_Total_Acerto"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("##,###,##0.00");
        lblValorCompra->setText(q.isEmpty() ? "" : q.fieldByName("Valor_Total_Compra").displayText());
        lblValorAcerto->setText(q.isEmpty() ? "" : q.fieldByName("Valor_Total_Acerto").displayText());
    };
    Grid->onDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->click();
    };
    Grid->onTitleClick = [this](ui::DBGrid& g, int coluna) { CliqueTitulo(g, coluna); };
    Grid->onDrawColumnCell = [this](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool selected, bool&) {
        if (!MainTable->active() || MainTable->isEmpty()) return;
        if (selected && g.hasFocus()) {
            p->setPen(Qt::white);
            return;
        }
        const db::Bookmark marca = MainTable->bookmark();
        MainTable->disableControls();
        MainTable->setRecNo(linha + 1);
        const QColor cor = corLinha();
        MainTable->gotoBookmark(marca);
        MainTable->enableControls();
        p->setPen(cor.isValid() ? cor : QColor(Qt::black));
    };
    Atalhos1->onClick = [this](QObject*) { Atalhos1Click(); };
    B_Pesquisa_Principal->onClick = [this](QObject*) { B_Pesquisa_PrincipalClick(); };
    F_FaturamentoEntrada = this;
    finishCreate();
}

TF_FaturamentoEntrada::~TF_FaturamentoEntrada() {
    runDestroy();
    DBLookupComboBox1->onCloseUp = nullptr;
    Grid->setDataSource(nullptr);
    if (F_FaturamentoEntrada == this) F_FaturamentoEntrada = nullptr;
    delete DS_Empresa;
    delete DSTotalOrdemCompra;
    delete DS_TotalGeral;
    for (db::Query* q : {Q_Empresa, Q_Parametros, Q_ParametrosMateriais, Q_TotalOrdemCompra, Q_TotalGeral}) delete q;
}

void TF_FaturamentoEntrada::FormCreate() {
    TF_EntryGrid5::FormCreate();
    F_FaturamentoPesquisa = new TF_FaturamentoPesquisa(this);
    F_FaturamentoEntradaAtalhos = new TF_FaturamentoEntradaAtalhos(this);
}

void TF_FaturamentoEntrada::FormDestroy() {
    TF_EntryGrid5::FormDestroy();
    delete F_FaturamentoPesquisa;
    F_FaturamentoPesquisa = nullptr;
    delete F_FaturamentoEntradaAtalhos;
    F_FaturamentoEntradaAtalhos = nullptr;
}

QVariant TF_FaturamentoEntrada::ordemCampo(const QString& campo) const {
    if (!MainTable->active() || MainTable->isEmpty()) return {};
    db::Field* f = MainTable->findField(campo);
    return f ? f->value() : QVariant();
}

double TF_FaturamentoEntrada::ordemAtual() const { return ordemCampo("Número Ordem Compra").toDouble(); }

double TF_FaturamentoEntrada::empresaAtual() const {
    return Q_Empresa->active() && !Q_Empresa->isEmpty() ? Q_Empresa->fieldByName("CODIGO_EMPRESA").asFloat() : 0;
}

QVariant TF_FaturamentoEntrada::parametroMateriais(const QString& campo) const {
    if (!Q_ParametrosMateriais->active() || Q_ParametrosMateriais->isEmpty()) return campo == "DEVOLUCAO_FINANCEIRA_DEFAULT" ? QVariant("OC") : QVariant();
    return Q_ParametrosMateriais->fieldByName(campo).value();
}

QKeyCombination TF_FaturamentoEntrada::atalhoFuncao() const {
    if (!Q_Parametros->active() || Q_Parametros->isEmpty()) return QKeyCombination();
    return ui::textToShortCut(Q_Parametros->fieldByName("FUNCAO").asString());
}

void TF_FaturamentoEntrada::abreParametros() {
    for (db::Query* q : {Q_Parametros, Q_ParametrosMateriais}) {
        q->close();
        q->paramByName("CODIGO_EMPRESA").setAsFloat(empresaAtual());
        q->open();
    }
    Atalhos1->setShortCut(atalhoFuncao());
}

void TF_FaturamentoEntrada::FormShow() {
    TF_EntryGrid5::FormShow();
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->reloadList();
    const QVariant atual = EmpresaAtual();
    if (!Q_Empresa->locate("CODIGO_EMPRESA", atual)) Q_Empresa->first();
    DBLookupComboBox1->setKeyValue(Q_Empresa->isEmpty() ? QVariant() : Q_Empresa->fieldByName("CODIGO_EMPRESA").value());
    abreParametros();
    F_FaturamentoPesquisa->FormShow();
    F_FaturamentoPesquisa->SpeedButton1->click();
    form = "F";
    F_FaturamentoEntradaAtalhos->SpeedButton2->setEnabled(false);
    F_FaturamentoEntradaAtalhos->SpeedButton4->setEnabled(false);
    F_FaturamentoEntradaAtalhos->SpeedButton3->setEnabled(true);
    F_FaturamentoEntradaAtalhos->SpeedButton5->setEnabled(true);
}

void TF_FaturamentoEntrada::DBLookupComboBox1CloseUp() {
    Q_Empresa->locate("CODIGO_EMPRESA", DBLookupComboBox1->keyValue());
    F_FaturamentoPesquisa->SpeedButton1->click();
    abreParametros();
}

void TF_FaturamentoEntrada::MainTableAfterOpen() {
    TF_EntryGrid5::MainTableAfterOpen();
    for (const char* c : {"Distância Terra", "Distância Asfalto", "Distância Total", "Valor Total Compra", "Valor Total Acerto",
                          "ALIQUOTA_ICMS", "REDUCAO_ICMS", "VALOR_ICMS", "VALOR_FUNRURAL", "ALIQUOTA_FUNRURAL", "KM_FRETE",
                          "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA"})
        if (db::Field* f = MainTable->findField(c)) f->setDisplayFormat("##,###,##0.00");
    MainTableAfterScroll();
}

void TF_FaturamentoEntrada::MainTableAfterScroll() {
    const bool comNotas =
        ordemAtual() > 0 &&
        db::defaultDatabase()->connection()
                .scalar("SELECT COUNT(*) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", ordemAtual()}})
                .toInt() > 0;
    if (F_FaturamentoEntradaAtalhos) F_FaturamentoEntradaAtalhos->SpeedButton5->setEnabled(!comNotas);
    B_Altera->setEnabled(comNotas);
    Altera1->setEnabled(comNotas);
    B_Print->setEnabled(ordemCampo("QUANTIDADE_CARCACAS").toDouble() > 0);
}

QColor TF_FaturamentoEntrada::corLinha() const {
    const int acertos = ordemCampo("ORDENS_COMPRA").toInt();
    const double liquido = ordemCampo("VL_LIQUIDO").toDouble();
    const int lotes = ordemCampo("QTD_LT_ABATE").toInt();
    const int canceladas = ordemCampo("CANCELADA").toInt();
    const int impressas = ordemCampo("IMPRESSA").toInt();
    if (acertos == 0 || (liquido == 0 && lotes == 0)) return QColor(Qt::black);
    if (acertos == canceladas) return QColor(145, 61, 4);
    if (impressas + canceladas == acertos || acertos == impressas) return QColor(0, 128, 0);
    return QColor(Qt::blue);
}

void TF_FaturamentoEntrada::B_AlteraClick() {
    if (ordemCampo("SITUACAO_OC").toString() != "C") return;
    struct Depois {
        TF_FaturamentoEntrada* j;
        ~Depois() { j->F_FaturamentoPesquisa->SpeedButton1->click(); }
    } depois{this};
    auto detalhe = std::make_unique<TF_FaturamentoDetalhe>(nullptr);
    detalhe->showModal();
}

void TF_FaturamentoEntrada::B_PrintClick() {
    if (AbreCarcacas) AbreCarcacas(*this);
}

// The search dialog, modeless and on top, to widen or narrow the period and the situations listed.
void TF_FaturamentoEntrada::B_Pesquisa_PrincipalClick() {
    F_FaturamentoPesquisa->show();
    F_FaturamentoPesquisa->raise();
    F_FaturamentoPesquisa->activateWindow();
}

void TF_FaturamentoEntrada::Atalhos1Click() {
    TF_LoginFaturamento login(this);
    login.showModal();
    if (login.conectou != 1) return;
    F_FaturamentoEntradaAtalhos->usuarioAutorizado = login.current_user;
    F_FaturamentoEntradaAtalhos->SpeedButton2->setEnabled(false);
    F_FaturamentoEntradaAtalhos->SpeedButton4->setEnabled(false);
    F_FaturamentoEntradaAtalhos->SpeedButton3->setEnabled(true);
    F_FaturamentoEntradaAtalhos->SpeedButton5->setEnabled(true);
    F_FaturamentoEntradaAtalhos->show();
}

void RegistraJanelasFaturamento() {
    static bool feito = false;
    if (feito) return;
    feito = true;
    ui::registerWindow("F_FaturamentoEntrada", [] { return new TF_FaturamentoEntrada(nullptr); });
    faturamento::abreAcerto = [](QWidget* dono, double idOrdem) {
        TF_Acerto acertos(dono);
        acertos.FIdOrdemCompraGado = idOrdem;
        acertos.showModal();
    };
    faturamento::loginFaturamento = [](QWidget* dono) {
        TF_LoginFaturamento login(dono);
        login.showModal();
        return login.conectou == 1;
    };
    // "&Carcaças": the reclassified carcasses of the order in focus.
    TF_FaturamentoEntrada::AbreCarcacas = [](TF_FaturamentoEntrada& j) {
        TF_ConsultaCarcacas consulta(&j, j.ordemAtual());
        consulta.showModal();
    };
}
