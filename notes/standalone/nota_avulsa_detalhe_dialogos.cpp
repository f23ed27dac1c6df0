/*
 * Builds three dialogs of a stand-alone note: its tax lines, its container details and the
 * documents it refers to. The first two edit rows through data sources owned by the note's detail
 * form, while the third runs its own query and writes straight to the database. In the dialogs
 * with code boxes, a search button stores the chosen code and then calls the exit handler of the
 * box, so picked and typed codes get their description the same way. The tax dialog keeps rate,
 * tax value and enabled boxes in step with the tax type and the kind of taxation. The referenced
 * documents are listed by filters, ticked in memory and inserted in one transaction on
 * confirmation.
 */
#include "notes/standalone/nota_avulsa_detalhe_dialogos.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "framework/entry_grid5.h"
#include "framework/pesquisa_global.h"
#include "notes/standalone/pesquisas_item.h"
#include "framework/korva.h"
#include "notes/standalone/nota_avulsa.h"
#include "notes/standalone/nota_avulsa_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/fiscal/access_key.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/helpers.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Creates an edit with its label in the given row and binds it to one column of the data source.
// The object name and the column are separate arguments because they differ, as in "DBEdit1" for
// CODIGO_NATUREZA_OPERACAO.
ui::DBEdit* campo(QWidget* dono, QBoxLayout* linha, db::DataSource* ds, const QString& nome, const QString& rotulo,
                  const QString& coluna) {
    auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(dono, nome));
    e->bind(ds, coluna);
    return e;
}

}  // namespace

// --- Tax line ----------------------------------------------------------------------------------------

TF_Nota_Avulsa_Detalhe_Tributacao::TF_Nota_Avulsa_Detalhe_Tributacao(TF_Nota_Avulsa_Detalhe* nota)
    : TF_DetailGrid2(nota, "F_Nota_Avulsa_Detalhe_Tributacao"), nota_(nota) {
    setCaption("Tributação Nota Avulsa");
    db::DataSource* ds = nota->DS_Tributacao;
    auto* l1 = ui::addRow(Corpo);
    DBEdit1 = campo(this, l1, ds, "DBEdit1", "Natureza Operação", "CODIGO_NATUREZA_OPERACAO");
    b_nop = new ui::SpeedButton(this, "b_nop", "...");
    b_nop->onClick = [this](QObject*) { b_nopClick(); };
    l1->addWidget(b_nop);
    // F3 does the same as the search button. The key is set to 0 before the search opens, so the
    // handler's caller gets no key back.
    DBEdit1->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        b_nop->click();
    };
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    auto* nome = new ui::DBEdit(this, "DBEditNomeNatureza");
    nome->bind(ds, "NOME_NATUREZA_OPERACAO");
    // The name is display only: DBEdit1Exit fills it from the code.
    nome->setEnabled(false);
    l1->addWidget(nome, 1);
    auto* l2 = ui::addRow(Corpo);
    DBEdit3 = campo(this, l2, ds, "DBEdit3", "Tipo Imposto", "CODIGO_TIPO_IMPOSTO");
    b_imposto = new ui::SpeedButton(this, "b_imposto", "...");
    b_imposto->onClick = [this](QObject*) { b_impostoClick(); };
    l2->addWidget(b_imposto);
    DBEdit3->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        // The shortcut respects the button's state, so F3 can't open a search that the disabled
        // button would refuse.
        if (key != Qt::Key_F3 || !b_imposto->isEnabled()) return;
        key = 0;
        b_imposto->click();
    };
    DBEdit3->onExit = [this](QObject*) { DBEdit3Exit(); };
    auto* desc = new ui::DBEdit(this, "DBEditDescricaoTipo");
    desc->bind(ds, "DESCRICAO_TIPO_IMPOSTO");
    desc->setEnabled(false);
    l2->addWidget(desc, 1);
    MovrenDBRadioGroup2 = new ui::DBRadioGroup(this, "MovrenDBRadioGroup2", "Tipo Tributação");
    MovrenDBRadioGroup2->setItems({"Tributado", "Isentas", "Outras", "Substituição Tributária"});
    // Items and values pair up by position, so position 3 stores "5", not "4". Calls to
    // setItemEnabled take the position, while comparisons with CODIGO_TIPO_TRIBUTACAO use the
    // stored value.
    MovrenDBRadioGroup2->setValues({"1", "2", "3", "5"});
    MovrenDBRadioGroup2->bind(ds, "CODIGO_TIPO_TRIBUTACAO");
    MovrenDBRadioGroup2->onClick = [this](QObject*) { MovrenDBRadioGroup2Click(); };
    MovrenDBRadioGroup2->onExit = [this](QObject*) { MovrenDBRadioGroup2Exit(); };
    Corpo->addWidget(MovrenDBRadioGroup2);
    auto* l3 = ui::addRow(Corpo);
    DBEditBase = new ui::DBEdit(this, "DBEditBase");
    DBEditBase->bind(ds, "BASE_CALCULO");
    // Kept as a member because HabilitaDesabilita changes its text with the kind of taxation.
    LabelBase = new QLabel("Base Cálculo");
    LabelBase->setBuddy(DBEditBase);
    l3->addWidget(LabelBase);
    l3->addWidget(DBEditBase);
    DBEdit5 = campo(this, l3, ds, "DBEdit5", "%", "ALIQUOTA");
    DBEdit5->onExit = [this](QObject*) { DBEdit5Exit(); };
    DBEditImposto = campo(this, l3, ds, "DBEditImposto", "Valor", "IMPOSTO_DEBITADO");
    auto* l4 = ui::addRow(Corpo);
    DBEditObservacoes = campo(this, l4, ds, "DBEditObservacoes", "Observações", "OBSERVACOES");
    DBEditAliquotaCorresp = campo(this, l4, ds, "DBEditAliquotaCorresp", "Alíquota Correspondente %",
                                  "ALIQUOTA_ICMS_CORRESP");
    FirstTabField = DBEdit1;
    finishCreate();
}

