/*
 * Edits one row that ties a bank's statement text to a credit and a debit history code, and
 * supplies the handlers that fill and check such rows. The controls are bound to the data source
 * handed to the constructor, so edits land on the caller's dataset. Leaving a code field and
 * picking from the search window both end in the same check, which writes the description shown
 * beside the code. The credit and debit sides share that logic through a flag that selects the
 * fields and the movement type. InstalaEventosHistConcBanco works on the query itself, independent
 * of the form.
 */
#include "finance/modalities/banco_detalhe_extrato_bancario.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

// The form keeps ds as a plain pointer and reads its dataset again in each handler, so the data
// source must stay alive as long as the form does.
TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(QWidget* owner, db::DataSource* ds)
    : TF_DetailGrid2(owner, "F_Banco_Detalhe_Extrato_Bancario"), ds_(ds) {
    setCaption(QString::fromUtf8("Banco Extrato Bancário"));
    rgFormaBusca = new ui::DBRadioGroup(this, "rgFormaBusca", "Forma Busca");
    rgFormaBusca->setItems({"Texto Exato", "Texto Iniciado Por"});
    // Values pair with items by position: "Texto Exato" stores 0 and "Texto Iniciado Por" stores
    // 1. New rows start with 0, so reordering one list alone would change what stored rows mean.
    rgFormaBusca->setValues({"0", "1"});
    rgFormaBusca->bind(ds, "FORMA_BUSCA_HIST_BANCARIO");
    Corpo->addWidget(rgFormaBusca);
    auto* l = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(l, QString::fromUtf8("Descrição"), new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->setCharCase(ui::CharCase::Upper);
    DBEdit1->bind(ds, "HISTORICO_CORRESPONDENTE");
    l = ui::addRow(Corpo);
    DBEdit2 =
        ui::labelled(l, QString::fromUtf8("Histórico Bancário Crédito"), new ui::DBEdit(this, "DBEdit2"));
    DBEdit2->bind(ds, "CODIGO_HISTORICO_BANCARIO");
    b_banco = new ui::SpeedButton(this, "b_banco", "...");
    l->addWidget(b_banco);
    auto* cre = new ui::DBText(this, "DBTextCredito");
    cre->bind(ds, "DESC_HIST_CRE");
    l->addWidget(cre, 1);
    l = ui::addRow(Corpo);
    DBEdit3 =
        ui::labelled(l, QString::fromUtf8("Histórico Bancário Débito"), new ui::DBEdit(this, "DBEdit3"));
    DBEdit3->bind(ds, "CODIGO_HISTORICO_BANCARIO_DEB");
    b_bancoDeb = new ui::SpeedButton(this, "b_bancoDeb", "...");
    l->addWidget(b_bancoDeb);
    auto* deb = new ui::DBText(this, "DBTextDebito");
    deb->bind(ds, "DESC_HIST_DEB");
    l->addWidget(deb, 1);
    ckAtualizaExtrato = new ui::DBCheckBox(this, "ckAtualizaExtrato", "Atualiza Extrato");
    ckAtualizaExtrato->valueChecked = "1";
    ckAtualizaExtrato->valueUnchecked = "0";
    ckAtualizaExtrato->bind(ds, "ATUALIZA_EXTRATO");
    Corpo->addWidget(ckAtualizaExtrato);
    DBEdit2->onExit = [this](QObject*) { HistoricoExit(true); };
    DBEdit3->onExit = [this](QObject*) { HistoricoExit(false); };
    b_banco->onClick = [this](QObject*) { PesquisaHistorico(true); };
    b_bancoDeb->onClick = [this](QObject*) { PesquisaHistorico(false); };
    // F3 goes through the button's click, so keyboard and mouse share one search path.
    DBEdit2->onKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) b_banco->click();
    };
    DBEdit3->onKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) b_bancoDeb->click();
    };
    FirstTabField = DBEdit1;
    finishCreate();
}

void TF_Banco_Detalhe_Extrato_Bancario::FormShow() {
    TF_DetailGrid2::FormShow();
    if (DBEdit1->isEnabled()) DBEdit1->setFocus();
}

void TF_Banco_Detalhe_Extrato_Bancario::B_NovoClick() {
    TF_DetailGrid2::B_NovoClick();
    DBEdit1->setFocus();
}

