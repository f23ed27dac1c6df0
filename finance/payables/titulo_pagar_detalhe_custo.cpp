#include "finance/payables/titulo_pagar_detalhe_custo.h"

#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"

TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_DetailGrid2(nullptr, "F_Titulo_Pagar_Detalhe_Custo"), detalhe_(detalhe) {
    setCaption("Distribuição Financeira");
    F_Titulo_Pagar_Detalhe_Custo = this;
    db::DataSource* ds = detalhe->DS_Custo_Titulo_Pagar;
    auto* l1 = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(l1, "Valor", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(ds, "VALOR");
    DBText13 = ui::labelled(l1, "Distribuído", new ui::DBText(this, "DBText13"));
    DBText13->bind(detalhe->DS_Total_Custo, "VALOR_DISTRIBUIDO");
    DBText12 = ui::labelled(l1, "A Distribuir", new ui::DBText(this, "DBText12"));
    DBText12->bind(detalhe->DS_Total_Custo, "A_DISTRIBUIR");
    auto* l2 = ui::addRow(Corpo);
    Label3 = new ui::Label(this, "Label3", "Empenho");
    l2->addWidget(Label3);
    DBEdit3 = new ui::DBEdit(this, "DBEdit3");
    DBEdit3->bind(ds, "CODIGO_EMPENHO");
    l2->addWidget(DBEdit3);
    DBText2 = new ui::DBText(this, "DBText2");
    DBText2->bind(ds, "DESCRICAO_EMPENHO");
    l2->addWidget(DBText2, 1);
    auto* l3 = ui::addRow(Corpo);
    DBEdit2 = ui::labelled(l3, "Objeto Custo", new ui::DBEdit(this, "DBEdit2"));
    DBEdit2->bind(ds, "CODIGO_OBJETO_CUSTO");
    DBText1 = new ui::DBText(this, "DBText1");
    DBText1->bind(ds, "DESCRICAO_OBJETO_CUSTO");
    l3->addWidget(DBText1, 1);
    DBMemo1 = new ui::DBMemo(this, "DBMemo1");
    DBMemo1->bind(ds, "OBSERVACAO");
    Corpo->addWidget(new ui::Label(this, "LabelObservacao", "Observaçâo"));
    Corpo->addWidget(DBMemo1);
    FirstTabField = DBEdit1;
    finishCreate();
}

void TF_Titulo_Pagar_Detalhe_Custo::FormShow() {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    B_Grava->setEnabled(true);
    Grava1->setEnabled(true);
    B_Novo->setEnabled(detalhe_->lista()->utiliza_devolucao != 1);
    plano_contas_unificado = ValorConfiguracao("plano_contas_unificado").toInt();
    Label3->setText(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    db::Query* q = detalhe_->Q_Custo_Titulo_Pagar;
    const bool origemA = q->fieldByName("ORIGEM").asString() == "A";
    DBEdit3->setEnabled(!origemA);
    DBEdit2->setEnabled(!origemA);
    if (detalhe_->v_nota_entrada_fechado) {
        HabilitaControles(this, false);
        B_Sair->setEnabled(true);
        DBEdit1->setEnabled(false);
        B_Novo->setEnabled(false);
        B_Grava->setEnabled(false);
    }
}
