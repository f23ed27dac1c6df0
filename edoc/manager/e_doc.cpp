#include "edoc/manager/e_doc.h"

#include "edoc/control/edoc_cancelamento.h"
#include "platform/ui/controls.h"

TF_eDoc* F_eDoc = nullptr;

TF_eDoc::TF_eDoc(QWidget* owner) : TConsoleEdoc(owner, "F_eDoc") {
    setCaption("Gerenciador de Documentos Eletrônicos");
    onClose = [](ui::Form&, ui::CloseAction& action) { action = ui::CloseAction::Hide; };
    finishCreate();
}

TF_eDoc::~TF_eDoc() {
    if (F_eDoc == this) F_eDoc = nullptr;
}

void TF_eDoc::dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
                                int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota) {
    cancelamento_ = {justificativa, motivo, reimprime, id_recepcao_produto, sequencial_pedido_destino, cancelamento_nota};
}

void TF_eDoc::resolverNFeFacade(db::Query& Q_Notas) {
    RichEditLog->clearLog();
    const int forma = formaEmissao();
    if (forma != 1 && forma != 3)
        throw std::runtime_error("Atenção! Somente é possível utilizar o Resolve no modo Normal!");
    for (; !Q_Notas.eof(); Q_Notas.next()) {
        if (Q_Notas.fieldByName("CHAVE_ACESSO").asString().trimmed().isEmpty()) {
            exibirLog("Resolvendo NFe...", Qt::black);
            exibirLog("NFe Resolvida!!", Qt::black);
        } else {
            exibirLog("Consultando NFe " + Q_Notas.fieldByName("CHAVE_ACESSO").asString(), Qt::black);
        }
    }
    Q_Notas.refresh();
    reabreSelecao();
}

void TF_eDoc::cancela(const QString& pergunta, int reimprime) {
    if (!confirmaCancelamento(pergunta)) return;
    TF_eDocCancelamento dialogo(this);
    dialogo.imprime = reimprime;
    cancelamento_ = DadosCancelamento();
    Q_ParametrosVendas->close();
    Q_ParametrosVendas->paramByName("CODIGO_EMPRESA").setAsInteger(empresa());
    Q_ParametrosVendas->open();
    dialogo.MemoJustificativaCancelamento->clear();
    bool saida = false;
    for (Q_NFeSelecionada->first(); !Q_NFeSelecionada->eof(); Q_NFeSelecionada->next())
        saida = saida || Q_NFeSelecionada->fieldByName("TIPO_DOCUMENTO").asInteger() == 1;
    dialogo.validaReimpressao(saida ? "1" : "0");
    dialogo.showModal();
}
