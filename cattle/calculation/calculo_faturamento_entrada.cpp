/*
 * Recomputes the incoming invoicing of one cattle settlement in a window: first from the price
 * list, then, on request, with a percentage on the list value, and writes the chosen result back.
 * Opening the window loads the settlement, derives the Funrural rate and runs the price-list
 * calculation, whose result feeds the upper grid, the percentage calculation and the update. The
 * lots and the figures handed to a calculation follow the radio buttons at that moment, so a
 * button must be set before its calculation runs. An update picks its source by a flag set just
 * before it, saves in one transaction and, on two of its three paths, then offers a new payment
 * line for the remaining gap. The last function hooks this window and its sister windows into the
 * windows that open them.
 */
#include "cattle/calculation/calculo_faturamento_entrada.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cattle/calculation/acerto_situacao_detalhe.h"
#include "cattle/calculation/acrescimo_pauta.h"
#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/documentos_financeiros.h"
#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/forma_pagamento_editores.h"
#include "cattle/settlement/acerto_real.h"
#include "cattle/settlement/faturamento_detalhe.h"
#include "cattle/settlement/faturamento_entrada_atalhos.h"
#include "framework/global_form.h"
#include "framework/korva.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }
// A null counts as 0, so the columns that an outer join of carrega leaves empty come out as "none"
// instead of raising an error.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
QString dinheiro(double v) { return db::formatFloat(QStringLiteral("##,###,##0.00"), v); }

// A query that holds rows the window computes; its update object writes nothing.
db::Query* consultaMemoria(const QString& nome, const QString& colunas, db::UpdateSql* upd) {
    // The condition 1 = 0 returns no row but still gives the query its columns and types. With
    // cached updates the appended rows stay in memory. The caller owns the query and must delete
    // it; the update object is only borrowed and has to outlive it.
    auto* q = new db::Query();
    q->objectName = nome;
    q->setSql("SELECT " + colunas + " FROM DUAL WHERE 1 = 0");
    q->cachedUpdates = true;
    q->updateObject = upd;
    return q;
}

// These aliases are the contract between three places: preenche writes the fields by these names
// and gradeEspecies binds its columns to them. A renamed alias has to be changed in all three.
const char* kColunasPauta =
    "CAST(NULL AS NUMBER) ID_ESPECIE_GADO_NOTA, CAST(NULL AS VARCHAR2(60)) DESCRICAO, CAST(NULL AS NUMBER) "
    "QUANTIDADE, "
    "CAST(NULL AS NUMBER) VALOR, CAST(NULL AS NUMBER) ALIQUOTA_ICMS, CAST(NULL AS NUMBER) VALOR_APURADO, "
    "CAST(NULL AS NUMBER) VALOR_TOTAL";

// Replaces the rows of a memory query with calculated lines. Closing and reopening drops the
// former rows, so an empty list simply clears the grid. `embutido` chooses which pair of values
// lands in VALOR_APURADO and VALOR_TOTAL: the ones with the percentage embedded or the plain
// price-list ones; the other columns are the same in both cases.
void preenche(db::Query& q, const QList<calculo::LinhaPauta>& linhas, bool embutido) {
    q.close();
    q.open();
    for (const calculo::LinhaPauta& l : linhas) {
        q.append();
        q.fieldByName("ID_ESPECIE_GADO_NOTA").setAsFloat(l.especie);
        q.fieldByName("DESCRICAO").setValue(l.descricao);
        q.fieldByName("QUANTIDADE").setAsFloat(l.quantidade);
        q.fieldByName("VALOR").setAsFloat(l.valor);
        q.fieldByName("ALIQUOTA_ICMS").setAsFloat(l.aliquotaIcms);
        q.fieldByName("VALOR_APURADO").setAsFloat(embutido ? l.valorUnitarioEmbutido : l.valorApurado);
        q.fieldByName("VALOR_TOTAL").setAsFloat(embutido ? l.valorTotalEmbutido : l.valorTotal);
        q.post();
    }
    for (const char* c : {"VALOR", "VALOR_APURADO", "VALOR_TOTAL"})
        q.fieldByName(c).setDisplayFormat("##,###,##0.00");
    // Leaves the cursor on the first line, which matters beyond the display: AtualizaAcerto reads
    // the ICMS rate from the row the cursor stands on.
    q.first();
}

// Builds the grid for either memory query, since both have the same columns. It is read-only
// because the update saves the lines of the result structures, not the rows of the grid; a value
// typed here would never reach the settlement.
ui::DBGrid* gradeEspecies(QWidget* dono, const QString& nome, db::DataSource* ds) {
    auto* g = new ui::DBGrid(dono, nome);
    g->setDataSource(ds);
    g->addColumn("DESCRICAO", "Espécie", 160);
    g->addColumn("QUANTIDADE", "Quantidade", 80);
    g->addColumn("VALOR", "Valor Unit. Pauta", 110);
    g->addColumn("ALIQUOTA_ICMS", "Aliquota ICMS", 90);
    g->addColumn("VALOR_APURADO", "Valor Apurado", 110);
    g->addColumn("VALOR_TOTAL", "Valor Total", 110);
    g->setReadOnly(true);
    return g;
}

// Each total takes two cells of the layout, title then value: `coluna` 2 puts the title in cell
// column 4 and the value in 5. The title is named after the value label plus "Titulo", and
// FormShow and mostraAcrescimo find titles by that name without testing the result, so a renamed
// label must be renamed there too.
ui::Label* total(QGridLayout* grade, QWidget* dono, int linha, int coluna, const QString& nome,
                 const QString& titulo) {
    grade->addWidget(new ui::Label(dono, nome + "Titulo", titulo), linha, coluna * 2);
    auto* l = new ui::Label(dono, nome);
    grade->addWidget(l, linha, coluna * 2 + 1);
    return l;
}

}  // namespace

