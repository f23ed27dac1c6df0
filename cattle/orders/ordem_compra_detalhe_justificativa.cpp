#include "cattle/orders/ordem_compra_detalhe_justificativa.h"

#include <QVBoxLayout>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_OrdemCompraDetalheJustificativa::TF_OrdemCompraDetalheJustificativa(QWidget* owner, double idLoteAbatePreco)
    : ui::Form(owner, "F_OrdemCompraDetalheJustificativa"), idLoteAbatePreco_(idLoteAbatePreco) {
    setCaption("Justificativa");
    auto* col = new QVBoxLayout(this);
    Label1 = new ui::Label(this, "Label1", "Informe a justificativa por modificar o valor unitário");
    col->addWidget(Label1);
    cbMotivo = new ui::ComboBox(this, "cbMotivo");
    col->addWidget(cbMotivo);
    auto* botoes = ui::addRow(col);
    B_Ok = new ui::Button(this, "B_Ok", "&Ok");
    B_Cancela = new ui::Button(this, "B_Cancela", "&Cancelar");
    botoes->addWidget(B_Ok);
    botoes->addWidget(B_Cancela);
    B_Ok->onClick = [this](QObject*) { B_OkClick(); };
    B_Cancela->onClick = [this](QObject*) { setModalResult(ui::mrCancel); };
    onShow = [this](ui::Form&) { carregaMotivos(); };
    finishCreate();
}

void TF_OrdemCompraDetalheJustificativa::carregaMotivos() {
    cbMotivo->clear();
    const db::ResultSet rs = db::defaultDatabase()->connection().select(
        "SELECT ID_MOTIVO_RECLASSIFICACAO, DESCRICAO FROM KORVA_PEC.MOTIVO_RECLASSIFICACAO ORDER BY DESCRICAO", {});
    for (const auto& row : rs.rows) cbMotivo->addItem(row[1].toString(), row[0]);
    cbMotivo->setItemIndex(-1);
}

void TF_OrdemCompraDetalheJustificativa::B_OkClick() {
    if (cbMotivo->itemIndex() < 0) {
        ui::showMessage("É necessário informar a Justificativa! ", ui::MessageKind::Error);
        return;
    }
    db::defaultDatabase()->connection().execute(
        "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET ID_MOTIVO_RECLASSIFICACAO = :M WHERE ID_LOTE_ABATE_PRECO = :P",
        {{"M", cbMotivo->itemObject(cbMotivo->itemIndex())}, {"P", idLoteAbatePreco_}});
    setModalResult(ui::mrOk);
}
