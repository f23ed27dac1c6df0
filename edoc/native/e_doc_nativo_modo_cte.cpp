// The CT-e mode list of the CT-e and trip tabs: its entries by the emitter's state, the FS-DA entry greyed
// and refused while the company does not permit FS-DA, the emission form of the chosen entry, and the
// mode it puts the CT-e component in.
#include "edoc/native/e_doc_nativo.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

namespace {

const char* const kDesabilitado = " (Desabilitado)";

}  // namespace

const QStringList& TF_eDoc_Nativo::ufsSvcSpCTe() {
    static const QStringList ufs{"AP", "PE", "RR", "SP", "PR", "MG"};
    return ufs;
}

const QStringList& TF_eDoc_Nativo::ufsSvcRsCTe() {
    static const QStringList ufs{"AC", "AL", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "PA", "PB",
                                 "PI", "RJ", "RN", "RO", "SC", "SE", "TO", "MT", "MS", "RS"};
    return ufs;
}

bool TF_eDoc_Nativo::abaCTe() const {
    return PageControl1->activePage() == TabSheetCTe || PageControl1->activePage() == TabSheetViagem;
}

bool TF_eDoc_Nativo::permiteContingenciaFSDA(int empresa) const {
    db::Query q;
    q.setSql(
        "SELECT NVL(PERMITE_CONTIGENCIA_FSDA, 1) P FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
        ":EMPRESA");
    q.paramByName("EMPRESA").setAsInteger(empresa);
    q.open();
    return q.isEmpty() || q.fieldByName("P").asInteger() == 1;
}

void TF_eDoc_Nativo::carregarModosCTe() {
    comboModo->clear();
    comboModo->addItem("Normal");
    comboModo->addItem("FS-DA");
    const QString uf = spdCTe->UF.toUpper();
    if (ufsSvcSpCTe().contains(uf)) {
        comboModo->addItem("SVC-SP");
        Label22->setCaption("Situação SVC-SP");
    } else if (ufsSvcRsCTe().contains(uf)) {
        comboModo->addItem("SVC-RS");
        Label22->setCaption("Situação SVC-RS");
    }
    comboModo->addItem("EPEC");
    comboModo->addItem("NFF");
    comboModo->setItemIndex(0);
    indiceModoAceito_ = 0;
    if (!vPermiteContigenciaFSDA && comboModo->itemObject(1).toInt() != 1) {
        comboModo->setItemData(1, 1);
        comboModo->setItemText(1, comboModo->itemText(1) + kDesabilitado);
    }
    GroupBoxMotivoContingencia->setVisible(modoCTe != ModoCTe::moNormal);
}

void TF_eDoc_Nativo::comboModoChange() {
    const int indice = comboModo->itemIndex();
    if (indice >= 0 && comboModo->itemObject(indice).toInt() == 1)
        comboModo->setItemIndex(indiceModoAceito_);
    else
        indiceModoAceito_ = indice;
}

TF_eDoc_Nativo::TFormaEmissao TF_eDoc_Nativo::lerFormaEmissaoCTe() const {
    TFormaEmissao f;
    const QString texto = comboModo->text();
    if (texto == "FS-DA")
        f = {5, "FS-DA", {}};
    else if (texto == "SVC-RS")
        f = {7, "SVC-RS", {}};
    else if (texto == "SVC-SP")
        f = {8, "SVC-SP", {}};
    else if (texto == "EPEC")
        f = {4, "EPEC", {}};  // the CT-e 4.00 layout's EPEC emission type
    else if (texto == "NFF")
        f = {3, "NFF", {}};
    f.MotivoContingencia = ComboBoxMotivoContingencia->text();
    return f;
}

// The chosen entry applied to the CT-e component by its name.
bool TF_eDoc_Nativo::aplicarModoCTe() {
    const QString nome = lerFormaEmissaoCTe().descricao.toUpper();
    if (nome == "NORMAL") {
        modoCTe = ModoCTe::moNormal;
        ComboBoxMotivoContingencia->setItemIndex(-1);
    } else if (nome == "FS-DA") {
        modoCTe = ModoCTe::moFSDA;
    } else if (nome == "SVC-SP") {
        modoCTe = ModoCTe::moSVCSP;
    } else if (nome == "SVC-RS") {
        modoCTe = ModoCTe::moSVCRS;
    } else if (nome == "EPEC") {
        modoCTe = ModoCTe::moEPEC;
    } else if (nome == "NFF") {
        modoCTe = ModoCTe::moNFF;
    }
    GroupBoxMotivoContingencia->setVisible(modoCTe != ModoCTe::moNormal && modoCTe != ModoCTe::moFSDA);
    return modoCTe == ModoCTe::moNormal;
}

// Closing the list on the FS-DA entry while FS-DA is not permitted: back to "Normal" with the warning.
bool TF_eDoc_Nativo::regraFSDA() {
    if (vPermiteContigenciaFSDA || comboModo->itemIndex() != 1 || !abaCTe()) return true;
    comboModo->setItemIndex(0);
    indiceModoAceito_ = 0;
    ui::showMessage("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.", ui::MessageKind::Warning,
                    caption());
    return false;
}
