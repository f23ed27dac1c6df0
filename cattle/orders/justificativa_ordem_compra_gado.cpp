#include "cattle/orders/justificativa_ordem_compra_gado.h"

#include <QVBoxLayout>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

TF_JustificativaOrdemCompraGado::TF_JustificativaOrdemCompraGado(QWidget* owner, db::Query& ordem)
    : ui::Form(owner, "F_JustificativaOrdemCompraGado"), ordem_(ordem), ds_(new db::DataSource(&ordem)) {
    setCaption("Justificativa Ordem de Compra Gado");
    auto* col = new QVBoxLayout(this);
    DBMemo1 = new ui::DBMemo(this, "DBMemo1");
    DBMemo1->bind(ds_, "JUSTIFICATIVA_CANCELAMENTO");
    col->addWidget(DBMemo1, 1);
    B_Sair = new ui::Button(this, "B_Sair", "&Gravar");
    col->addWidget(B_Sair);
    onShow = [this](ui::Form&) {
        if (ordem_.state() == db::DataSetState::Browse) ordem_.edit();
    };
    B_Sair->onClick = [this](QObject*) {
        DBMemo1->updateRecord();
        setModalResult(ui::mrOk);
        ordem_.post();
        ordem_.applyUpdates();
        ordem_.commitUpdates();
        ordem_.edit();
    };
    finishCreate();
}

TF_JustificativaOrdemCompraGado::~TF_JustificativaOrdemCompraGado() {
    runDestroy();
    delete ds_;
}
