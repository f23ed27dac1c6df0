#include "notes/incoming/notas_entrada_detalhe_tributacao.h"

#include <QVBoxLayout>

#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"

TF_NotasEntradaDetalheTributacao::TF_NotasEntradaDetalheTributacao(QWidget* owner, db::DataSource* ds)
    : TF_DetailGrid5(owner, "F_NotasEntradaDetalheTributacao") {
    setCaption(QString::fromUtf8("Nota Entrada Tributacão  Detalhes"));
    // Tax lines come from the tax package only: there is no new line here.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    PanelImposto = new ui::Panel(this, "PanelImposto");
    Corpo->addWidget(PanelImposto);
    auto* l = new QVBoxLayout(PanelImposto);
    rgTipoImposto = new ui::DBRadioGroup(PanelImposto, "rgTipoImposto", "Imposto");
    rgTipoImposto->setItems({"ICMS", "IPI", "PIS", "COFINS", "ISS"});
    rgTipoImposto->setValues({"1", "2", "3", "4", "11"});
    rgTipoImposto->bind(ds, "CODIGO_TIPO_IMPOSTO");
    rgTipoTributacao = new ui::DBRadioGroup(PanelImposto, "rgTipoTributacao", QString::fromUtf8("Tributação"));
    rgTipoTributacao->setItems({"Tributado", "Isentas", "Outras", "Difirença", QString::fromUtf8("Substituição Tributária")});
    rgTipoTributacao->setValues({"1", "2", "3", "4", "5"});
    rgTipoTributacao->bind(ds, "CODIGO_TIPO_TRIBUTACAO");
    // The tax and its kind side by side: one above the other the editor grew taller than the screen.
    auto* grupos = ui::addRow(l);
    grupos->addWidget(rgTipoImposto, 1);
    grupos->addWidget(rgTipoTributacao, 1);
    auto campo = [&](const char* nome, const QString& rotulo, const char* coluna) {
        auto* e = ui::labelled(ui::addRow(l), rotulo, new ui::DBEdit(PanelImposto, nome), 1);
        e->bind(ds, coluna);
        e->setReadOnly(true);
        return e;
    };
    DBEditBase = campo("DBEditBase", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO");
    DBEditAliquota = campo("DBEditAliquota", QString::fromUtf8("Alíquota"), "ALIQUOTA");
    DBEditValor = campo("DBEditValor", "Valor Imposto", "IMPOSTO_CREDITADO");
    DBEditAliquotaCorrespondente =
        campo("DBEditAliquotaCorrespondente", QString::fromUtf8("Alíquota Correspondente"), "ALIQUOTA_ICMS_CORRESP");
    DBMemoObservacoes = new ui::DBMemo(PanelImposto, "DBMemoObservacoes");
    DBMemoObservacoes->bind(ds, "OBSERVACOES");
    l->addWidget(new QLabel(QString::fromUtf8("Observações")));
    l->addWidget(DBMemoObservacoes);
    rgTipoImposto->setEnabled(false);
    rgTipoTributacao->setEnabled(false);
    FirstTabField = DBMemoObservacoes;
    finishCreate();
}

void TF_NotasEntradaDetalheTributacao::FormShow() {
    TF_DetailGrid5::FormShow();
    DBMemoObservacoes->setFocus();
}