namespace calculo {

// Chooses the rate in three steps. If the company's UTILIZA_ALIQUOTA_DESCONTO is on, its own rates
// win, even over the shortcuts option; otherwise that option gives 2.3, and without it the
// rancher's configured rate applies. For example, with the parameter on, a natural-person rate of
// 1.5 and `utiliza23` true, a rancher of type "F" gets 1.5; with the parameter off he gets 2.3.
double aliquotaCalculoPauta(db::Connection& c, double empresa, double codigoEntidade,
                            const QString& tipoEntidade, bool utiliza23) {
    const db::ResultSet p = c.select(
        "SELECT NVL(UTILIZA_ALIQUOTA_DESCONTO, 0), NVL(FUNRURAL_PESSOA_JURIDICA, 0), "
        "NVL(FUNRURAL_PESSOA_FISICA, 0) "
        "FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", empresa}});
    // A company without a parameter row falls through to the other two choices. A type other than
    // "F", an empty one included, takes the legal-person rate.
    if (!p.rows.isEmpty() && num(p.rows[0][0]) != 0)
        return tipoEntidade != QLatin1String("F") ? num(p.rows[0][1]) : num(p.rows[0][2]);
    // No draw at random: the rate asked for in the shortcuts dialog, else the rancher's own.
    return utiliza23 ? 2.3 : BuscaAliquotaFunrural(c, empresa, codigoEntidade);
}

}  // namespace calculo