// Checks the code in two steps so that the user learns which rule failed: first that the history
// exists, then that its movement species has the right type. The description is written only after
// both pass. A failure puts the focus back on the field and aborts the handler.
void TF_Banco_Detalhe_Extrato_Bancario::HistoricoExit(bool credito) {
    db::Query& q = *ds_->dataSet();
    ui::DBEdit* edit = credito ? DBEdit2 : DBEdit3;
    const char* codigo = credito ? "CODIGO_HISTORICO_BANCARIO" : "CODIGO_HISTORICO_BANCARIO_DEB";
    const char* descricao = credito ? "DESC_HIST_CRE" : "DESC_HIST_DEB";
    // An empty or blank code is accepted, as a row may leave one side unmapped; the old
    // description is cleared so that it doesn't linger beside an empty code.
    if (q.fieldByName(codigo).asString().trimmed().isEmpty()) {
        q.fieldByName(descricao).clear();
        return;
    }
    const QVariant nome = BuscaValor("KORVA_FIN.HISTORICO_BANCARIO", "DESCRICAO", "CODIGO_HISTORICO_BANCARIO",
                                     {}, q.fieldByName(codigo).value());
    if (nome.isNull()) {
        ui::showMessage(QString::fromUtf8("Histórico Bancário Inexistente."), ui::MessageKind::Information);
        edit->setFocus();
        ui::silentAbort();
    }
    // The type lives on the movement species, not on the history, hence the join. With credito
    // true, a history whose species has TIPO 'D' gives no row and is refused.
    db::Query tipo;
    tipo.setSql(
        "SELECT /*PRG #3467*/ H.DESCRICAO FROM KORVA_FIN.HISTORICO_BANCARIO H, KORVA_FIN.ESPECIE_MOVIMENTO "
        "E\n"
        " WHERE E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO AND H.CODIGO_HISTORICO_BANCARIO = "
        ":CODIGO\n"
        "   AND E.TIPO = :TIPO");
    tipo.paramByName("CODIGO").setValue(q.fieldByName(codigo).value());
    tipo.paramByName("TIPO").setValue(credito ? "C" : "D");
    tipo.open();
    if (tipo.isEmpty()) {
        ui::showMessage(credito ? QString::fromUtf8("Histórico Bancário não é do tipo 'Crédito'.")
                                : QString::fromUtf8("Histórico Bancário não é do tipo 'Débito'."),
                        ui::MessageKind::Information);
        edit->setFocus();
        ui::silentAbort();
    }
    q.fieldByName(descricao).setValue(nome);
}

// Offers only histories of the wanted type, then runs the chosen code through HistoricoExit.
void TF_Banco_Detalhe_Extrato_Bancario::PesquisaHistorico(bool credito) {
    ui::DBEdit* edit = credito ? DBEdit2 : DBEdit3;
    edit->setFocus();
    F_PesquisaGlobal->Query->close();
    F_PesquisaGlobal->Query->setSql(
        "SELECT /*PRG #3467*/ H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\"\n"
        "  FROM KORVA_FIN.HISTORICO_BANCARIO H, KORVA_FIN.ESPECIE_MOVIMENTO E\n"
        " WHERE E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO AND E.TIPO = :TIPO AND "
        "UPPER(H.DESCRICAO) LIKE :WORDSEARCH");
    F_PesquisaGlobal->Query->paramByName("TIPO").setValue(credito ? "C" : "D");
    // Column 2 of the select is the code, the value stored in the row; changing the column order
    // means changing this number too.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // A null result means nothing was chosen, and the row stays as it was.
    if (v.isNull()) return;
    db::Query& q = *ds_->dataSet();
    q.fieldByName(credito ? "CODIGO_HISTORICO_BANCARIO" : "CODIGO_HISTORICO_BANCARIO_DEB").setValue(v);
    // Setting the field from code doesn't count as leaving the edit, so the check is called here
    // to fill in the description.
    HistoricoExit(credito);
}

// Takes over the query's afterInsert and beforePost handlers, replacing any set earlier.
// codigoBanco is a function rather than a number: it is called at each insert, so a new row gets
// the bank current at that moment.
void InstalaEventosHistConcBanco(db::Query& q, const std::function<double()>& codigoBanco) {
    q.afterInsert = [codigoBanco](db::Query& h) {
        h.fieldByName("ID_HISTOR_CONCILIACAO_EXTRATO")
            .setValue(ProximoSequencial("KORVA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO"));
        h.fieldByName("CODIGO_BANCO").setValue(codigoBanco());
        h.fieldByName("FORMA_BUSCA_HIST_BANCARIO").setValue(0);
        h.fieldByName("ATUALIZA_EXTRATO").setValue(1);
    };
    // The description is trimmed before the test, so one made only of spaces is refused as well.
    q.beforePost = [](db::Query& h) {
        if (h.fieldByName("HISTORICO_CORRESPONDENTE").asString().trimmed().isEmpty()) {
            ui::showMessage(QString::fromUtf8("Campo descrição precisa ser preenchido."),
                            ui::MessageKind::Information);
            ui::silentAbort();
        }
    };
}
