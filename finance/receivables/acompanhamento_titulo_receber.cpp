/*
 * Holds two dialogs that work on data owned by their caller. The first edits the current record of
 * MainTable: on each showing, liga binds the controls to that table, and the two check boxes are
 * then set from the fields that already hold a value. From there each box enables or disables its
 * own control. The second shows the observation of the caller's current instruction as read-only
 * text.
 */
#include "finance/receivables/acompanhamento_titulo_receber.h"

#include <QVBoxLayout>

#include "framework/form5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(QWidget* owner)
    : TF_DetailGrid5(owner, "F_Acompanhamento_Titulo_Receber") {
    setCaption("Acompanhamento de Cobrança");
    Q_Situacao = new db::Query();
    Q_Situacao->objectName = "Q_Situacao";
    Q_Situacao->setSql("SELECT ID_SITUACAO_COBRANCA, DESCRICAO FROM KORVA_FIN.SITUACAO_COBRANCA ORDER BY DESCRICAO");
    DS_Situacao = new db::DataSource(Q_Situacao);
    Corpo->addWidget(new QLabel("Comentários"));
    DBRichEdit1 = new ui::DBMemo(this, "DBRichEdit1");
    Corpo->addWidget(DBRichEdit1, 1);
    auto* l1 = ui::addRow(Corpo);
    cbProxAcompanhamento = new ui::CheckBox(this, "cbProxAcompanhamento", "Próximo Acompanhamento em");
    l1->addWidget(cbProxAcompanhamento);
    DBEDATA_PROX_OCORRENCIA = new ui::DBDateEdit(this, "DBEDATA_PROX_OCORRENCIA");
    l1->addWidget(DBEDATA_PROX_OCORRENCIA);
    auto* l2 = ui::addRow(Corpo);
    chkModificarSituacaoCobranca = new ui::CheckBox(this, "chkModificarSituacaoCobranca", "Modificar Situação Cobrança");
    l2->addWidget(chkModificarSituacaoCobranca);
    dblcbSituacaoCobranca = new ui::DBLookupComboBox(this, "dblcbSituacaoCobranca");
    // The combo has two links: this one supplies the list of situations, while the bind in liga
    // names the field of the edited record that receives the chosen ID.
    dblcbSituacaoCobranca->setListSource(DS_Situacao, "ID_SITUACAO_COBRANCA", "DESCRICAO");
    l2->addWidget(dblcbSituacaoCobranca, 1);
    cbProxAcompanhamento->onClick = [this](QObject*) { cbProxAcompanhamentoClick(); };
    chkModificarSituacaoCobranca->onClick = [this](QObject*) { chkModificarSituacaoCobrancaClick(); };
    onShow = [this](ui::Form&) { FormShow(); };
    FirstTabField = DBRichEdit1;
    finishCreate();
}

// The query and both data sources are created without an owner, so they are deleted here, each
// source before the query it reads. MainTable is only borrowed and is left alone.
TF_Acompanhamento_Titulo_Receber::~TF_Acompanhamento_Titulo_Receber() {
    runDestroy();
    delete ds_;
    delete DS_Situacao;
    delete Q_Situacao;
}

// The controls follow the comment list the editor hands over.
void TF_Acompanhamento_Titulo_Receber::liga() {
    // Showing the dialog again with the same table keeps the existing bindings. With another table
    // the source is replaced, and the three bind calls must follow because the controls still
    // refer to the old one. Without a table nothing is bound.
    if (!MainTable || (ds_ && ds_->dataSet() == MainTable)) return;
    delete ds_;
    ds_ = new db::DataSource(MainTable);
    DBRichEdit1->bind(ds_, "COMENTARIO");
    DBEDATA_PROX_OCORRENCIA->bind(ds_, "DATA_PROX_OCORRENCIA");
    dblcbSituacaoCobranca->bind(ds_, "ID_SITUACAO_COBRANCA");
}

void TF_Acompanhamento_Titulo_Receber::FormShow() {
    liga();
    TF_DetailGrid5::FormShow();
    // Both flags are read from the record before any box is touched, so the state of the controls
    // comes from the stored values. Without a table both are false.
    const bool data = MainTable && !MainTable->fieldByName("DATA_PROX_OCORRENCIA").isNull();
    const bool situacao = MainTable && !MainTable->fieldByName("ID_SITUACAO_COBRANCA").isNull();
    cbProxAcompanhamento->setChecked(data);
    chkModificarSituacaoCobranca->setChecked(situacao);
    Q_Situacao->close();
    Q_Situacao->open();
    // The list is reloaded only after the query has been reopened, since its rows come from there.
    dblcbSituacaoCobranca->reloadList();
    cbProxAcompanhamentoClick();
    DBEDATA_PROX_OCORRENCIA->setEnabled(data);
    // These two lines repeat the visual part of chkModificarSituacaoCobrancaClick instead of
    // calling it. With the box unchecked, that handler would also put a browsing record into edit
    // mode just because the dialog was shown.
    dblcbSituacaoCobranca->setEnabled(situacao);
    ui::setColor(dblcbSituacaoCobranca, ui::stringToColor(situacao ? "clWindow" : "clBtnFace"));
}

// Changes only the date control's state and colour; the record is not touched.
void TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick() {
    const bool on = cbProxAcompanhamento->isChecked();
    DBEDATA_PROX_OCORRENCIA->setEnabled(on);
    ui::setColor(DBEDATA_PROX_OCORRENCIA, ui::stringToColor(on ? "clWindow" : "clBtnFace"));
}

void TF_Acompanhamento_Titulo_Receber::chkModificarSituacaoCobrancaClick() {
    const bool on = chkModificarSituacaoCobranca->isChecked();
    dblcbSituacaoCobranca->setEnabled(on);
    ui::setColor(dblcbSituacaoCobranca, ui::stringToColor(on ? "clWindow" : "clBtnFace"));
    // Unchecking drops the situation from the record, which is first moved from browse to edit
    // mode if needed. A record already being inserted or edited keeps its state. Checking the box
    // writes nothing until a situation is picked.
    if (!on && MainTable) {
        if (MainTable->state() == db::DataSetState::Browse) MainTable->edit();
        MainTable->fieldByName("ID_SITUACAO_COBRANCA").clear();
    }
}

// The data source must not be null, as it is dereferenced below, though it may have no data set;
// the length then counts as 0.
TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* owner,
                                                                                         db::DataSource* instrucoes)
    : TFilter(owner, "F_Titulo_Receber_Novo_Observacao_Instrucao") {
    setCaption("Observação Instrução");
    DBMemo1 = new ui::DBMemo(this, "DBMemo1");
    DBMemo1->setMaxLength(1024);
    DBMemo1->bind(instrucoes, "OBSERVACAO");
    DBMemo1->setReadOnly(true);
    Corpo->addWidget(DBMemo1, 1);
    B_Cancela->setVisible(false);
    B_OK->setCaption("&Sair");
    // Up to 500 characters fit without a scroll bar.
    const int tamanho = instrucoes->dataSet() ? int(instrucoes->dataSet()->fieldByName("OBSERVACAO").asString().size()) : 0;
    // The length is measured once, while the dialog is built: 500 characters give no scroll bar,
    // 501 give a permanent one.
    DBMemo1->setVerticalScrollBarPolicy(tamanho <= 500 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    finishCreate();
}
