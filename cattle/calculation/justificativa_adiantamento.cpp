/*
 * Takes a typed text, writes it for the settlement id given at construction through
 * calculo::gravaJustificativaAdiantamento, and tells the opener the outcome through
 * gravouJustificativa and the modal result.
 */
#include "cattle/calculation/justificativa_adiantamento.h"

#include <QVBoxLayout>

#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/servicos_acerto_detalhe.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

TF_ItemFaturamentoDetalheJustificativaAdiantamento::TF_ItemFaturamentoDetalheJustificativaAdiantamento(QWidget* owner,
                                                                                                   double idAcerto)
    : TF_Single_Form5(owner, "F_ItemFaturamentoDetalheJustificativaAdiantamento"), idAcerto_(idAcerto) {
    setCaption("Justificativa Adiantamento Acerto");
    b_Confirmar = ToolBar1->adicionaBotao("b_Confirmar", "C&onfirmar", "Confirma gravação da justificativa");
    b_Confirmar->onClick = [this](QObject*) { b_ConfirmarClick(); };
    B_Sair->setCaption("&Cancelar");
    edtJustificativa = new ui::Memo(this, "edtJustificativa");
    edtJustificativa->setMaxLength(400);
    corpo->addWidget(edtJustificativa, 1);
    finishCreate();
}

// Each showing starts with empty text and the flag down, so a justification confirmed in an
// earlier showing of the same window does not count for this one.
void TF_ItemFaturamentoDetalheJustificativaAdiantamento::FormShow() {
    TF_Single_Form5::FormShow();
    edtJustificativa->clear();
    gravouJustificativa = false;
}

void TF_ItemFaturamentoDetalheJustificativaAdiantamento::b_ConfirmarClick() {
    try {
        calculo::gravaJustificativaAdiantamento(db::defaultDatabase()->connection(), idAcerto_,
                                                edtJustificativa->toPlainText());
    } catch (const calculo::Recusa& r) {
        // A refused text keeps the window open with what was typed, and the early return leaves
        // gravouJustificativa false. Exceptions other than Recusa are not caught here.
        ui::showMessage(r.texto(), ui::MessageKind::Warning, QStringLiteral("Atenção!"));
        edtJustificativa->setFocus();
        return;
    }
    gravouJustificativa = true;
    setModalResult(ui::mrOk);
}
