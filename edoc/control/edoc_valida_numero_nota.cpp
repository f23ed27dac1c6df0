#include "edoc/control/edoc_valida_numero_nota.h"

#include <QHBoxLayout>
#include <stdexcept>

#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(QWidget* owner) : TFilter5(owner, "F_eDocValidaNumeroNota") {
    setCaption("Formulário de Confirmação");
    resize(360, 170);
    auto* grupo = new ui::GroupBox(this, "GroupBox1", "Informe o Número da Nota");
    auto* l = new QHBoxLayout(grupo);
    l->addWidget(new ui::Label(grupo, "Label1", "Número"));
    Edit1 = new ui::Edit(grupo, "Edit1");
    l->addWidget(Edit1);
    Corpo->addWidget(grupo);
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    finishCreate();
}

void TF_eDocValidaNumeroNota::SpeedButton2Click() {
    const QString texto = Edit1->text().trimmed();
    if (texto.isEmpty()) {
        ui::showMessage("É necessário informar o número da Nota!", ui::MessageKind::Error);
        setActiveControl(Edit1);
        return;
    }
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    if (!ok) throw std::runtime_error(QString("'%1' is not a valid floating point value").arg(texto).toStdString());
    if (numero != v_numero_nota) {
        ui::showMessage("O Número de Documento informado (" + Edit1->text() +
                            ") não corresponde com a Sequencia correta de Numeração das Notas (" +
                            QString::number(v_numero_nota, 'f', 0) + "). Por favor, verifique!",
                        ui::MessageKind::Error);
        return;
    }
    TFilter5::SpeedButton2Click();
}