// Brings the boxes in line with the record being opened, before the user has clicked or left
// anything. The exit handler sets the read-only state and colour of the rate, and
// HabilitaDesabilita sets the enabled boxes and the base caption.
void TF_Nota_Avulsa_Detalhe_Tributacao::FormShow() {
    TF_DetailGrid2::FormShow();
    MovrenDBRadioGroup2Exit();
    HabilitaDesabilita();
}

// Checks the typed operation nature and fills its name. It does nothing while the record is only
// being viewed or the box is blank, so the box can be left empty.
void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit1Exit() {
    db::Query& t = *MainTable;
    if (t.state() == db::DataSetState::Browse || DBEdit1->text().trimmed().isEmpty()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT TIPO_NATUREZA, UPPER(NOME) FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'",
        {{"C", t.fieldByName("CODIGO_NATUREZA_OPERACAO").asFloat()}});
    // Only codes with OPERACAO 'S' are found, so a code that exists for another operation is
    // refused here too. Focus goes back to the box and the abort stops whatever was waiting on the
    // exit.
    if (rs.rows.isEmpty()) {
        ui::showMessage("Natureza de Operação inexistente !", ui::MessageKind::Error);
        DBEdit1->setFocus();
        throw ui::Abort();
    }
    // The check by state runs before the name is stored, so if it throws, the old name stays in
    // the record.
    nota_->ValidaNaturezaPorEstado(rs.rows[0].value(0).toString(), DBEdit1);
    t.fieldByName("NOME_NATUREZA_OPERACAO").setValue(rs.rows[0].value(1));
}

void TF_Nota_Avulsa_Detalhe_Tributacao::b_nopClick() {
    DBEdit1->setFocus();
    // The list is limited to the nature type that the note's form gives for the state, which keeps
    // the choice in line with the check made in DBEdit1Exit. The 2 returns the second column, the
    // code.
    const QVariant v = PesquisaGlobal2Parametros(
        this,
        "SELECT UPPER(NOME) \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\" FROM KORVA_MAT.NATUREZA_OPERACAO\n"
        " WHERE OPERACAO = 'S' AND TIPO_NATUREZA = :TIPO ORDER BY NOME",
        2, {{"TIPO", nota_->TipoNaturezaPorEstado()}});
    if (v.isNull() || !v.isValid()) return;
    // Edit mode starts only after a choice. A record already being edited or inserted is left in
    // that state.
    if (MainTable->state() == db::DataSetState::Browse) MainTable->edit();
    MainTable->fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(v);
    DBEdit1Exit();
}

