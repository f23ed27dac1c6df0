#pragma once
// The correction letters of a note of a company that works through the fiscal-document components: the
// note is queried and the letter sent, mailed and rendered by the window's own NF-e component, and the
// letter's XML is stored with it.
#include <memory>

#include "edoc/control/carta_correcao_eletronica.h"
#include "edoc/control/componente_fiscal.h"

class TF_CartaCorrecaoEletronicaComponente : public TF_CartaCorrecaoEletronicaBase {
    Q_OBJECT
public:
    explicit TF_CartaCorrecaoEletronicaComponente(QWidget* owner = nullptr);
    ~TF_CartaCorrecaoEletronicaComponente() override;

    std::unique_ptr<ComponenteFiscal> spdNFe;
    QString v_mensageiro;

    void FormShow() override;
    void enviarCCE(QObject* Sender) override;
    using TF_CartaCorrecaoEletronicaBase::enviarCCE;
    void EnviarXMLCCeDestinatario(bool reenviandoEmail) override;
    void SetParametroMensageiro(const QString& vparam) override { v_mensageiro = vparam; }

    // Preview and print do the same: the component renders the letter and the PDF opens.
    void B_FiltroClick() override { visualizaCCe(); }
    void B_PrintClick() override { visualizaCCe(); }
    void visualizaCCe();

private:
    QString escreveXmlTemporario();
};

extern TF_CartaCorrecaoEletronicaComponente* F_CartaCorrecaoEletronicaComponente;
EstadoCCe& estadoCCeComponente();