TF_CalculoFaturamentoEntrada::TF_CalculoFaturamentoEntrada(QWidget* owner, double idAcerto, double lote_,
                                                           bool utiliza23)
    : TF_Single_Form5(owner, "F_CalculoFaturamentoEntrada"), lote(lote_), utiliza23_(utiliza23) {
    setCaption("Calculo do Faturamento de Entrada");
    a_.idAcerto = idAcerto;
    // One update object serves both memory queries. Its three statements are mere SQL comments, so
    // applying the cached rows would change nothing in the database. It must exist before
    // consultaMemoria receives it, and the destructor deletes it after both queries.
    Upd_Memoria = new db::UpdateSql();
    Upd_Memoria->modifySQL.setText("/* valores calculados: nada a gravar */");
    Upd_Memoria->insertSQL.setText("/* valores calculados: nada a gravar */");
    Upd_Memoria->deleteSQL.setText("/* valores calculados: nada a gravar */");
    Q_ValoresPauta = consultaMemoria("Q_ValoresPauta", kColunasPauta, Upd_Memoria);
    Q_Calculo = consultaMemoria("Q_Calculo", kColunasPauta, Upd_Memoria);
    DS_ValoresPauta = new db::DataSource(Q_ValoresPauta);
    DS_Calculo = new db::DataSource(Q_Calculo);

    Q_AcertoFormaPagamento = new db::Query();
    Q_AcertoFormaPagamento->objectName = "Q_AcertoFormaPagamento";
    // Only lines in situation "R" are listed, which is why afterInsert gives a new line that
    // value: without it the line would vanish at the next reopening. The inner joins also leave
    // out a line that lacks its payment form, title species or commitment row.
    Q_AcertoFormaPagamento->setSql(
        "SELECT F.ID_ACERTO_FORMA_PAGAMENTO, F.ID_ACERTO, F.CODIGO_FORMA_PAGAMENTO, FP.DESCRICAO \"Forma "
        "Pagamento\",\n"
        "       F.SEQUENCIAL_ESPECIE_TITULO, ET.CODIGO_ESPECIE \"Especie Titulo\", ET.DESCRICAO \"Descrição "
        "Espécie Titulo\",\n"
        "       F.DATA, F.PERCENTAGEM, F.VALOR, F.SEQUENCIAL_TITULO_PAGAR, F.CODIGO_EMPENHO, EM.DESCRICAO "
        "\"Empenho\",\n"
        "       F.SITUACAO_PAGAMENTO\n"
        "  FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
        "  JOIN KORVA_MAT.FORMA_PAGAMENTO FP ON FP.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO\n"
        "  JOIN KORVA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = F.SEQUENCIAL_ESPECIE_TITULO\n"
        "  JOIN KORVA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = F.CODIGO_EMPENHO\n"
        " WHERE F.ID_ACERTO = :ID_ACERTO AND F.SITUACAO_PAGAMENTO = 'R'\n"
        " ORDER BY F.ID_ACERTO_FORMA_PAGAMENTO /*PRG# 3294*/");
    Upd_AcertoFormaPagamento = new db::UpdateSql();
    calculo::PreparaGravacaoLinhas(*Upd_AcertoFormaPagamento);
    Q_AcertoFormaPagamento->cachedUpdates = true;
    Q_AcertoFormaPagamento->updateObject = Upd_AcertoFormaPagamento;
    Q_AcertoFormaPagamento->afterOpen = [](db::Query& q) {
        for (const char* c : {"PERCENTAGEM", "VALOR"}) q.fieldByName(c).setDisplayFormat("##,###,##0.00");
    };
    // Checks a line before it is posted. The species and the account-plan setting come from the
    // editor open at that moment, so the pointer is read on each post and not captured here; with
    // no editor open the check gets an empty species and 0.
    Q_AcertoFormaPagamento->beforePost = [this](db::Query& q) {
        calculo::ValidaLinhaPagamento(q, editor_ ? editor_->especieEscolhida() : QVariant(),
                                      editor_ ? editor_->plano_contas_unificado : 0, a_.empresa);
    };
    registerDataSet(Q_AcertoFormaPagamento);
    DS_AcertoFormaPagamento = new db::DataSource(Q_AcertoFormaPagamento);

    // Tool bar: the mode, the embedding percentage and the actions.
    auto* modo = new QWidget(this);
    auto* linhaModo = new QHBoxLayout(modo);
    RadioButton1 = new QRadioButton(QStringLiteral("Cálculo para a Ordem de Compra"), modo);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(QStringLiteral("Cálculo por Lote"), modo);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton2->setChecked(true);
    linhaModo->addWidget(RadioButton1);
    linhaModo->addWidget(RadioButton2);
    // The handlers hang on `clicked`, which Qt does not emit for setChecked. FormShow and
    // SpeedButton4Click can therefore switch the mode in code without starting a recalculation;
    // with `toggled` they would start one and wipe the calculation on screen. The two buttons
    // exclude each other because they share the parent widget.
    for (QRadioButton* r : {RadioButton1, RadioButton2})
        connect(r, &QRadioButton::clicked, this,
                [this] { ui::guard(this, [this] { AtivaQueryValoresPauta(); }); });
    auto* grupoPct = new ui::GroupBox(this, "GroupBox1", "% Sobre o Valor da Pauta");
    auto* linhaPct = new QHBoxLayout(grupoPct);
    CheckBox1 = new ui::CheckBox(grupoPct, "CheckBox1", "&Integral");
    NumEdit1 = new ui::NumericEdit(grupoPct, "NumEdit1");
    NumEdit1->decimalPlaces = 2;
    SpeedButton1 = new ui::SpeedButton(grupoPct, "SpeedButton1", "Executa", "Executa o Cálculo");
    linhaPct->addWidget(CheckBox1);
    linhaPct->addWidget(NumEdit1);
    linhaPct->addWidget(SpeedButton1);
    linhaModo->addWidget(grupoPct);
    SpeedButton6 = new ui::SpeedButton(modo, "SpeedButton6", "Acréscimo", "Insere Acréscimo para a Pauta");
    linhaModo->addWidget(SpeedButton6);
    linhaModo->addStretch();
    corpo->addWidget(modo);

    auto* grupoPauta = new ui::GroupBox(this, "GroupBox2", "Valores Pauta");
    auto* colPauta = new QVBoxLayout(grupoPauta);
    DBGrid1 = gradeEspecies(grupoPauta, "DBGrid1", DS_ValoresPauta);
    colPauta->addWidget(DBGrid1, 1);
    auto* totPauta = new QGridLayout();
    LabelIcms = total(totPauta, grupoPauta, 0, 0, "LabelIcms", "ICMS Origem");
    LabelAliquotaIcms = total(totPauta, grupoPauta, 0, 1, "LabelAliquotaIcms", "Alíquota ICMS");
    LabelAliquotaFunrural = total(totPauta, grupoPauta, 0, 2, "LabelAliquotaFunrural", "Alíquota Funrural");
    LabelAdiantamento = total(totPauta, grupoPauta, 1, 0, "LabelAdiantamento", "Adiantamento");
    LabelTotalLiquido = total(totPauta, grupoPauta, 1, 1, "LabelTotalLiquido", "Total Líquido NF");
    LabelRomaneio = total(totPauta, grupoPauta, 1, 2, "LabelRomaneio", "Valor do Romaneio");
    LabelAcrescimo = total(totPauta, grupoPauta, 2, 0, "LabelAcrescimo", "Total Líquido NF com Acréscimo");
    colPauta->addLayout(totPauta);
    corpo->addWidget(grupoPauta, 1);

    auto* grupoCalculo = new ui::GroupBox(this, "GroupBox3", "Cálculo do Faturamento");
    auto* colCalculo = new QVBoxLayout(grupoCalculo);
    DBGrid2 = gradeEspecies(grupoCalculo, "DBGrid2", DS_Calculo);
    colCalculo->addWidget(DBGrid2, 1);
    auto* totCalculo = new QGridLayout();
    LabelProdutosNF = total(totCalculo, grupoCalculo, 0, 0, "LabelProdutosNF", "Valor dos Produtos (NF)");
    LabelCalcIcms = total(totCalculo, grupoCalculo, 0, 1, "LabelCalcIcms", "ICMS Origem");
    LabelCalcSubtotal = total(totCalculo, grupoCalculo, 0, 2, "LabelCalcSubtotal", "Subtotal");
    LabelCalcAliquota = total(totCalculo, grupoCalculo, 1, 0, "LabelCalcAliquota", "Alíquota Funrural");
    LabelCalcFunrural = total(totCalculo, grupoCalculo, 1, 1, "LabelCalcFunrural", "Valor Funrural");
    LabelCalcAdiantamento = total(totCalculo, grupoCalculo, 1, 2, "LabelCalcAdiantamento", "Adiantamentos");
    LabelCalcLiquido = total(totCalculo, grupoCalculo, 2, 0, "LabelCalcLiquido", "Valor Líquido");
    LabelNP = total(totCalculo, grupoCalculo, 2, 1, "LabelNP", "Valor NP");
    colCalculo->addLayout(totCalculo);
    corpo->addWidget(grupoCalculo, 1);

    auto* grupoPagamento = new ui::GroupBox(this, "GroupBox4", "Pagamento");
    auto* colPagamento = new QVBoxLayout(grupoPagamento);
    auto* botoes = new QHBoxLayout();
    SpeedButton5 = new ui::SpeedButton(grupoPagamento, "SpeedButton5", "Altera", "Altera Item da Oferta");
    SpeedButton3 = new ui::SpeedButton(grupoPagamento, "SpeedButton3", "Exclui", "Exclui Item da Oferta");
    SpeedButton8 =
        new ui::SpeedButton(grupoPagamento, "SpeedButton8", "Imprime", "Imprimir Nota Promissória");
    for (ui::SpeedButton* b : {SpeedButton5, SpeedButton3, SpeedButton8}) botoes->addWidget(b);
    botoes->addStretch();
    colPagamento->addLayout(botoes);
    DBGrid3 = new ui::DBGrid(grupoPagamento, "DBGrid3");
    DBGrid3->setDataSource(DS_AcertoFormaPagamento);
    DBGrid3->addColumn("Forma Pagamento", "Forma", 160);
    DBGrid3->addColumn("Especie Titulo", "Espécie", 80);
    DBGrid3->addColumn("PERCENTAGEM", "Porcentagem", 90);
    DBGrid3->addColumn("DATA", "Vencimento", 90);
    DBGrid3->addColumn("VALOR", "Valor", 110);
    DBGrid3->setReadOnly(true);
    colPagamento->addWidget(DBGrid3, 1);
    corpo->addWidget(grupoPagamento, 1);

    // The update buttons over the two grids.
    auto* atualiza = new QHBoxLayout();
    SpeedButton4 = new ui::SpeedButton(grupoPauta, "SpeedButton4", "Atualiza", "Atualiza Acerto com Valores da Pauta");
    SpeedButton7 = new ui::SpeedButton(grupoPauta, "SpeedButton7", "Atualiza c/ Acréscimo",
                                       "Atualiza Valores acrescentando o Valor Acréscimo");
    atualiza->addWidget(SpeedButton4);
    atualiza->addWidget(SpeedButton7);
    atualiza->addStretch();
    // Position 0 puts the button row above the grid, although the grid and its totals were added
    // to this layout earlier.
    colPauta->insertLayout(0, atualiza);
    SpeedButton2 = new ui::SpeedButton(grupoCalculo, "SpeedButton2", "Atualiza", "Atualiza Acerto com Valores Calculados");
    auto* atualizaCalculo = new QHBoxLayout();
    atualizaCalculo->addWidget(SpeedButton2);
    atualizaCalculo->addStretch();
    colCalculo->insertLayout(0, atualizaCalculo);
    auto* menuPauta = new ui::PopupMenu(DBGrid1, "PopupMenuPauta");
    AtualizaAcerto1 = menuPauta->addItem("AtualizaAcerto1", "Atualiza Acerto", QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    AtualizaAcertoAcrescimo1 = menuPauta->addItem("AtualizaAcertoAcrescimo1", "Atualiza Acerto com Acréscimo",
                                                  QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_A));
    ui::setPopupMenu(DBGrid1, menuPauta);
    auto* menuCalculo = new ui::PopupMenu(DBGrid2, "PopupMenuCalculo");
    AtualizaAcerto2 = menuCalculo->addItem("AtualizaAcerto2", "Atualiza Acerto", QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    ui::setPopupMenu(DBGrid2, menuCalculo);
    AtualizaAcerto1->onClick = [this](QObject*) { SpeedButton4->click(); };
    AtualizaAcertoAcrescimo1->onClick = [this](QObject*) { SpeedButton7->click(); };
    AtualizaAcerto2->onClick = [this](QObject*) { SpeedButton2->click(); };
    SpeedButton4->onClick = [this](QObject*) { SpeedButton4Click(); };
    SpeedButton7->onClick = [this](QObject*) { SpeedButton7Click(); };
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    // A new promissory-note line of the settlement, for the gap the update left.
    Q_AcertoFormaPagamento->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_ACERTO_FORMA_PAGAMENTO").setAsFloat(ProximoSequencial("KORVA_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
        q.fieldByName("ID_ACERTO").setAsFloat(a_.idAcerto);
        q.fieldByName("SEQUENCIAL_ESPECIE_TITULO")
            .setValue(conexao().scalar("SELECT E.SEQUENCIAL_ESPECIE_TITULO FROM KORVA_FIN.ESPECIE_TITULO E, "
                                       "KORVA_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E AND "
                                       "E.SEQUENCIAL_ESPECIE_TITULO = P.ESPECIE_NAO_CONTABILIZAR",
                                       {{"E", a_.empresa}}));
        // After the percentage update the line takes that calculation's `np`. After the surcharge
        // update it takes the part of the lot value that the note does not cover: with 100,000.00
        // of romaneio and a net total of 92,000.00 the line starts at 8,000.00.
        q.fieldByName("VALOR").setAsFloat(linhaCalculo ? embutido_.np : pauta_.totalRomaneio - pauta_.totalLiquido);
        q.fieldByName("SITUACAO_PAGAMENTO").setValue("R");
    };
    Executa1 = PopupMenu3->addItem("Executa1", "&Executa", QKeyCombination(Qt::Key_F9));
    InsereAcrescimo1 = PopupMenu3->addItem("InsereAcrescimo1", "Insere Acréscimo",
                                           QKeyCombination(Qt::ControlModifier, Qt::Key_I));
    ImprimeFormaPagamento1 = PopupMenu3->addItem("ImprimeFormaPagamento1", "Imprime Forma Pagamento");
    Executa1->onClick = [this](QObject*) { SpeedButton1->click(); };
    InsereAcrescimo1->onClick = [this](QObject*) { SpeedButton6->click(); };
    ImprimeFormaPagamento1->onClick = [this](QObject*) { SpeedButton8->click(); };
    CheckBox1->onClick = [this](QObject*) { CheckBox1Click(); };
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    SpeedButton6->onClick = [this](QObject*) { SpeedButton6Click(); };
    SpeedButton5->onClick = [this](QObject*) { SpeedButton5Click(); };
    SpeedButton3->onClick = [this](QObject*) { SpeedButton3Click(); };
    SpeedButton8->onClick = [this](QObject*) { SpeedButton8Click(); };
    DBGrid3->onDblClick = [this](QObject*) { SpeedButton5Click(); };
    finishCreate();
}

