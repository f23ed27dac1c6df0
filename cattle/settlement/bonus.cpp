#include "cattle/settlement/bonus.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "cattle/settlement/faturamento_entrada.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_Bonus* F_Bonus = nullptr;

namespace {

void exigeJustificativa(db::Query& q) {
    if (!q.fieldByName("JUSTIFICATIVA").isNull()) return;
    ui::showMessage("É necessário informar a justificativa! ", ui::MessageKind::Error);
    ui::silentAbort();
}

}  // namespace

// --- List --------------------------------------------------------------------------------------------------

TF_Bonus::TF_Bonus(QWidget* owner) : TF_EntryGrid5(owner, "F_Bonus") {
    setCaption("Bônus");
    B_Localiza->setVisible(false);
    B_Print->setVisible(false);
    auto* cabecalho = ui::addRow(Corpo);
    DBLookupComboBox1 = ui::labelled(cabecalho, "Empresa", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    Q_Empresa = new db::Query(db::defaultDatabase());
    Q_Empresa->objectName = "Q_Empresa";
    Q_Empresa->setSql("SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, 'FM09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL, "
                      "E.UF FROM KORVA_FIS.EMPRESA E WHERE EXISTS (SELECT 1 FROM KORVA.PERMISSAO_EMPRESA PE WHERE "
                      "PE.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND PE.USUARIO = USER AND PE.PERMISSAO = 1) ORDER BY 2");
    registerDataSet(Q_Empresa);
    DS_Empresa = new db::DataSource(Q_Empresa);
    DBLookupComboBox1->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    Grid = new ui::DBGrid(this, "DBGrid1");
    Grid->setDataSource(DS_MainTable);
    Grid->addColumn("ID_ORDEM_COMPRA_GADO", "Ordem Compra", 100);
    Grid->addColumn("BONUS_FIDELIDADE", "Bônus Fidelidade", 120);
    Grid->setReadOnly(true);
    Grid->onDblClick = [this](QObject*) { B_AlteraClick(); };
    Corpo->addWidget(Grid, 1);
    MainTable->setSql("SELECT B.* FROM KORVA_PEC.BONUS_PECUARISTA B, KORVA_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = "
                      "B.ID_ORDEM_COMPRA_GADO AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA AND B.ID_ORDEM_COMPRA_GADO = "
                      "DECODE(:ID_ORDEM_COMPRA_GADO, 0, B.ID_ORDEM_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO)\n/* Clausula ORDER BY */\n"
                      "ORDER BY B.ID_BONUS_PECUARISTA");
    MainTable->beforeOpen = [this](db::Query& q) {
        q.paramByName("CODIGO_EMPRESA").setValue(DBLookupComboBox1->keyValue());
        q.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
    };
    UPD_MainTable->insertSQL.setText("INSERT INTO KORVA_PEC.BONUS_PECUARISTA (ID_BONUS_PECUARISTA, ID_ORDEM_COMPRA_GADO, "
                                     "BONUS_FIDELIDADE, JUSTIFICATIVA) VALUES (:ID_BONUS_PECUARISTA, :ID_ORDEM_COMPRA_GADO, "
                                     ":BONUS_FIDELIDADE, :JUSTIFICATIVA)");
    UPD_MainTable->modifySQL.setText("UPDATE KORVA_PEC.BONUS_PECUARISTA SET BONUS_FIDELIDADE = :BONUS_FIDELIDADE, JUSTIFICATIVA = "
                                     ":JUSTIFICATIVA WHERE ID_BONUS_PECUARISTA = :OLD_ID_BONUS_PECUARISTA");
    UPD_MainTable->deleteSQL.setText("DELETE FROM KORVA_PEC.BONUS_PECUARISTA WHERE ID_BONUS_PECUARISTA = :OLD_ID_BONUS_PECUARISTA");
    MainTable->afterInsert = [this](db::Query& q) { MainTableAfterInsert(q); };
    MainTable->beforePost = [this](db::Query& q) { MainTableBeforePost(q); };
    F_Bonus = this;
    finishCreate();
}

TF_Bonus::~TF_Bonus() {
    runDestroy();
    Grid->setDataSource(nullptr);
    delete DS_Empresa;
    delete Q_Empresa;
    if (F_Bonus == this) F_Bonus = nullptr;
}

void TF_Bonus::FormCreate() {
    TF_EntryGrid5::FormCreate();
    F_BonusDetalhe = new TF_BonusDetalhe(this);
}

void TF_Bonus::FormDestroy() {
    TF_EntryGrid5::FormDestroy();
    delete F_BonusDetalhe;
    F_BonusDetalhe = nullptr;
}

void TF_Bonus::FormShow() {
    ordem = F_FaturamentoEntrada ? F_FaturamentoEntrada->ordemAtual() : 0;
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->reloadList();
    DBLookupComboBox1->setKeyValue(EmpresaAtual());
    TF_EntryGrid5::FormShow();
    MainTable->close();
    MainTable->open();
}

void TF_Bonus::MainTableAfterOpen() {
    TF_EntryGrid5::MainTableAfterOpen();
    if (db::Field* f = MainTable->findField("BONUS_FIDELIDADE")) f->setDisplayFormat("##,###,##0.00");
}

void TF_Bonus::B_NovoClick() { F_BonusDetalhe->NovoRegistro(*MainTable); }

void TF_Bonus::B_AlteraClick() {
    if (!MainTable->isEmpty()) F_BonusDetalhe->AlteraRegistro(*MainTable);
}

void TF_Bonus::B_ExcluiClick() {
    if (MainTable->isEmpty()) return;
    int retorno = 0;
    F_BonusDetalhe->ExcluiRegistro(*MainTable, true, retorno);
}

void TF_Bonus::MainTableAfterInsert(db::Query& q) {
    q.fieldByName("ID_BONUS_PECUARISTA").setAsFloat(ProximoSequencial("KORVA_PEC.SQ_BONUS_PECUARISTA"));
    q.fieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
}

void TF_Bonus::MainTableBeforePost(db::Query& q) { exigeJustificativa(q); }

// --- Editor ------------------------------------------------------------------------------------------------

TF_BonusDetalhe::TF_BonusDetalhe(TF_Bonus* lista) : TF_DetailGrid5(lista, "F_BonusDetalhe"), lista_(lista) {
    setCaption("Detalhes Bônus");
    db::DataSource* ds = lista->DS_MainTable;
    auto* l1 = ui::addRow(Corpo);
    DBEdit2 = ui::labelled(l1, "Ordem de Compra", new ui::DBEdit(this, "DBEdit2"));
    DBEdit2->bind(ds, "ID_ORDEM_COMPRA_GADO");
    DBEdit2->setReadOnly(true);
    DBEdit1 = ui::labelled(l1, "Bônus Fidelidade", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(ds, "BONUS_FIDELIDADE");
    DBMemo1 = new ui::DBMemo(this, "DBMemo1");
    DBMemo1->bind(ds, "JUSTIFICATIVA");
    Corpo->addWidget(new ui::Label(this, "LabelJustificativa", "Justificativa"));
    Corpo->addWidget(DBMemo1);
    auto* botoes = ui::addRow(Corpo);
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "+", "Inclui Item na Oferta");
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "-", "Exclui Item da Oferta");
    botoes->addWidget(new ui::Label(this, "LabelBonusLote", "Bônus Lote"));
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(SpeedButton2);
    botoes->addStretch();
    Q_BonusLote = new db::Query(db::defaultDatabase());
    Q_BonusLote->objectName = "Q_BonusLote";
    Q_BonusLote->setSql("SELECT B.ID_BONUS_PECUARISTA_LOTE, B.ID_BONUS_PECUARISTA, B.ID_LOTE_ABATE, B.BONUS_PESO, B.BONUS_ACABAMENTO, "
                        "B.BONUS_IDADE, B.BONUS_UE, B.BONUS_PESO_OLD, B.BONUS_ACABAMENTO_OLD, B.BONUS_IDADE_OLD, B.BONUS_UE_OLD, "
                        "B.USUARIO_ALTERACAO, B.DATA_ALTERACAO, B.JUSTIFICATIVA, L.NUMERO_LOTE FROM KORVA_PEC.BONUS_PECUARISTA_LOTE B "
                        "INNER JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = B.ID_LOTE_ABATE WHERE B.ID_BONUS_PECUARISTA = "
                        ":ID_BONUS_PECUARISTA ORDER BY B.ID_BONUS_PECUARISTA_LOTE");
    registerDataSet(Q_BonusLote);
    Upd_BonusLote = new db::UpdateSql(db::defaultDatabase());
    Upd_BonusLote->insertSQL.setText(
        "INSERT INTO KORVA_PEC.BONUS_PECUARISTA_LOTE (ID_BONUS_PECUARISTA_LOTE, ID_BONUS_PECUARISTA, ID_LOTE_ABATE, BONUS_PESO, "
        "BONUS_ACABAMENTO, BONUS_IDADE, BONUS_UE, JUSTIFICATIVA) VALUES (:ID_BONUS_PECUARISTA_LOTE, :ID_BONUS_PECUARISTA, "
        ":ID_LOTE_ABATE, :BONUS_PESO, :BONUS_ACABAMENTO, :BONUS_IDADE, :BONUS_UE, :JUSTIFICATIVA)");
    Upd_BonusLote->modifySQL.setText(
        "UPDATE KORVA_PEC.BONUS_PECUARISTA_LOTE SET ID_LOTE_ABATE = :ID_LOTE_ABATE, BONUS_PESO = :BONUS_PESO, BONUS_ACABAMENTO = "
        ":BONUS_ACABAMENTO, BONUS_IDADE = :BONUS_IDADE, BONUS_UE = :BONUS_UE, JUSTIFICATIVA = :JUSTIFICATIVA WHERE "
        "ID_BONUS_PECUARISTA_LOTE = :OLD_ID_BONUS_PECUARISTA_LOTE");
    Upd_BonusLote->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.BONUS_PECUARISTA_LOTE WHERE ID_BONUS_PECUARISTA_LOTE = :OLD_ID_BONUS_PECUARISTA_LOTE");
    Q_BonusLote->cachedUpdates = true;
    Q_BonusLote->updateObject = Upd_BonusLote;
    Q_BonusLote->afterOpen = [](db::Query& q) {
        for (const char* c : {"BONUS_PESO", "BONUS_IDADE", "BONUS_UE"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("##,###,##0.00");
    };
    Q_BonusLote->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_BONUS_PECUARISTA_LOTE").setAsFloat(ProximoSequencial("KORVA_PEC.SQ_BONUS_PECUARISTA_LOTE"));
        q.fieldByName("ID_BONUS_PECUARISTA").setValue(lista_->MainTable->fieldByName("ID_BONUS_PECUARISTA").value());
    };
    Q_BonusLote->beforePost = [this](db::Query& q) { Q_BonusLoteBeforePost(q); };
    // Each lot row reaches its table as soon as it is posted or deleted.
    auto grava = [](db::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
    };
    Q_BonusLote->afterPost = grava;
    Q_BonusLote->afterDelete = grava;
    DS_BonusLote = new db::DataSource(Q_BonusLote);
    cxGrid1 = new ui::DBGrid(this, "cxGrid1");
    cxGrid1->setDataSource(DS_BonusLote);
    cxGrid1->addColumn("NUMERO_LOTE", "Lote", 80);
    cxGrid1->addColumn("BONUS_ACABAMENTO", "Bônus Acabamento", 125);
    cxGrid1->addColumn("BONUS_PESO", "Bônus Peso", 100);
    cxGrid1->addColumn("BONUS_IDADE", "Bônus Idade", 100);
    cxGrid1->addColumn("BONUS_UE", "Bônus U.E.", 100);
    cxGrid1->addColumn("JUSTIFICATIVA", "Justificativa", 300);
    cxGrid1->onEnter = [this](QObject*) { cxGrid1Enter(); };
    // The lot of a row is chosen with the look-up button of its "Lote" cell.
    const int colunaLote = cxGrid1->columnOfField("NUMERO_LOTE");
    cxGrid1->setColumnButton(colunaLote, ui::DBGrid::CellButton::Ellipsis);
    cxGrid1->onColumnButtonClick = [this, colunaLote](ui::DBGrid&, int coluna) {
        if (coluna == colunaLote) escolheLote();
    };
    Corpo->addWidget(cxGrid1, 1);
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    onCloseQuery = [this](ui::Form&, bool& canClose) { FormCloseQuery(canClose); };
    finishCreate();
}

void TF_BonusDetalhe::FormCloseQuery(bool& canClose) {
    db::Query& q = *Q_BonusLote;
    if (q.active() && (q.state() == db::DataSetState::Edit || q.state() == db::DataSetState::Insert)) {
        // A row only put into edit by entering the grid has nothing to write.
        if (q.state() == db::DataSetState::Edit && !RegistroAlterado(&q)) q.cancel();
        else if (!ui::guard(cxGrid1, [&] { q.post(); })) {
            canClose = false;
            return;
        }
    }
    DBEdit1->setFocus();
    TF_DetailGrid5::FormCloseQuery(canClose);
}

TF_BonusDetalhe::~TF_BonusDetalhe() {
    runDestroy();
    cxGrid1->setDataSource(nullptr);
    delete DS_BonusLote;
    delete Upd_BonusLote;
    delete Q_BonusLote;
}

void TF_BonusDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    Q_BonusLote->close();
    Q_BonusLote->paramByName("ID_BONUS_PECUARISTA").setValue(lista_->MainTable->fieldByName("ID_BONUS_PECUARISTA").value());
    Q_BonusLote->open();
}