// The tax types the company's country allows on outgoing notes, less those the system computes.
void TF_Nota_Avulsa_Detalhe_Tributacao::b_impostoClick() {
    DBEdit3->setFocus();
    // The allowed types are reached through the company's country, and a type whose SAIDA is null
    // counts as not allowed. The company comes from the note, not from the tax line.
    const QVariant v = PesquisaGlobalParametros(
        "SELECT TI.CODIGO_TIPO_IMPOSTO \"Código\", TI.DESCRICAO \"Nome\" FROM KORVA_FIS.TIPO_IMPOSTO TI\n"
        "  JOIN KORVA_FIS.PAIS_TIPO_IMPOSTO PT ON PT.CODIGO_TIPO_IMPOSTO = TI.CODIGO_TIPO_IMPOSTO\n"
        "  JOIN KORVA_FIS.PAIS P ON P.CODIGO_PAIS = PT.CODIGO_PAIS\n"
        "  JOIN KORVA_FIS.EMPRESA E ON E.ID_PAIS = P.ID_PAIS\n"
        " WHERE E.CODIGO_EMPRESA = :EMPRESA AND NVL(TI.SAIDA, 0) = 1 AND TI.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)\n"
        " ORDER BY TI.CODIGO_TIPO_IMPOSTO",
        1, false, {{"EMPRESA", nota_->nota().fieldByName("CODIGO_EMPRESA").value()}});
    if (v.isNull() || !v.isValid()) return;
    if (MainTable->state() == db::DataSetState::Browse) MainTable->edit();
    MainTable->fieldByName("CODIGO_TIPO_IMPOSTO").setValue(v);
    // Fills the description and adjusts the taxation options for the new type, as if the code had
    // been typed.
    DBEdit3Exit();
}

// Runs after a typed or a picked code. Besides the description, it keeps the taxation choice valid
// for the new tax type.
void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit3Exit() {
    db::Query& t = *MainTable;
    const int tipo = int(t.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger());
    // The lookup carries the same list of excluded codes as the search in b_impostoClick, so the
    // two have to be changed together.
    t.fieldByName("DESCRICAO_TIPO_IMPOSTO")
        .setValue(BuscaValor("KORVA_FIS.TIPO_IMPOSTO", "DESCRICAO", "CODIGO_TIPO_IMPOSTO",
                             "CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)", tipo));
    MovrenDBRadioGroup2->setItemEnabled(3, tipo == 1);
    // Value 5 is allowed only with tax type 1. Changing the type from 1 to 6 while 5 is chosen,
    // for example, puts the taxation back to 1, so the record doesn't keep an option that has just
    // been disabled.
    if (tipo != 1 && t.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger() == 5) t.fieldByName("CODIGO_TIPO_TRIBUTACAO").setValue(1);
}

// A click changes captions and enabled boxes at once; the read-only state and colour of the rate
// wait until the group is left.
void TF_Nota_Avulsa_Detalhe_Tributacao::MovrenDBRadioGroup2Click() { HabilitaDesabilita(); }

// Lets the rate be typed only under taxation 1, and otherwise shows it with the grey button
// colour.
void TF_Nota_Avulsa_Detalhe_Tributacao::MovrenDBRadioGroup2Exit() {
    if (!MainTable) return;
    db::Query& t = *MainTable;
    const bool tributado = t.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger() == 1;
    DBEdit5->setReadOnly(!tributado);
    ui::setColor(DBEdit5, ui::stringToColor(tributado ? "clWindow" : "clBtnFace"));
    // A record being viewed only gets the new look. In edit mode the rate drops to 0, and the
    // recalculation then brings the tax to 0 as well, provided there is a base.
    if (!tributado && t.state() != db::DataSetState::Browse) {
        t.fieldByName("ALIQUOTA").setValue(0);
        DBEdit5Exit();
    }
}

// Base times percentage is already the tax in cents, hence the single division by 100: a base of
// 250.00 at 12 gives 3000, stored as 30.00. For the halves, 10.50 at 5 gives 52.5 and becomes
// 0.52, while 10.70 at 5 gives 53.5 and becomes 0.54. With a base of 0 it leaves the tax value
// untouched.
void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit5Exit() {
    db::Query& t = *MainTable;
    if (t.state() == db::DataSetState::Browse || t.fieldByName("BASE_CALCULO").asFloat() == 0) return;
    // To the nearest whole number of cents, halves to the even cent.
    t.fieldByName("IMPOSTO_DEBITADO")
        .setValue(std::nearbyint(db::oracleDecimal(t.fieldByName("BASE_CALCULO").asFloat() * t.fieldByName("ALIQUOTA").asFloat())) /
                  100.0);
}