// The queries, data sources and update objects have no Qt parent, so they are deleted by hand,
// users before what they use: data sources, then queries, then update objects.
TF_CalculoFaturamentoEntrada::~TF_CalculoFaturamentoEntrada() {
    runDestroy();
    // The grids are child widgets and are destroyed only after this body has run. Detaching them
    // first keeps them from holding a pointer to a deleted data source.
    for (ui::DBGrid* g : {DBGrid1, DBGrid2, DBGrid3}) g->setDataSource(nullptr);
    delete DS_ValoresPauta;
    delete DS_Calculo;
    delete DS_AcertoFormaPagamento;
    delete Q_ValoresPauta;
    delete Q_Calculo;
    delete Q_AcertoFormaPagamento;
    delete Upd_Memoria;
    delete Upd_AcertoFormaPagamento;
}

// Reads the settlement and what hangs on it into the window's state, and must run before any
// calculation. The joins are outer ones so that a settlement without order, rancher, property or
// city still loads, with zeros and empty texts in those places. The company is the settlement's
// own or, when that is null, the order's.
void TF_CalculoFaturamentoEntrada::carrega() {
    db::Connection& c = conexao();
    const db::ResultSet rs = c.select(
        "SELECT A.ID_ORDEM_COMPRA_GADO, NVL(A.CODIGO_EMPRESA, O.CODIGO_EMPRESA), A.CODIGO_ENTIDADE, "
        "E.ID_ENTIDADE, "
        "E.TIPO_ENTIDADE, CI.UF, NVL(A.ENCERRADO, 0), NVL(A.VALOR_ADIANTAMENTO, 0), "
        "NVL(A.ADIANTAMENTO_COMPRA, 0), "
        "NVL(A.VALOR_DESPESAS, 0), NVL(O.FUNRURAL_LIVRE, 0), EMP.UF, NVL(A.SEQUENCIAL_NOTA_ENTRADA, 0) "
        "FROM KORVA_PEC.ACERTO A LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = "
        "A.ID_ORDEM_COMPRA_GADO "
        "LEFT JOIN KORVA_VEN.ENTIDADE E ON E.CODIGO_ENTIDADE = A.CODIGO_ENTIDADE "
        "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = PR.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = "
        "CE.ID_CIDADE "
        "LEFT JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NVL(A.CODIGO_EMPRESA, O.CODIGO_EMPRESA) "
        "WHERE A.ID_ACERTO = :A /*PRG# 3294*/",
        {{"A", a_.idAcerto}});
    // Without the settlement row there is nothing to calculate on, so opening stops here with a
    // message instead of going on with zeros.
    if (rs.rows.isEmpty()) throw std::runtime_error("Acerto não localizado, verifique!");
    const auto& r = rs.rows[0];
    a_.ordem = num(r[0]);
    a_.empresa = num(r[1]);
    a_.codigoEntidade = num(r[2]);
    a_.idEntidade = num(r[3]);
    a_.tipoEntidade = r[4].toString();
    a_.uf = r[5].toString();
    a_.encerrado = num(r[6]) == 1;
    a_.adiantamento = num(r[7]);
    a_.adiantamentoCompra = num(r[8]);
    a_.despesas = num(r[9]);
    a_.funruralLivre = num(r[10]) != 0;
    a_.ufEmpresa = r[11].toString();
    a_.notaEntrada = num(r[12]);
    // The settlement document keeps the note it posted last.
    if (F_FaturamentoDetalhe && F_FaturamentoDetalhe->nota_entrada != 0) a_.notaEntrada = F_FaturamentoDetalhe->nota_entrada;
    const db::ResultSet p = c.select(
        "SELECT DESCRICAO_FUNRURAL, NVL(DESTACA_FUNRURAL_NOTA, 0) FROM KORVA_PEC.PARAMETROS WHERE "
        "CODIGO_EMPRESA = :E",
        {{"E", a_.empresa}});
    // A company without a parameter row gives an empty description, for which FormShow shows
    // "Funrural", and 0 for the highlighting on the note.
    a_.descricaoFunrural = p.rows.isEmpty() ? QString() : p.rows[0][0].toString().trimmed();
    a_.destacaFunrural = p.rows.isEmpty() ? 0 : int(num(p.rows[0][1]));
    id_entidade = a_.idEntidade;
    // Comes last because it needs the company, the rancher and his type read above. The rate is
    // stored for any type of person, but the calculations and the update use it only for type "F"
    // and pass 0 for the others.
    ValorCalc = calculo::aliquotaCalculoPauta(c, a_.empresa, a_.codigoEntidade, a_.tipoEntidade, utiliza23_);
}

