#include "edoc/native/e_doc_nativo.h"

#include "edoc/control/retorno_sefaz.h"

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
    finishCreate();
}

TF_eDoc_Nativo::~TF_eDoc_Nativo() {
    if (F_eDoc_Nativo == this) F_eDoc_Nativo = nullptr;
}

TRetornoManager TF_eDoc_Nativo::InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                              const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                              const QString& aJustificativa) {
    const QString resposta = spdNFe->InutilizarNF(aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa);
    return lerRetornoInutilizacao(resposta);
}

void TF_eDoc_Nativo::resolverNFeFacade(db::Query& Q_Notas) {
    const int forma = formaEmissao();
    if (forma != 1 && forma != 3)
        throw std::runtime_error("Atenção! Somente é possível utilizar o Resolve no modo Normal!");
    for (; !Q_Notas.eof(); Q_Notas.next()) {
        const QString chave = Q_Notas.fieldByName("CHAVE_ACESSO").asString();
        if (chave.trimmed().isEmpty() || Q_Notas.fieldByName("FORMA_EMISSAO").asInteger() != 4) continue;
        exibirLog("Consultando NFe " + chave, Qt::black);
        const TRetornoManager r = lerRetornoConsulta(spdNFe->ConsultarNF(chave));
        exibirLog(r.situacao + " - " + r.descricaoSituacao, r.situacao == "100" ? Qt::darkGreen : Qt::black);
        delete r.XML;
    }
    Q_Notas.refresh();
    reabreSelecao();
}
