#pragma once
// The e-document console over the document manager. Closing it only hides it; the application object
// frees it when the module unloads.
#include "edoc/control/console_edoc.h"

class TF_eDoc : public TConsoleEdoc {
    Q_OBJECT
public:
    explicit TF_eDoc(QWidget* owner = nullptr);
    ~TF_eDoc() override;

    // The cancellation data the dialog reports back.
    struct DadosCancelamento {
        QString justificativa;
        QString motivo;
        int reimprime = 0;
        int id_recepcao_produto = 0;
        int sequencial_pedido_destino = 0;
        bool cancelamento_nota = false;
    };
    void dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime, int id_recepcao_produto,
                           int sequencial_pedido_destino, bool cancelamento_nota);
    const DadosCancelamento& cancelamento() const { return cancelamento_; }

    void resolverNFeFacade(db::Query& Q_Notas) override;
    void cancelarFacade() override { cancela("Deseja realmente Cancelar esta(s) NFe(s)?", 0); }
    void cancelarImpressao(int reimprime) override { cancela("Deseja realmente Cancelar esta(s) Nota(s)?", reimprime); }

private:
    void cancela(const QString& pergunta, int reimprime);
    DadosCancelamento cancelamento_;
};

extern TF_eDoc* F_eDoc;
