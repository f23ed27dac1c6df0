#include "edoc/manager/e_doc.h"

TF_eDoc* F_eDoc = nullptr;

TF_eDoc::TF_eDoc(QWidget* owner) : TConsoleEdoc(owner, "F_eDoc") {
    setCaption("Gerenciador de Documentos Eletrônicos");
    onClose = [](ui::Form&, ui::CloseAction& action) { action = ui::CloseAction::Hide; };
    criarGerenciador();
    finishCreate();
}

TF_eDoc::~TF_eDoc() {
    if (F_eDoc == this) F_eDoc = nullptr;
}

void TF_eDoc::dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
                                int id_recepcao_produto, int sequencial_pedido_destino,
                                bool cancelamento_nota) {
    cancelamento_ = {justificativa,    motivo, reimprime, id_recepcao_produto, sequencial_pedido_destino,
                     cancelamento_nota};
}