// The order here matters: the settlement is loaded first, then `situacao` is decided and the radio
// button set, and only then is the price list calculated, because entrada reads all of these.
void TF_CalculoFaturamentoEntrada::FormShow() {
    TF_Single_Form5::FormShow();
    carrega();
    db::Connection& c = conexao();
    const QString funrural =
        a_.descricaoFunrural.isEmpty() ? QStringLiteral("Funrural") : a_.descricaoFunrural;
    for (ui::Label* l : {LabelAliquotaFunrural, LabelCalcAliquota})
        findChild<ui::Label*>(l->objectName() + "Titulo")->setText("Alíquota " + funrural);
    findChild<ui::Label*>("LabelCalcFunruralTitulo")->setText("Valor " + funrural);
    // A closed settlement keeps its lines reachable but offers no recalculation.
    for (ui::SpeedButton* b : {SpeedButton6, SpeedButton4, SpeedButton2}) b->setEnabled(!a_.encerrado);
    CheckBox1->setEnabled(!a_.encerrado);
    CheckBox1->setChecked(false);
    // Called directly so that the percentage field and its button start disabled, whatever state
    // the box was in before.
    CheckBox1Click();
    const QVariant integral =
        c.scalar("SELECT INTEGRAL FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    // A lot that is not found, or whose flag is null, leaves `situacao_atual` as it was; any flag
    // other than 1 counts as 0.
    if (integral.isValid() && !integral.isNull()) situacao_atual = num(integral) == 1 ? 1 : 0;
    situacao = 0;
    // The batch the settlement document last added says first whether the quantities are the settled ones.
    db::Query* loteAdicionado = F_FaturamentoDetalhe ? F_FaturamentoDetalhe->Q_SituacaoLote : nullptr;
    if (loteAdicionado && loteAdicionado->active() && !loteAdicionado->isEmpty()) {
        situacao = loteAdicionado->fieldByName("INTEGRAL").asInteger() == 1 ? 1 : 0;
    } else if (situacao_atual == 1) {
        situacao = 1;
    } else {
        // Reached only when neither the settlement document nor the lot's own flag has decided.
        // Settled heads that differ from the lot's heads give 1: 40 settled out of 100 gives 1,
        // 100 out of 100 gives 0. The sums return a row even for a lot without price lines, which
        // compares 0 with 0 and stays at 0.
        const db::ResultSet q = c.select(
            "SELECT NVL(SUM(QUANTIDADE_ACERTO), 0), NVL(SUM(QUANTIDADE), 0) FROM KORVA_PEC.LOTE_ABATE_PRECO "
            "WHERE ID_LOTE_ABATE = :L",
            {{"L", lote}});
        if (!q.rows.isEmpty() && num(q.rows[0][0]) != num(q.rows[0][1])) situacao = 1;
    }
    RadioButton2->setChecked(true);
    AtivaQueryValoresPauta();
    AtivaQueryPagamento();
}

// Answers for the mode chosen at the moment of the call. For the purchase order it takes the
// order's lots, whether linked to this settlement or not; by lot it takes the lots in situation
// "C" linked to the settlement, which may be more than the single `lote` the window was opened
// for.
QList<double> TF_CalculoFaturamentoEntrada::lotesExibidos() const {
    const db::ResultSet rs =
        RadioButton1->isChecked()
            ? conexao().select(
                  "SELECT ID_LOTE_ABATE FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O ORDER BY 1",
                  {{"O", a_.ordem}})
            : conexao().select(
                  "SELECT DISTINCT AL.ID_LOTE_ABATE FROM KORVA_PEC.ACERTO_LOTE AL JOIN KORVA_PEC.LOTE_ABATE "
                  "L "
                  "ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE WHERE AL.ID_ACERTO = :A AND L.SITUACAO_LOTE = 'C' "
                  "AND EXISTS (SELECT 1 FROM KORVA_PEC.CARCACA_PESAGEM) ORDER BY 1",
                  {{"A", a_.idAcerto}});
    QList<double> lotes;
    for (const auto& r : rs.rows) lotes << num(r[0]);
    return lotes;
}

// Gathers the input that the price-list and the percentage calculations share, so both work on the
// same lots, rate and advances. It reads the radio buttons and `situacao` afresh, and carrega must
// have run before it.
calculo::EntradaPauta TF_CalculoFaturamentoEntrada::entrada(bool comAcrescimo) const {
    calculo::EntradaPauta e;
    e.lotes = lotesExibidos();
    e.idOrdem = a_.ordem;
    // The rancher is passed only by lot; for the whole order the field keeps its default.
    if (RadioButton2->isChecked()) e.idEntidade = id_entidade;
    e.situacao = situacao;
    e.uf = a_.uf;
    e.ufEmpresa = a_.ufEmpresa;
    e.aliquotaFunrural = a_.tipoEntidade != QLatin1String("F") ? 0 : ValorCalc;
    e.destacaFunrural = a_.destacaFunrural;
    // The purchase advance goes into the function that values the lots, while the expenses come
    // off its result here: 50,000.00 returned with 1,200.00 of expenses gives 48,800.00. The
    // ordinary advance is not part of this figure and is passed on its own below.
    e.valorRomaneio = calculo::valorRomaneio(conexao(), e.lotes, a_.adiantamentoCompra) - a_.despesas;
    e.adiantamento = a_.adiantamento;
    e.funruralLivre = a_.funruralLivre;
    // The surcharge is looked up by the database server's date, so a wrong clock on the
    // workstation does not change the price. Without the request the date stays at its default.
    if (comAcrescimo) e.dataAcrescimo = DataHoraServidor().date();
    return e;
}

// Recalculates the price list for the current mode and shows it. It also empties the percentage
// result, and not just on screen: SpeedButton2Click refuses to run without calculated lines, so
// figures of the former selection cannot be written to the settlement.
void TF_CalculoFaturamentoEntrada::AtivaQueryValoresPauta() {
    const calculo::EntradaPauta e = entrada(false);
    pauta_ = calculo::calculaPauta(conexao(), e);
    preenche(*Q_ValoresPauta, pauta_.linhas, false);
    LabelIcms->setText(dinheiro(pauta_.valorIcms));
    // A single rate is shown for the whole list, that of its first line; with no lines the label
    // stays empty.
    LabelAliquotaIcms->setText(pauta_.linhas.isEmpty() ? QString()
                                                       : dinheiro(pauta_.linhas.first().aliquotaIcms));
    LabelAliquotaFunrural->setText(db::formatFloat(QStringLiteral("##,###,##0.0000"), e.aliquotaFunrural));
    LabelAdiantamento->setText(dinheiro(e.adiantamento));
    LabelTotalLiquido->setText(dinheiro(pauta_.totalLiquido));
    LabelRomaneio->setText(dinheiro(pauta_.totalRomaneio));
    // A new selection of lots leaves no calculation of the former one on screen.
    embutido_ = {};
    preenche(*Q_Calculo, {}, true);
    for (ui::Label* l : {LabelProdutosNF, LabelCalcIcms, LabelCalcSubtotal, LabelCalcAliquota,
                         LabelCalcFunrural, LabelCalcAdiantamento, LabelCalcLiquido, LabelNP})
        l->setText(QString());
    mostraAcrescimo();
}

// Works out the net total with the surcharge next to the plain one, leaving `pauta_` as it is.
// This result only feeds the label; SpeedButton7Click calculates again before it saves. Without a
// surcharge for the server's date the title is hidden and the button disabled.
void TF_CalculoFaturamentoEntrada::mostraAcrescimo() {
    acrescimo_ = calculo::existeAcrescimo(conexao(), DataHoraServidor().date());
    pautaAcrescimo_ =
        acrescimo_ ? calculo::calculaPauta(conexao(), entrada(true)) : calculo::ResultadoPauta{};
    LabelAcrescimo->setText(acrescimo_ ? dinheiro(pautaAcrescimo_.totalLiquido) : QString());
    SpeedButton7->setEnabled(acrescimo_ && !a_.encerrado);
    findChild<ui::Label*>("LabelAcrescimoTitulo")->setVisible(acrescimo_);
}

// Reads the payment lines again; the new parameter value takes effect only through the reopening.
// The edit, delete and print buttons follow whether there are lines, also on a closed settlement.
void TF_CalculoFaturamentoEntrada::AtivaQueryPagamento() {
    Q_AcertoFormaPagamento->close();
    Q_AcertoFormaPagamento->paramByName("ID_ACERTO").setAsFloat(a_.idAcerto);
    Q_AcertoFormaPagamento->open();
    const bool linhas = !Q_AcertoFormaPagamento->isEmpty();
    for (ui::SpeedButton* b : {SpeedButton5, SpeedButton3, SpeedButton8}) b->setEnabled(linhas);
}

void TF_CalculoFaturamentoEntrada::CheckBox1Click() {
    const bool marcado = CheckBox1->isChecked();
    NumEdit1->setEnabled(marcado);
    SpeedButton1->setEnabled(marcado);
    if (marcado) NumEdit1->setFocus();
}

// Calculates with the percentage on top of the last price list, whose `diferenca` it takes, so
// AtivaQueryValoresPauta must have run before. Nothing is written until SpeedButton2Click.
void TF_CalculoFaturamentoEntrada::SpeedButton1Click() {
    if (NumEdit1->value() == 0) {
        ui::showMessage("Digite o Percentual!", ui::MessageKind::Error);
        return;
    }
    try {
        // When the calculation refuses, the assignment never happens: the former result stays in
        // `embutido_` and, because of the return, on screen as well, so the two still agree. Other
        // errors are passed on to the caller.
        embutido_ = calculo::calculaEmbutido(conexao(), entrada(false), NumEdit1->value(), pauta_.diferenca);
    } catch (const calculo::Recusa& r) {
        ui::showMessage(r.texto(), ui::MessageKind::Warning, "Atenção");
        return;
    }
    preenche(*Q_Calculo, embutido_.linhas, true);
    const double f = a_.tipoEntidade != QLatin1String("F") ? 0 : ValorCalc;
    LabelProdutosNF->setText(dinheiro(embutido_.valorProdutosNF));
    LabelCalcIcms->setText(dinheiro(embutido_.valorIcms));
    LabelCalcSubtotal->setText(dinheiro(embutido_.subtotal));
    LabelCalcAliquota->setText(db::formatFloat(QStringLiteral("##,###,##0.0000"), f));
    LabelCalcFunrural->setText(dinheiro(embutido_.valorFunrural));
    LabelCalcAdiantamento->setText(dinheiro(a_.adiantamento));
    LabelCalcLiquido->setText(dinheiro(embutido_.totalLiquido));
    LabelNP->setText(dinheiro(embutido_.np));
}

void TF_CalculoFaturamentoEntrada::SpeedButton6Click() {
    // The menu entry leads here too, so the closed settlement is tested again and not left to the
    // disabled button alone.
    if (a_.encerrado) return;
    {
        // The inner block ends the surcharge window before the total is worked out again with what
        // was entered in it.
        TF_AcrescimoPauta janela(this);
        janela.showModal();
    }
    mostraAcrescimo();
}

void TF_CalculoFaturamentoEntrada::SpeedButton5Click() { editaLinha(Linha::Altera); }

void TF_CalculoFaturamentoEntrada::SpeedButton3Click() { editaLinha(Linha::Exclui); }

// Runs the payment-line editor for a new, changed or deleted line. An empty list stops the last
// two, which also covers a double click on the empty grid, while a new line needs no existing one.
void TF_CalculoFaturamentoEntrada::editaLinha(Linha comando) {
    if (comando != Linha::Nova && Q_AcertoFormaPagamento->isEmpty()) return;
    // Declared before the editor, so it is destroyed after it on whichever way out, a return or an
    // exception: the editor is gone, then the pointer is cleared and the list read again. It
    // swallows errors because an exception leaving a destructor would end the program.
    struct Reabre {
        TF_CalculoFaturamentoEntrada* j;
        ~Reabre() {
            j->editor_ = nullptr;
            try {
                j->AtivaQueryPagamento();
            } catch (...) {
            }
        }
    } reabre{this};
    TF_CalculoDetalheAcertoFormaPagamento editor(this, DS_AcertoFormaPagamento);
    // From here on the beforePost check asks this editor for the chosen species, so the pointer
    // must be set before a record is opened.
    editor_ = &editor;
    if (comando == Linha::Nova) {
        editor.NovoRegistro(*Q_AcertoFormaPagamento);
        return;
    }
    if (comando == Linha::Altera) {
        editor.AlteraRegistro(*Q_AcertoFormaPagamento);
        return;
    }
    int retorno = 0;
    // The returned code is not needed, as the list is read again in any case.
    editor.ExcluiRegistro(*Q_AcertoFormaPagamento, true, retorno);
}

void TF_CalculoFaturamentoEntrada::SpeedButton8Click() {
    TF_RCalculoFaturamentoEntrada janela(this, a_.idAcerto, a_.empresa);
    janela.showModal();
}

// Updates from the price list without surcharge and offers no new payment line, unlike the other
// two updates.
void TF_CalculoFaturamentoEntrada::SpeedButton4Click() {
    if (!SpeedButton4->isEnabled()) return;
    // The price list of the whole order, whichever the grid showed.
    const bool porLote = RadioButton2->isChecked();
    // entrada takes its lots from the radio buttons, so the order's mode is switched on just for
    // that call and the user's choice put back right after. The collected input already holds the
    // order's lots, and the calculation below no longer looks at the buttons.
    RadioButton1->setChecked(true);
    calculo::EntradaPauta e = entrada(false);
    if (porLote) RadioButton2->setChecked(true);
    pauta_ = calculo::calculaPauta(conexao(), e);
    preenche(*Q_ValoresPauta, pauta_.linhas, false);
    // Must be set before the call: it decides which of the two results AtualizaAcerto writes.
    atualizaPauta = true;
    AtualizaAcerto();
}

void TF_CalculoFaturamentoEntrada::SpeedButton7Click() {
    if (!SpeedButton7->isEnabled()) return;
    // Makes the new line's amount the romaneio less the net total instead of the percentage
    // calculation's value.
    linhaCalculo = false;
    // The surcharged result replaces `pauta_` itself, because both the update and the amount of
    // the new line read it from there. The lots are those of the mode the user has chosen.
    pauta_ = calculo::calculaPauta(conexao(), entrada(true));
    preenche(*Q_ValoresPauta, pauta_.linhas, false);
    atualizaPauta = true;
    AtualizaAcerto();
    // The gap the update left, as a new promissory-note line completed by the user.
    editaLinha(Linha::Nova);
}

void TF_CalculoFaturamentoEntrada::SpeedButton2Click() {
    // Refuses when no percentage calculation is present, that is, before the first one and after a
    // change of mode has cleared it.
    if (!SpeedButton2->isEnabled() || embutido_.linhas.isEmpty()) return;
    atualizaPauta = false;
    linhaCalculo = true;
    // If the update fails, its exception leaves this method here, so no payment line is offered
    // for values that were not saved.
    AtualizaAcerto();
    // The gap the update left, as a new promissory-note line completed by the user.
    editaLinha(Linha::Nova);
}

// Hands one of the two results to the update in a single structure. `atualizaPauta` chooses the
// grid and the totals together, so the callers set it first and the result it points to must be
// calculated already.
void TF_CalculoFaturamentoEntrada::AtualizaAcerto() {
    db::Query& atual = atualizaPauta ? *Q_ValoresPauta : *Q_Calculo;
    calculo::AtualizacaoAcerto a;
    a.idAcerto = a_.idAcerto;
    a.empresa = a_.empresa;
    a.notaEntrada = a_.notaEntrada;
    // The payment forms normally belong to the settlement's own note. When the open detail window
    // works on another one, its number takes over; a 0 from that window means it has none and
    // leaves the settlement's note in place.
    a.notaFormasPagamento = a_.notaEntrada;
    if (F_FaturamentoDetalhe)
        if (IItemFaturamentoDetalhe* detalhe = F_FaturamentoDetalhe->F_ItemFaturamentoDetalhe())
            if (detalhe->NotaEntradaAtual() != 0) a.notaFormasPagamento = detalhe->NotaEntradaAtual();
    a.lote = lote;
    a.situacaoAtual = situacao_atual;
    a.aliquotaFunrural = a_.tipoEntidade != QLatin1String("F") ? 0 : ValorCalc;
    a.adiantamento = a_.adiantamento;
    a.despesas = a_.despesas;
    a.calculado = !atualizaPauta;
    // Taken from the current row of the chosen grid, and 0 when there are no lines.
    a.aliquotaIcms = atual.isEmpty() ? 0 : atual.fieldByName("ALIQUOTA_ICMS").asFloat();
    if (atualizaPauta) {
        a.subtotal = pauta_.subtotal;
        a.valorIcms = pauta_.valorIcms;
        a.valorFunrural = pauta_.valorFunrural;
        a.totalLiquido = pauta_.totalLiquido;
        a.linhas = pauta_.linhas;
    } else {
        a.subtotal = embutido_.subtotal;
        a.valorIcms = embutido_.valorIcms;
        a.valorFunrural = embutido_.valorFunrural;
        a.totalLiquido = embutido_.totalLiquido;
        a.linhas = embutido_.linhas;
    }
    // One save: the settlement, its note with its taxes, its lines and its payment lines change together or,
    // on a refusal at any of them, stay as they were.
    db::WholeSave save(*db::defaultDatabase());
    // The new state is held in a local variable until the commit has succeeded. If the update or
    // the commit throws, `situacao` keeps the old value and still matches what the database holds.
    const int nova = calculo::atualizaAcerto(conexao(), a, situacao);
    save.commit();
    situacao = nova;
}

namespace calculo {

// Fills the hooks through which the shortcuts window and the situation window open the windows of
// this module without knowing their classes. It has to run before either of them uses its hook.
void registraJanelasAcertoPauta() {
    TF_FaturamentoEntradaAtalhos::AbreRecalculo = [](TF_FaturamentoEntradaAtalhos& atalhos, double lote) {
        // Without an open settlement document, or with no settlement in it, there is nothing to
        // recalculate and no window opens.
        if (!F_FaturamentoDetalhe || F_FaturamentoDetalhe->Q_Acerto->isEmpty()) return;
        {
            // The window lives only in this block, so its queries are closed before the calling
            // windows read their data again. The box of the shortcuts window is what later allows
            // the 2.3 rate.
            TF_CalculoFaturamentoEntrada janela(
                &atalhos, F_FaturamentoDetalhe->Q_Acerto->fieldByName("ID_ACERTO").asFloat(), lote,
                atalhos.CheckBox1->isChecked());
            janela.showModal();
        }
        // Lines edited or deleted here show in the detail window and the settlement document again.
        if (IItemFaturamentoDetalhe* detalhe = F_FaturamentoDetalhe->F_ItemFaturamentoDetalhe())
            detalhe->ReabreFormasPagamento();
        // The update writes the settlement row through its own statements, so the document's query
        // would go on showing the former values without this.
        F_FaturamentoDetalhe->Q_Acerto->refresh();
    };
    // The command number selects the action: 0 creates a record, 1 changes the current one and any
    // other value deletes it. Each call builds its own window, which ends with the call.
    TF_FaturamentoDetalheSituacao::abreDetalhe() = [](TF_FaturamentoDetalheSituacao& cabecalho, int comando) {
        TF_ItemFaturamentoDetalheSituacao janela(cabecalho);
        if (comando == 0) {
            janela.NovoRegistro(*cabecalho.Q_OutroAcerto);
        } else if (comando == 1) {
            janela.AlteraRegistro(*cabecalho.Q_OutroAcerto);
        } else {
            int retorno = 0;
            janela.ExcluiRegistro(*cabecalho.Q_OutroAcerto, true, retorno);
        }
    };
    TF_FaturamentoDetalheSituacao::abreDocumentos() = [](TF_FaturamentoDetalheSituacao& cabecalho) {
        TF_RFaturamentoEntrada janela(&cabecalho, cabecalho.Q_OutroAcerto->fieldByName("ID_ACERTO").asFloat(),
                                      cabecalho.ordem().empresa, true);
        janela.showModal();
    };
}

}  // namespace calculo
