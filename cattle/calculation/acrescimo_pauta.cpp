/*
 * Lists the surcharges of one day and edits them through a window created anew for each insert,
 * change or delete. The editor holds no data of its own: its fields are bound to the list's
 * dataset, so it works on the row the grid stands on. The date field drives both sides, as it
 * filters the query each time it opens and dates the new records. The species description comes
 * from a join, is kept in step by the editor for display, and is left out of the insert and update
 * statements.
 */
#include "cattle/calculation/acrescimo_pauta.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"

TF_AcrescimoPauta::TF_AcrescimoPauta(QWidget* owner) : TF_EntryGrid5(owner, "F_AcrescimoPauta") {
    setCaption("Acréscimo Pauta Gado");
    B_Filtro->setVisible(false);
    B_Print->setVisible(false);
    auto* cabecalho = ui::addRow(Corpo);
    MovrenDateTimeEdit1 = ui::labelled(cabecalho, "Data", new ui::DateEdit(this, "MovrenDateTimeEdit1"));
    cabecalho->addStretch();
    // Clearing the date leaves the list as it was; a search runs only once the field holds a date.
    MovrenDateTimeEdit1->onChange = [this](QObject*) {
        if (!MovrenDateTimeEdit1->isEmpty()) B_LocalizaClick();
    };
    // The day is compared as text, so rows stored with a time of day are found too. The parameter
    // must keep the same layout: 5 March 2024 has to arrive as 05/03/2024.
    MainTable->setSql(
        "SELECT A.ID_ACRESCIMO_PAUTA, A.ID_ESPECIE_GADO, E.DESCRICAO, A.DATA, A.VALOR_ACRESCIMO\n"
        "  FROM KORVA_PEC.ACRESCIMO_PAUTA A LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = A.ID_ESPECIE_GADO\n"
        " WHERE TO_CHAR(A.DATA, 'DD/MM/YYYY') = :DATA\n/* Clausula ORDER BY */\nORDER BY A.ID_ACRESCIMO_PAUTA");
    MainTable->beforeOpen = [this](db::Query& q) {
        q.paramByName("DATA").setValue(MovrenDateTimeEdit1->date().toString("dd/MM/yyyy"));
    };
    // The key is drawn from the sequence as soon as the insert starts, so a cancelled record
    // leaves a gap in the numbers. The editor shows no date field, which is why the date is set
    // here, at midnight.
    MainTable->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_ACRESCIMO_PAUTA").setAsFloat(ProximoSequencial("KORVA_PEC.SQ_ACRESCIMO_PAUTA"));
        q.fieldByName("DATA").setValue(QDateTime(MovrenDateTimeEdit1->date(), QTime()));
    };
    UPD_MainTable->insertSQL.setText(
        "INSERT INTO KORVA_PEC.ACRESCIMO_PAUTA (ID_ACRESCIMO_PAUTA, ID_ESPECIE_GADO, DATA, VALOR_ACRESCIMO)\n"
        "VALUES (:ID_ACRESCIMO_PAUTA, :ID_ESPECIE_GADO, :DATA, :VALOR_ACRESCIMO)");
    UPD_MainTable->modifySQL.setText(
        "UPDATE KORVA_PEC.ACRESCIMO_PAUTA SET ID_ESPECIE_GADO = :ID_ESPECIE_GADO, DATA = :DATA,\n"
        " VALOR_ACRESCIMO = :VALOR_ACRESCIMO WHERE ID_ACRESCIMO_PAUTA = :OLD_ID_ACRESCIMO_PAUTA");
    UPD_MainTable->deleteSQL.setText("DELETE FROM KORVA_PEC.ACRESCIMO_PAUTA WHERE ID_ACRESCIMO_PAUTA = :OLD_ID_ACRESCIMO_PAUTA");
    Grid = new ui::DBGrid(this, "DBGrid1");
    Grid->setDataSource(DS_MainTable);
    Grid->addColumn("DATA", "Data", 90);
    Grid->addColumn("DESCRICAO", "Espécie", 200);
    Grid->addColumn("VALOR_ACRESCIMO", "Valor Acréscimo", 110);
    Grid->setReadOnly(true);
    Grid->onDblClick = [this](QObject*) { B_AlteraClick(); };
    Corpo->addWidget(Grid, 1);
    finishCreate();
}

