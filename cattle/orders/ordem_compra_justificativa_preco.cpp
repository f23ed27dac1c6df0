/*
 * Builds the small modal window in which a reason is typed, with one memo above two buttons. Each
 * button ends the window with its own modal result, and the text stays in the public memo for the
 * caller.
 */
#include "cattle/orders/ordem_compra_justificativa_preco.h"

#include <QVBoxLayout>

#include "platform/ui/controls.h"
#include "platform/ui/layout.h"

TF_OrdemCompraJustificativaPreco::TF_OrdemCompraJustificativaPreco(QWidget* owner)
    : ui::Form(owner, "F_OrdemCompraJustificativaPreco") {
    setCaption("Justifique Negociação Acima da Tabela de Preços");
    auto* col = new QVBoxLayout(this);
    MemoJustificativa = new ui::Memo(this, "MemoJustificativa");
    col->addWidget(MemoJustificativa, 1);
    auto* botoes = ui::addRow(col);
    btnConfirmar = new ui::Button(this, "btnConfirmar", "&Confirmar");
    btnCancelar = new ui::Button(this, "btnCancelar", "C&ancelar");
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    // Both only close; the caller reads the memo.
    btnConfirmar->onClick = [this](QObject*) { setModalResult(ui::mrOk); };
    // The text is not checked here, so confirming an empty memo also returns mrOk.
    btnCancelar->onClick = [this](QObject*) { setModalResult(ui::mrCancel); };
    finishCreate();
}