// Sets captions, enabled boxes and dependent values from the taxation and the tax type. It can run
// without an open record, in which case it leaves the controls alone, and it changes field values
// only in edit mode.
void TF_Nota_Avulsa_Detalhe_Tributacao::HabilitaDesabilita() {
    if (!MainTable || !MainTable->active()) return;
    db::Query& t = *MainTable;
    const bool editando = t.state() != db::DataSetState::Browse;
    const int tipoTributacao = int(t.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger());
    // Showing a stored line passes through here too, so the zeros are written only while editing;
    // otherwise just looking at a record would try to change it.
    auto zera = [&] {
        if (!editando) return;
        t.fieldByName("ALIQUOTA").setValue(0);
        t.fieldByName("IMPOSTO_DEBITADO").setValue(0);
    };
    switch (tipoTributacao) {
        // For 2 and 3 the base box holds the exempt or other amount, so there is no rate or tax to
        // type and both are zeroed.
        case 2:
            LabelBase->setText("Valor Isentas");
            zera();
            DBEdit5->setEnabled(false);
            DBEditImposto->setEnabled(false);
            break;
        case 3:
            LabelBase->setText("Valor Outras");
            zera();
            DBEdit5->setEnabled(false);
            DBEditImposto->setEnabled(false);
            break;
        // Here the tax is typed directly: the rate box is closed, the tax box stays open, and
        // neither value is zeroed.
        case 5:
            LabelBase->setText("Base Cálculo");
            DBEdit5->setEnabled(false);
            DBEditImposto->setEnabled(true);
            break;
        // Covers taxation 1 and a line with none chosen yet, leaving both boxes open.
        default:
            LabelBase->setText("Base Cálculo");
            DBEdit5->setEnabled(true);
            DBEditImposto->setEnabled(true);
    }
    const int tipo = int(t.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger());
    // The corresponding rate applies to tax type 1 under any taxation, and to type 2 only under 2
    // or 3. Type 2 with taxation 3 opens the box; moving that line to taxation 1 closes it and, in
    // edit mode, clears the value.
    const bool correspondente = tipo == 1 || (tipo == 2 && (tipoTributacao == 2 || tipoTributacao == 3));
    DBEditAliquotaCorresp->setEnabled(correspondente);
    if (!correspondente && editando) t.fieldByName("ALIQUOTA_ICMS_CORRESP").clear();
    // A line with no tax type yet keeps the option at position 3 open; once another type than 1 is
    // set, a stored 5 falls back to 1.
    const bool st = t.fieldByName("CODIGO_TIPO_IMPOSTO").isNull() || tipo == 1;
    MovrenDBRadioGroup2->setItemEnabled(3, st);
    if (!st && tipoTributacao == 5 && editando) t.fieldByName("CODIGO_TIPO_TRIBUTACAO").setValue(1);
}

// --- Container ---------------------------------------------------------------------------------------

TF_Nota_Avulsa_Detalhe_Container::TF_Nota_Avulsa_Detalhe_Container(TF_Nota_Avulsa_Detalhe* nota)
    : TF_DetailGrid2(nota, "F_Nota_Avulsa_Detalhe_Container") {
    setCaption("Detalhes Container");
    db::DataSource* ds = nota->DS_Container;
    auto* l1 = ui::addRow(Corpo);
    DBEditOS = campo(this, l1, ds, "DBEditOS", "Número OS", "NUMERO_OS");
    DBEditContainer = campo(this, l1, ds, "DBEditContainer", "Número Container", "NUMERO_CONTAINER");
    // The query and its data source have no parent object here, so the destructor frees them.
    Q_TipoContainer = new db::Query();
    Q_TipoContainer->setSql("SELECT CODIGO, DESCRICAO FROM KORVA_FIS.V_TIPO_CONTAINER ORDER BY DESCRICAO");
    DS_TipoContainer = new db::DataSource(Q_TipoContainer);
    ComboTipo = ui::labelled(l1, "Tipo Container", new ui::DBLookupComboBox(this, "ComboTipo"), 1);
    ComboTipo->bind(ds, "TIPO_CONTAINER");
    // The record stores CODIGO in TIPO_CONTAINER while the user sees DESCRICAO.
    ComboTipo->setListSource(DS_TipoContainer, "CODIGO", "DESCRICAO");
    FirstTabField = DBEditOS;
    finishCreate();
}

TF_Nota_Avulsa_Detalhe_Container::~TF_Nota_Avulsa_Detalhe_Container() {
    // The data source goes first because it was built on the query.
    delete DS_TipoContainer;
    delete Q_TipoContainer;
}

