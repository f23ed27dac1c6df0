#include "edoc/control/carta_correcao_eletronica_impressao.h"

#include <QDir>
#include <QVBoxLayout>
#include <stdexcept>

#include "edoc/control/carta_correcao_eletronica.h"
#include "edoc/manager/cliente_manager.h"
#include "framework/korva_documentos.h"
#include "framework/rotinas.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

TF_CartaCorrecaoEletronicaImpressao::TF_CartaCorrecaoEletronicaImpressao(QWidget* owner)
    : TF_Single_Form5(owner, "F_CartaCorrecaoEletronicaImpressao") {
    setCaption("Carta de Correção Eletrônica - Impressão");
    B_Print = new ui::SpeedButton(ToolBar1, "B_Print", "&Imprime", "Imprimir CCe");
    B_Print->setFixedSize(ToolBarBase::kLarguraBotao, ToolBarBase::kAlturaBotao);
    B_Print->move(0, 0);
    B_Sair->move(ToolBarBase::kLarguraBotao, 0);
    B_Print->onClick = [this](QObject*) { B_PrintClick(); };
    GroupBoxGerenciador = new ui::GroupBox(this, "GroupBoxGerenciador", "Gerenciador e-Doc");
    auto* l = new QVBoxLayout(GroupBoxGerenciador);
    l->addWidget(new ui::Label(GroupBoxGerenciador, "lblImpressao", "Impressão"));
    CheckUtilizaImpressaoEdoc = new ui::CheckBox(GroupBoxGerenciador, "CheckUtilizaImpressaoEdoc", "Utilizar Gerenciador eDoc");
    CheckUtilizaImpressaoEdoc->onClick = [this](QObject*) { CheckUtilizaImpressaoEdocClick(); };
    l->addWidget(CheckUtilizaImpressaoEdoc);
    ComboBoxImpressoras = new ui::ComboBox(GroupBoxGerenciador, "ComboBoxImpressoras");
    l->addWidget(ComboBoxImpressoras);
    corpo->addWidget(GroupBoxGerenciador);
    finishCreate();
}

void TF_CartaCorrecaoEletronicaImpressao::FormShow() {
    TF_Single_Form5::FormShow();
    ComboBoxImpressoras->setVisible(false);
    if (buscarMensageiro(vEmpresa) != "M") {
        GroupBoxGerenciador->setEnabled(false);
        return;
    }
    db::Query* pref = F_CartaCorrecaoEletronica->Q_UsuarioPreferencias;
    const bool usa = pref->active() && !pref->isEmpty() && pref->fieldByName("UTILIZA_IMPRESSAO_EDOC").asInteger() != 0;
    CheckUtilizaImpressaoEdoc->setChecked(usa);
    CheckUtilizaImpressaoEdocClick();
}

void TF_CartaCorrecaoEletronicaImpressao::CheckUtilizaImpressaoEdocClick() {
    ComboBoxImpressoras->clear();
    if (!CheckUtilizaImpressaoEdoc->isChecked()) {
        ComboBoxImpressoras->setVisible(false);
        return;
    }
    ComboBoxImpressoras->setVisible(true);
    db::Query* par = F_CartaCorrecaoEletronica->Q_Parametros;
    db::Query* pref = F_CartaCorrecaoEletronica->Q_UsuarioPreferencias;
    const QString lista = par->active() && !par->isEmpty() ? par->fieldByName("IMPRESSORAS_EDOC").asString() : QString();
    const QString preferida =
        pref->active() && !pref->isEmpty() ? pref->fieldByName("IMPRESSORA").asString().trimmed() : QString();
    int escolhida = 0;
    for (const QString& peca : lista.split(';')) {
        const QString nome = peca.trimmed();
        if (nome.isEmpty()) continue;
        if (nome == preferida) escolhida = ComboBoxImpressoras->count();
        ComboBoxImpressoras->addItem(nome);
    }
    ComboBoxImpressoras->setItemIndex(ComboBoxImpressoras->count() ? escolhida : -1);
}

QString TF_CartaCorrecaoEletronicaImpressao::impressoraEscolhida() const {
    if (!CheckUtilizaImpressaoEdoc->isChecked() || ComboBoxImpressoras->itemIndex() <= 0) return {};
    return ComboBoxImpressoras->text();
}

void TF_CartaCorrecaoEletronicaImpressao::B_PrintClick() {
    TF_CartaCorrecaoEletronica* cartas = F_CartaCorrecaoEletronica;
    edoc::manager::ClienteManager& c = cartas->setarParametrosCookie();
    const QString chave = codificarURL(cartas->chaveNota());
    QString impressora;
    if (CheckUtilizaImpressaoEdoc->isChecked()) {
        impressora = impressoraEscolhida();
        // The manager's answer tells whether it printed; its failure is reported, not a success.
        c.validaException(c.get("nfe/imprime", "DOCUMENTO=CCE&ChaveNota=" + chave + "&Impressora=" +
                                codificarURL(impressora) + "&ModoImpressao=Impressora&quantidade=1&Url=0"));
    } else {
        const QString endereco =
            c.get("nfe/imprime", "DOCUMENTO=CCE&ChaveNota=" + chave + "&url=1&ModoImpressao=PDF");
        c.validaException(endereco);
        const QString arquivo = QDir(diretorioTemporario()).filePath(SomenteNumeros(cartas->chaveNota()) + ".pdf");
        c.baixarPdf(endereco, arquivo);
        if (!ImprimeArquivo(arquivo)) throw std::runtime_error("Não foi possível imprimir o documento " + arquivo.toStdString());
    }
    ui::showMessage(impressora.isEmpty() ? QString("Documento impresso na impressora padrão!")
                                         : "Documento impresso na impressora " + impressora + "!",
                    ui::MessageKind::Information);
}
