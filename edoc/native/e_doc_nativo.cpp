#include "edoc/native/e_doc_nativo.h"

#include "edoc/control/edoc_cancelamento.h"
#include "edoc/control/retorno_sefaz.h"
#include "edoc/native/servico_fiscal_componente.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

TF_eDoc_Nativo* F_eDoc_Nativo = nullptr;

TF_eDoc_Nativo::TF_eDoc_Nativo(QWidget* owner) : TConsoleEdoc(owner, "F_eDoc_Nativo") {
    setCaption("Documentos Eletrônicos");
    nfe_ = std::make_unique<ComponenteFiscal>(TipoComponente::NFe);
    cte_ = std::make_unique<ComponenteFiscal>(TipoComponente::CTe);
    mdfe_ = std::make_unique<ComponenteFiscal>(TipoComponente::MDFe);
    spdNFe = nfe_.get();
    spdCTe = cte_.get();
    spdMDFe = mdfe_.get();
    intervalos = lerIntervalosConsulta();
    setAttribute(Qt::WA_DeleteOnClose, false);
    onClose = [](ui::Form&, ui::CloseAction& action) { action = ui::CloseAction::Free; };
    instalarServicoFiscalComponente();
    criarPainel();
    criarRomaneio();
    finishCreate();
}

TF_eDoc_Nativo::~TF_eDoc_Nativo() {
    delete Q_Romaneio;
    if (F_eDoc_Nativo == this) F_eDoc_Nativo = nullptr;
}

fiscal::NFeComponent& TF_eDoc_Nativo::componenteNFe() {
    if (!componenteNFe_) componenteNFe_ = criarComponenteFiscal(*spdNFe);
    return *componenteNFe_;
}

TRetornoManager TF_eDoc_Nativo::InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                              const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                              const QString& aJustificativa) {
    const QString resposta = spdNFe->InutilizarNF(aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa);
    return lerRetornoInutilizacao(resposta);
}

void TF_eDoc_Nativo::InformacoesDoCancelamento(QObject* sender) {
    auto* dialogo = qobject_cast<TF_eDocNFeCancelamento*>(sender);
    if (!dialogo) return;
    cancelamento_.justificativa = dialogo->MemoJustificativaCancelamento->text();
    cancelamento_.vReimprime = dialogo->vReimprime;
    cancelamento_.vCancelar = dialogo->vCancelar;
    cancelamento_.vMotivoCancelamento = dialogo->vMotivoCancelamento;
    cancelamento_.vRecepcaoFisica = dialogo->vRecepcaoFisica;
    cancelamento_.vPedidoDestino = dialogo->vPedidoDestino;
}

void TF_eDoc_Nativo::cancela(const QString& pergunta, int reimprime) {
    if (!confirmaCancelamento(pergunta)) return;
    Q_ParametrosVendas->close();
    Q_ParametrosVendas->paramByName("CODIGO_EMPRESA").setAsInteger(empresa());
    Q_ParametrosVendas->open();
    auto* dialogo = new TF_eDocNFeCancelamento(nullptr, Q_NFeSelecionada, Q_ParametrosVendas, TabSheetRomaneio->tabVisible(),
                                               [this](QObject* s) { InformacoesDoCancelamento(s); });
    dialogo->imprime = reimprime;
    dialogo->MemoJustificativaCancelamento->clear();
    bool saida = false;
    for (Q_NFeSelecionada->first(); !Q_NFeSelecionada->eof(); Q_NFeSelecionada->next())
        saida = saida || Q_NFeSelecionada->fieldByName("TIPO_DOCUMENTO").asInteger() == 1;
    dialogo->validaReimpressao(saida ? "1" : "0");
    dialogo->showModal();
    // The answer of the modal run is the one acted on: the dialog reports once more, unconfirmed, when freed.
    const DadosCancelamento resposta = cancelamento_;
    delete dialogo;
    ultimaResposta_ = resposta;
    if (resposta.vCancelar && pergunta.contains("NFe")) {
        habilitarBotoes(false, false);
        cancelarNFeSelecionadas(*selecionarNFe(), resposta.justificativa);
        habilitarBotoes(true, false);
    }
}

void TF_eDoc_Nativo::inutilizarFacade() {
    if (PageControl1->activePage() == TabSheetCTe) {
        ui::showMessage("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o "
                        "serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001",
                        ui::MessageKind::Error);
        return;
    }
    TConsoleEdoc::inutilizarFacade();
}