// The types are read again at each showing, so ones added since the last time appear. The list is
// reloaded before the base class shows the form, so the combo has its entries by then.
void TF_Nota_Avulsa_Detalhe_Container::FormShow() {
    Q_TipoContainer->close();
    Q_TipoContainer->open();
    ComboTipo->reloadList();
    TF_DetailGrid2::FormShow();
}

// --- Referenced documents ------------------------------------------------------------------------------

TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(QWidget* owner,
                                                                                                 double seq)
    : ui::Form(owner, "F_Nota_Avulsa_Detalhe_Documentos_Referenciados"), vSeqeuncialNotaSaida(seq) {
    setCaption("Detalhes da Nota Fiscal de Saída Manual - Documentos Referenciados");
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    layout->addLayout(barra);
    blocaliza = CriaBotaoBarra(this, barra, "blocaliza", "&Localizar", "Localiza os documentos");
    bConfirmar = CriaBotaoBarra(this, barra, "bConfirmar", "&Confirmar", "Confirma os documentos");
    bCancelar = CriaBotaoBarra(this, barra, "bCancelar", "C&ancelar", "Cancela");
    barra->addStretch();
    blocaliza->onClick = [this](QObject*) { blocalizaClick(); };
    bConfirmar->onClick = [this](QObject*) { bConfirmarClick(); };
    bCancelar->onClick = [this](QObject*) { closeForm(); };
    auto* tipos = new QHBoxLayout;
    layout->addLayout(tipos);
    RBNotaEntrada = new QRadioButton("Entrada", this);
    RBNotaEntrada->setObjectName("RBNotaEntrada");
    RBNotaSaida = new QRadioButton("Saída", this);
    RBNotaSaida->setObjectName("RBNotaSaida");
    rdbTerceiro = new QRadioButton("Terceiro", this);
    rdbTerceiro->setObjectName("rdbTerceiro");
    // The outgoing option is set before the handlers are connected, and they listen to clicked,
    // which setChecked does not emit. Building the form therefore starts no search.
    RBNotaSaida->setChecked(true);
    for (QRadioButton* r : {RBNotaEntrada, RBNotaSaida, rdbTerceiro}) tipos->addWidget(r);
    // The handlers can throw ui::Abort through blocalizaClick, so they run inside ui::guard and
    // not directly in the slot, as Qt does not support exceptions passing through its event
    // handling.
    connect(RBNotaEntrada, &QRadioButton::clicked, this, [this] { ui::guard(this, [this] { RBNotaClick(); }); });
    connect(RBNotaSaida, &QRadioButton::clicked, this, [this] { ui::guard(this, [this] { RBNotaClick(); }); });
    connect(rdbTerceiro, &QRadioButton::clicked, this, [this] { ui::guard(this, [this] { rdbTerceiroClick(); }); });
    pnlFiltros = new QWidget(this);
    auto* filtros = new QHBoxLayout(pnlFiltros);
    EdtCategora = ui::labelled(filtros, "Categoria", new ui::Edit(this, "EdtCategora"));
    // Category 0 stands for all categories, in the query as well as on the label.
    EdtCategora->setText("0");
    BCategoria = new ui::SpeedButton(this, "BCategoria", "...");
    filtros->addWidget(BCategoria);
    LblCategoria = new ui::Label(this, "LblCategoria", "< Todas >");
    filtros->addWidget(LblCategoria);
    EdtEntidade = ui::labelled(filtros, "Entidade", new ui::Edit(this, "EdtEntidade"));
    BEntidade = new ui::SpeedButton(this, "BEntidade", "...");
    filtros->addWidget(BEntidade);
    LblEntidade = new ui::Label(this, "LblEntidade");
    filtros->addWidget(LblEntidade);
    BCategoria->onClick = [this](QObject*) { BCategoriaClick(); };
    EdtCategora->onExit = [this](QObject*) { EdtCategoraExit(); };
    BEntidade->onClick = [this](QObject*) { BEntidadeClick(); };
    EdtEntidade->onExit = [this](QObject*) { EdtEntidadeExit(); };
    DataInicial = ui::labelled(filtros, "Emissão", new ui::DateEdit(this, "DataInicial"));
    DataFinal = ui::labelled(filtros, "a", new ui::DateEdit(this, "DataFinal"));
    layout->addWidget(pnlFiltros);
    pnlChave = new QWidget(this);
    auto* chave = new QHBoxLayout(pnlChave);
    EdtChave = ui::labelled(chave, "Chave Acesso", new ui::Edit(this, "EdtChave"), 1);
    layout->addWidget(pnlChave);
    // The access key panel takes the place of the filters and the grid only when the third-party
    // option is chosen.
    pnlChave->hide();
    Q_Documentos = new db::Query();
    // SELECIONAR is a constant 0, so each opening of the query starts with nothing ticked.
    // Documents already attached to this note are left out, and so is the note itself, recognised
    // by SEQUENCIAL_NOTA on type 1 documents. NVL keeps documents without that number, which the
    // comparison would otherwise drop. The entity is matched as the recipient.
    Q_Documentos->setSql(
        "SELECT 0 SELECIONAR, DECODE(NF.TIPO_DOCUMENTO, 0, 'Entrada', 'Saída') TIPO, M.CODIGO MODELO, NF.ESPECIE, NF.SERIE,\n"
        "       NF.NUMERO_DOCUMENTO, NF.CATEGORIA, NF.DATA_EMISSAO, NF.CHAVE_ACESSO, NF.VALOR_TOTAL, NF.ID_NOTA_FISCAL\n"
        "  FROM KORVA_NFE.NOTA_FISCAL NF\n"
        "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
        "  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST\n"
        " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE AND (:CATEGORIA = 0 OR NF.CATEGORIA = :CATEGORIA)\n"
        "   AND NF.TIPO_DOCUMENTO = :TIPO_DOCUMENTO AND TRUNC(NF.DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_SAIDA = :NOTA\n"
        "                      AND D.ID_NOTA_FISCAL_REFERENCIADA = NF.ID_NOTA_FISCAL)\n"
        "   AND (NF.TIPO_DOCUMENTO <> 1 OR NVL(NF.SEQUENCIAL_NOTA, 0) <> :NOTA)\n"
        " ORDER BY NF.DATA_EMISSAO");
    Upd_Documentos = new db::UpdateSql();
    Upd_Documentos->modifySQL.setText("select 1 from dual");
    // Cached updates with a harmless statement make the computed tick column editable. The tick
    // exists only in the loaded rows, where bConfirmarClick reads it.
    Q_Documentos->cachedUpdates = true;
    Q_Documentos->updateObject = Upd_Documentos;
    DS_Documentos = new db::DataSource(Q_Documentos);
    GridDocumentos = new ui::DBGrid(this, "GridDocumentos");
    GridDocumentos->setDataSource(DS_Documentos);
    GridDocumentos->addColumn("SELECIONAR", "", 30);
    GridDocumentos->addColumn("ESPECIE", "Espécie", 50);
    GridDocumentos->addColumn("SERIE", "Série", 40);
    GridDocumentos->addColumn("NUMERO_DOCUMENTO", "Documento", 80);
    GridDocumentos->addColumn("CATEGORIA", "Categoria", 70);
    GridDocumentos->addColumn("DATA_EMISSAO", "Emissão", 80);
    GridDocumentos->addColumn("CHAVE_ACESSO", "Chave de Acesso", 300);
    // Only the selection box is typed in; a tick is posted at once (the update object writes nothing).
    for (int i = 1; i < GridDocumentos->columnCount(); ++i) GridDocumentos->setColumnReadOnly(i, true);
    GridDocumentos->column(0).checkBox = true;
    GridDocumentos->column(0).blankCaption = true;
    GridDocumentos->applyColumns();
    layout->addWidget(GridDocumentos, 1);
    // The default period is counted from the server's date, so a wrong clock on the workstation
    // doesn't shift it. It runs from 30 days ago to today.
    const QDate hoje = DataHoraServidor().date();
    DataInicial->setDate(hoje.addDays(-30));
    DataFinal->setDate(hoje);
    // The entity starts as the note's client when the note form exists; otherwise the box stays
    // blank. The exit handler then fills the name, as setting the text from code is not leaving
    // the box.
    if (F_Nota_Avulsa) EdtEntidade->setText(F_Nota_Avulsa->Q_Nota_Saida->fieldByName("CODIGO_CLIENTE").asString());
    EdtEntidadeExit();
    finishCreate();
}

TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::~TF_Nota_Avulsa_Detalhe_Documentos_Referenciados() {
    delete DS_Documentos;
    delete Q_Documentos;
    delete Upd_Documentos;
}

// Gives 0 for incoming, 1 for outgoing and 2 for third party, the value compared with
// TIPO_DOCUMENTO in the search.
int TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::tipoDocumento() const {
    return RBNotaEntrada->isChecked() ? 0 : (RBNotaSaida->isChecked() ? 1 : 2);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::RBNotaClick() {
    pnlChave->hide();
    pnlFiltros->show();
    GridDocumentos->show();
    // Incoming and outgoing categories come from different tables, so a code kept from one would
    // mean something else in the other. The filter returns to all before the search runs.
    EdtCategora->setText("0");
    LblCategoria->setCaption("<Todas>");
    blocalizaClick();
}

namespace {
// A code typed in a filter box as the number the keys are; none (nothing to look up) when it is not one.
QVariant codigoDigitado(const QString& texto) {
    // "12" gives 12, while "12a" and an empty text give a null value, which callers test before
    // looking anything up.
    bool ok = false;
    const qlonglong n = texto.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}
}  // namespace

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::BCategoriaClick() {
    // Incoming documents use the entry categories and any other choice the order categories.
    // EdtCategoraExit picks its table by the same test, and the two must agree or the label would
    // show another category's name.
    const QVariant codigo = PesquisaGlobal5Parametros(
        this,
        RBNotaEntrada->isChecked()
            ? "SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA\n"
              " ORDER BY SEQUENCIAL_CATEGORIA_ENTRADA"
            : "SELECT SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_VEN.CATEGORIA_PEDIDO\n"
              " ORDER BY SEQUENCIAL_CATEGORIA_PEDIDO",
        1, true, {});
    if (codigo.isNull() || !codigo.isValid()) return;
    // Format 'f' without decimals keeps long codes whole: 1234567 would otherwise become
    // "1.23457e+06", which codigoDigitado rejects as a whole number.
    EdtCategora->setText(QString::number(codigo.toDouble(), 'f', 0));
    EdtCategoraExit();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtCategoraExit() {
    const QString codigo = EdtCategora->text().trimmed();
    // Blank and "0" both mean all categories, and the box is normalised to "0" to show it.
    if (codigo.isEmpty() || codigo == "0") {
        LblCategoria->setCaption("<Todas>");
        EdtCategora->setText("0");
        return;
    }
    const QVariant numero = codigoDigitado(codigo);
    // Text that is not a number skips the lookup and leaves the label blank; the complaint comes
    // only when a search is run.
    const QVariant descricao =
        numero.isNull() ? QVariant()
        : RBNotaEntrada->isChecked()
            ? BuscaValor("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA", "", numero)
            : BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "", numero);
    LblCategoria->setCaption(descricao.toString());
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::BEntidadeClick() {
    // Only entities registered as supplier or client are offered. EdtEntidadeExit does not repeat
    // this condition, so typing a code can show the name of any entity.
    const QVariant codigo = PesquisaGlobal5Parametros(
        this,
        "SELECT E.CODIGO_ENTIDADE \"Código\", E.NOME \"Razão Social\" FROM KORVA_VEN.ENTIDADE E\n"
        " WHERE EXISTS (SELECT 1 FROM KORVA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = E.ID_ENTIDADE)\n"
        "    OR EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE C WHERE C.ID_ENTIDADE = E.ID_ENTIDADE)\n"
        " ORDER BY E.CODIGO_ENTIDADE",
        1, true, {});
    if (codigo.isNull() || !codigo.isValid()) return;
    EdtEntidade->setText(QString::number(codigo.toDouble(), 'f', 0));
    EdtEntidadeExit();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtEntidadeExit() {
    const QVariant numero = codigoDigitado(EdtEntidade->text().trimmed());
    // An invalid or blank code clears the name, so the label doesn't keep the previous entity.
    LblEntidade->setCaption(numero.isNull() ? QString()
                                            : BuscaValor("KORVA_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", numero).toString());
}

// A third-party document is given by its key, so the list is only hidden here: its rows and ticks
// stay loaded until the next search.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::rdbTerceiroClick() {
    pnlChave->show();
    pnlFiltros->hide();
    GridDocumentos->hide();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::blocalizaClick() {
    // A code that is not a number stops the search, rather than searching for code 0.
    auto numero = [](ui::Edit* e) -> QVariant {
        const QString texto = e->text().trimmed();
        // A blank counts as 0. For the category that means all, while for the entity it is
        // searched as code 0, since that filter has no such exception.
        if (texto.isEmpty()) return 0;
        const QVariant n = codigoDigitado(texto);
        if (n.isNull()) {
            ui::showMessage(QString("'%1' não é um número válido.").arg(texto), ui::MessageKind::Error);
            e->setFocus();
            throw ui::Abort();
        }
        return n;
    };
    // Both codes are checked before the query is closed, so a bad entry leaves the current list on
    // screen.
    const QVariant entidade = numero(EdtEntidade), categoria = numero(EdtCategora);
    Q_Documentos->close();
    Q_Documentos->paramByName("CODIGO_ENTIDADE").setValue(entidade);
    Q_Documentos->paramByName("CATEGORIA").setValue(categoria);
    Q_Documentos->paramByName("TIPO_DOCUMENTO").setValue(tipoDocumento());
    Q_Documentos->paramByName("DATA_INICIAL").setValue(DataInicial->date());
    // Both ends of the period count in full, because the query cuts the time from the issue date:
    // a document issued at 18:30 on the final day is included.
    Q_Documentos->paramByName("DATA_FINAL").setValue(DataFinal->date());
    Q_Documentos->paramByName("NOTA").setValue(vSeqeuncialNotaSaida);
    Q_Documentos->open();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::bConfirmarClick() {
    // Reopening the query resets the ticks, so rows marked in the now hidden list are not inserted
    // along with the typed key. It runs before the transaction starts, as a bad filter code aborts
    // it.
    if (rdbTerceiro->isChecked()) blocalizaClick();
    db::Database* base = db::defaultDatabase();
    // A transaction already open is joined and not nested, so the commit or rollback below covers
    // the work done in it before as well.
    if (!base->inTransaction()) base->startTransaction();
    // Links one document to the note. Callers give either the id of a known document or an access
    // key, and leave the other null.
    auto insere = [&](const QVariant& idNota, const QVariant& chave) {
        conexao().execute("BEGIN INSERT INTO KORVA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA,\n"
                          " ID_NOTA_FISCAL_REFERENCIADA, CHAVE_ACESSO) VALUES (KORVA_MAT.SQ_NOTA_SAIDA_DOCUMENTO.NEXTVAL, :NOTA,\n"
                          " :ID, :CHAVE); END;",
                          {{"NOTA", vSeqeuncialNotaSaida}, {"ID", idNota}, {"CHAVE", chave}});
    };
    // Does not return: it shows the warning, undoes the transaction and throws, so the checks that
    // use it need no return of their own.
    auto recusa = [&](const QString& texto) {
        ui::showMessage(texto, ui::MessageKind::Warning);
        if (base->inTransaction()) base->rollback();
        throw ui::Abort();
    };
    int inseridos = 0;
    try {
        for (Q_Documentos->first(); !Q_Documentos->eof(); Q_Documentos->next()) {
            if (Q_Documentos->fieldByName("SELECIONAR").asInteger() != 1) continue;
            insere(Q_Documentos->fieldByName("ID_NOTA_FISCAL").value(), QVariant());
            ++inseridos;
        }
        if (rdbTerceiro->isChecked()) {
            const QString chave = EdtChave->text().trimmed();
            // The checks go from the general to the specific, each with its own message: empty,
            // then length, then content. A key of 43 characters stops at the second and does not
            // reach the check digit.
            if (chave.isEmpty()) recusa("Informe uma chave de acesso para Confirmar a Inserção de Documentos Referenciados");
            if (chave.size() != 44) recusa("Chave de Acesso deve possuir 44 dígitos");
            // A key is stored only when it is one: 44 digits whose last is the check digit of the others.
            if (!fiscal::isValidAccessKey(chave))
                recusa("Chave de Acesso inválida: deve conter somente números e o dígito verificador deve conferir");
            insere(QVariant(), chave);
            ++inseridos;
        }
    } catch (const ui::Abort&) {
        // A refusal has already been shown and rolled back, so it passes on before the general
        // handler can report it again.
        throw;
    } catch (const std::exception& e) {
        // One failure undoes the whole confirmation: if the third of five inserts fails, the first
        // two are removed as well.
        if (base->inTransaction()) base->rollback();
        ui::showMessage(QString("Problemas ao Inserir Documentos Referenciados\n") + QString::fromUtf8(e.what()),
                        ui::MessageKind::Error);
        throw ui::Abort();
    }
    // Reached only for the listed documents, as the third-party path either inserts its key or
    // throws. The transaction is ended and the form stays open so that something can be ticked.
    if (inseridos == 0) {
        ui::showMessage("Selecione ao menos um documento para Confirmar a Inserção de Documentos Referenciados",
                        ui::MessageKind::Warning);
        if (base->inTransaction()) base->rollback();
        return;
    }
    // The links are committed before the form closes, so a failing commit leaves the form open
    // with the selection still there.
    if (base->inTransaction()) base->commit();
    closeForm();
}