// Lot rows hang on their bonus row: a changed (or new) bonus row is saved first, so its lot rows always
// find it in the database.
void TF_BonusDetalhe::gravaBonusAlterado() {
    if (!MainTable) return;
    if (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert) {
        Grava();
        MainTable->edit();
    }
}

void TF_BonusDetalhe::cxGrid1Enter() {
    gravaBonusAlterado();
    if (!Q_BonusLote->isEmpty() && Q_BonusLote->state() == db::DataSetState::Browse) Q_BonusLote->edit();
}

void TF_BonusDetalhe::SpeedButton1Click() {
    gravaBonusAlterado();
    Q_BonusLote->append();
}

void TF_BonusDetalhe::SpeedButton2Click() {
    if (Q_BonusLote->isEmpty()) return;
    if (ui::ask("Deseja excluir registro?", ui::Buttons::YesNo) != ui::mrYes) return;
    Q_BonusLote->deleteRecord();
}

void TF_BonusDetalhe::escolheLote() {
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open(QString("select l.id_lote_abate \"Número\", l.id_ordem_compra_gado \"Ordem Compra\", l.numero_lote "
                                        "\"Lote\", l.sequencia \"Sequencia\" from korva_pec.lote_abate l where "
                                        "l.id_ordem_compra_gado = %1")
                                    .arg(qint64(lista_->ordem)),
                                1, 2, 3, pgWordSearch);
    if (v.isNull() || !v.isValid()) return;
    if (Q_BonusLote->state() == db::DataSetState::Browse) Q_BonusLote->edit();
    Q_BonusLote->fieldByName("ID_LOTE_ABATE").setValue(v);
    // The cell shows the chosen lot's number.
    Q_BonusLote->fieldByName("NUMERO_LOTE")
        .setValue(db::defaultDatabase()->connection().scalar(
            "SELECT NUMERO_LOTE FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", v}}));
}

void TF_BonusDetalhe::Q_BonusLoteBeforePost(db::Query& q) {
    if (q.state() == db::DataSetState::Edit) exigeJustificativa(q);
}
