#include "cattle/orders/ordem_compra_detalhe_prioridade_monitoramento.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"

TF_OrdemCompraDetalhePrioridadeMonitoramento::TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* owner)
    : ui::Form(owner, "F_OrdemCompraDetalhePrioridadeMonitoramento") {
    setCaption("Prioridade Solicitação Monitoramento");
    auto* col = new QVBoxLayout(this);
    pnlPropriedade = new ui::Panel(this, "pnlPropriedade");
    auto* lp = new QHBoxLayout(pnlPropriedade);
    cmbPropriedade = ui::labelled(lp, "Propriedade", new ui::ComboBox(pnlPropriedade, "cmbPropriedade"));
    col->addWidget(pnlPropriedade);
    rdgPrioridade = new ui::RadioGroup(this, "rdgPrioridade", "Prioridade da Consulta");
    rdgPrioridade->setItems({"Normal", "Urgente"});
    col->addWidget(rdgPrioridade);
    edtObservacao = new ui::Memo(this, "edtObservacao");
    col->addWidget(new ui::Label(this, "lblObservacao", "Observação"));
    col->addWidget(edtObservacao, 1);
    auto* barra = ui::addRow(col);
    btnSolicitar = new ui::SpeedButton(this, "btnSolicitar", "&Solicitar");
    btnCancelar = new ui::SpeedButton(this, "btnCancelar", "&Cancelar");
    barra->addStretch(1);
    barra->addWidget(btnSolicitar);
    barra->addWidget(btnCancelar);
    btnSolicitar->onClick = [this](QObject*) {
        vConfirmaSolicitacao = true;
        setModalResult(ui::mrOk);
    };
    btnCancelar->onClick = [this](QObject*) {
        vConfirmaSolicitacao = false;
        setModalResult(ui::mrCancel);
    };
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow() {
    vConfirmaSolicitacao = false;
    // Each request is asked with its own remark: the one typed for the last request is not sent again.
    edtObservacao->clear();
    cmbPropriedade->clear();
    const db::ResultSet rs = db::defaultDatabase()->connection().select(
        "SELECT C.NUMERO, NVL(P.DESCRICAO, TO_CHAR(C.NUMERO)) FROM KORVA.CLAUSULA_IN C LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON "
        "P.ID_PROPRIEDADE_RURAL = C.NUMERO WHERE C.CHAVE = 26 ORDER BY C.NUMERO");
    for (const auto& r : rs.rows) cmbPropriedade->addItem(r.value(1).toString(), r.value(0));
    if (cmbPropriedade->count() > 0) cmbPropriedade->setCurrentIndex(0);
    pnlPropriedade->setVisible(cmbPropriedade->count() > 1);
}

double TF_OrdemCompraDetalhePrioridadeMonitoramento::propriedadeEscolhida() const {
    return cmbPropriedade->currentIndex() >= 0 ? cmbPropriedade->itemObject(cmbPropriedade->currentIndex()).toDouble() : 0;
}
