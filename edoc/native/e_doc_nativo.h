#pragma once
// The e-document console over the fiscal-document components. It owns one NF-e, one CT-e and one MDF-e
// component from construction on (the factory configures them) and frees itself when closed.
#include <memory>

#include "edoc/control/componente_fiscal.h"
#include "edoc/control/console_edoc.h"

class TF_eDoc_Nativo : public TConsoleEdoc {
    Q_OBJECT
public:
    explicit TF_eDoc_Nativo(QWidget* owner = nullptr);
    ~TF_eDoc_Nativo() override;

    ComponenteFiscal* spdNFe = nullptr;
    ComponenteFiscal* spdCTe = nullptr;
    ComponenteFiscal* spdMDFe = nullptr;
    IntervalosConsulta intervalos;
    QString impressora;  // Printer of section NFe of eDOC.ini in the temporary folder
    double emitenteCTe = 0;

    void fncSetEmitenteCTe(double pEmitente) override { emitenteCTe = pEmitente; }

    // The cancellation data copied from the dialog by InformacoesDoCancelamento.
    struct DadosCancelamento {
        QString justificativa;
        int vReimprime = 0;
        bool vCancelar = false;
        QString vMotivoCancelamento;
        int vRecepcaoFisica = 0;
        int vPedidoDestino = 0;
    };
    const DadosCancelamento& cancelamento() const { return cancelamento_; }
    void InformacoesDoCancelamento(QObject* sender);
    void cancelarFacade() override { cancela("Deseja realmente Cancelar esta(s) NFe(s)?", 0); }
    void cancelarImpressao(int reimprime) override { cancela("Deseja realmente Cancelar esta(s) Nota(s)?", reimprime); }
    void inutilizarFacade() override;

    // Number voiding through the NF-e component; "102" means voided.
    TRetornoManager InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                  const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                  const QString& aJustificativa);

    void resolverNFeFacade(db::Query& Q_Notas) override;

    // Cancels each selected note through the NF-e component with the dialog's answer, one transaction per note.
    void cancelaNotasSelecionadas(const DadosCancelamento& dados, bool variosDocumentosComLeitor);

private:
    void cancela(const QString& pergunta, int reimprime);
    std::unique_ptr<ComponenteFiscal> nfe_, cte_, mdfe_;
    DadosCancelamento cancelamento_;
    DadosCancelamento ultimaResposta_;

public:
    // The dialog's answer right after its modal run (the cancellation acts on it).
    const DadosCancelamento& respostaCancelamento() const { return ultimaResposta_; }
};

extern TF_eDoc_Nativo* F_eDoc_Nativo;