TF_AcrescimoPauta::~TF_AcrescimoPauta() {
    runDestroy();
    // The grid lets go of the data source before the base class destructors run.
    Grid->setDataSource(nullptr);
}

void TF_AcrescimoPauta::FormShow() {
    TF_EntryGrid5::FormShow();
    // The date must be set before the search, because opening the query reads it. It is the
    // server's day, not the workstation's.
    MovrenDateTimeEdit1->setDate(DataHoraServidor().date());
    B_LocalizaClick();
}

void TF_AcrescimoPauta::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    // Closing first makes the open run again with the date now in the field.
    MainTable->close();
    MainTable->open();
}

void TF_AcrescimoPauta::MainTableAfterOpen() {
    TF_EntryGrid5::MainTableAfterOpen();
    if (db::Field* f = MainTable->findField("VALOR_ACRESCIMO")) f->setDisplayFormat("##,###,##0.00");
    if (db::Field* f = MainTable->findField("DATA")) f->setDisplayFormat("dd/mm/yyyy");
}

void TF_AcrescimoPauta::B_NovoClick() {
    // The editor is a local object and is destroyed when this method returns, so nothing may keep
    // a pointer to it.
    TF_AcrescimoPautaDetalhe editor(this);
    editor.NovoRegistro(*MainTable);
}

void TF_AcrescimoPauta::B_AlteraClick() {
    if (MainTable->isEmpty()) return;
    TF_AcrescimoPautaDetalhe editor(this);
    editor.AlteraRegistro(*MainTable);
}

void TF_AcrescimoPauta::B_ExcluiClick() {
    if (MainTable->isEmpty()) return;
    TF_AcrescimoPautaDetalhe editor(this);
    int retorno = 0;
    editor.ExcluiRegistro(*MainTable, true, retorno);
}

// The list must outlive the editor, which keeps a pointer to it and binds its fields to the list's
// data source.
TF_AcrescimoPautaDetalhe::TF_AcrescimoPautaDetalhe(TF_AcrescimoPauta* lista)
    : TF_DetailGrid5(lista, "F_AcrescimoPautaDetalhe"), lista_(lista) {
    setCaption("Detalhes Acréscimo Pauta");
    auto* l1 = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(l1, "Espécie", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(lista->DS_MainTable, "ID_ESPECIE_GADO");
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "...", "Pesquisa Espécie");
    l1->addWidget(SpeedButton1);
    LabelDescricao = new ui::Label(this, "LabelDescricao");
    l1->addWidget(LabelDescricao, 1);
    auto* l2 = ui::addRow(Corpo);
    DBEdit3 = ui::labelled(l2, "Valor Acréscimo", new ui::DBEdit(this, "DBEdit3"));
    DBEdit3->bind(lista->DS_MainTable, "VALOR_ACRESCIMO");
    l2->addStretch();
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    // F3 does the same as the search button; zeroing the key marks it as handled.
    DBEdit1->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        SpeedButton1->click();
    };
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    finishCreate();
}

void TF_AcrescimoPautaDetalhe::SpeedButton1Click() {
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open("SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_PEC.ESPECIE_GADO", 1, 2, 3,
                                pgWordSearch);
    // A search closed without a choice leaves the record untouched.
    if (v.isNull() || !v.isValid()) return;
    db::Query& q = *lista_->MainTable;
    // A row only being browsed must enter edit state before its field is written. The exit handler
    // is then called by hand, since setting the field from code does not leave the edit box.
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("ID_ESPECIE_GADO").setValue(v);
    DBEdit1Exit();
}

void TF_AcrescimoPautaDetalhe::DBEdit1Exit() {
    db::Query& q = *lista_->MainTable;
    // An unknown species is accepted with an empty description.
    const QString descricao =
        BuscaValor("KORVA_PEC.ESPECIE_GADO", "DESCRICAO", "ID_ESPECIE_GADO", "", q.fieldByName("ID_ESPECIE_GADO").value()).toString();
    LabelDescricao->setText(descricao);
    // While browsing only the label changes, so merely passing through the field does not start an
    // edit.
    if (q.state() != db::DataSetState::Browse) q.fieldByName("DESCRICAO").setValue(descricao);
}
