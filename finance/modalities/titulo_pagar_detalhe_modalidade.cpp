#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
std::function<void()> TF_Titulo_Pagar_Detalhe_Modalidade::CadastraBancos;

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner, db::DataSource* modalidades)
    : TF_DetailGrid2(owner, "F_Titulo_Pagar_Detalhe_Modalidade") {
    setCaption("Modalidade de Pagamento");
    F_Titulo_Pagar_Detalhe_Modalidade = this;
    auto* linha = ui::addRow(Corpo);
    DBEditValor = ui::labelled(linha, "Valor", new ui::DBEdit(this, "DBEditValor"));
    DBEditBanco = ui::labelled(linha, "Banco", new ui::DBEdit(this, "DBEditBanco"));
    DBTextBanco = new ui::DBText(this, "DBTextBanco");
    linha->addWidget(DBTextBanco, 1);
    B_CadastraBancos = new ui::SpeedButton(this, "B_CadastraBancos", "Cadastrar Bancos");
    linha->addWidget(B_CadastraBancos);
    B_CadastraBancos->onClick = [](QObject*) {
        if (CadastraBancos) CadastraBancos();
    };
    auto* linha2 = ui::addRow(Corpo);
    DBEditModalidade = ui::labelled(linha2, "Tipo", new ui::DBEdit(this, "DBEditModalidade"));
    DBEditDescricao = ui::labelled(linha2, "Descrição", new ui::DBEdit(this, "DBEditDescricao"), 1);
    DBEditValor->bind(modalidades, "VALOR");
    DBEditBanco->bind(modalidades, "CODIGO_BANCO");
    DBTextBanco->bind(modalidades, "NOME_BANCO");
    DBEditModalidade->bind(modalidades, "MODALIDADE_PAGAMENTO");
    DBEditDescricao->bind(modalidades, "DESCRICAO_MODALIDADE");
    FirstTabField = DBEditValor;
    DBEditBanco->onExit = [this, modalidades](QObject*) {
        db::Query* q = modalidades->dataSet();
        if (!q || q->state() == db::DataSetState::Browse) return;
        q->fieldByName("NOME_BANCO").setValue(q->database()->connection().scalar(
            "SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", q->fieldByName("CODIGO_BANCO").value()}}));
    };
    modalidades->dataSet()->beforePost = [](db::Query& q) {
        if (q.fieldByName("VALOR").asFloat() <= 0) {
            ui::showMessage("Informe o valor da modalidade!", ui::MessageKind::Error);
            ui::silentAbort();
        }
        if (q.fieldByName("MODALIDADE_PAGAMENTO").asString().trimmed().isEmpty()) {
            ui::showMessage("Informe o tipo de pagamento!", ui::MessageKind::Error);
            ui::silentAbort();
        }
    };
    finishCreate();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow() {
    B_CadastraBancos->setVisible(bool(CadastraBancos));
    TF_DetailGrid2::FormShow();
}
