#include "finance/receivables/instrucao_titulo_detalhe.h"

#include <QVBoxLayout>

#include "finance/receivables/instrucao_titulo.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(TF_Instrucao_Titulo* janela)
    : TFilter(janela, "F_Instrucao_Titulo_Detalhe"), janela_(janela) {
    setCaption("Detalhes Instrução");
    auto* l1 = ui::addRow(Corpo);
    DBE_Complemento = ui::labelled(l1, "Complemento", new ui::DBEdit(this, "DBE_Complemento"), 1);
    DBE_Complemento->bind(janela->DS_Lista, "COMPLEMENTO");
    DBE_Data = ui::labelled(l1, "Data", new ui::DBDateEdit(this, "DBE_Data"));
    DBE_Data->bind(janela->DS_Lista, "DATA");
    Corpo->addWidget(new QLabel("Observação"));
    DBM_Observacao = new ui::DBMemo(this, "DBM_Observacao");
    DBM_Observacao->setMaxLength(1024);
    DBM_Observacao->bind(janela->DS_Lista, "OBSERVACAO");
    Corpo->addWidget(DBM_Observacao, 1);
    // The pop-up menu repeats the two buttons.
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    OK1 = PopupMenu1->addItem("OK1", "&OK", ui::textToShortCut("Insert"));
    Cancela1 = PopupMenu1->addItem("Cancela1", "&Cancela", ui::textToShortCut("Esc"));
    OK1->onClick = [this](QObject*) { B_OK->click(); };
    Cancela1->onClick = [this](QObject*) { B_Cancela->click(); };
    setPopupMenu(PopupMenu1);
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

void TF_Instrucao_Titulo_Detalhe::FormShow() {
    if (DBE_Complemento->isEnabled()) DBE_Complemento->setFocus();
    // The instruction's date is always the server's today.
    db::Query& l = *janela_->Q_Lista;
    if (l.state() == db::DataSetState::Browse) l.edit();
    l.fieldByName("DATA").setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    DBE_Data->setEnabled(false);
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick() {
    DBE_Complemento->updateRecord();
    db::Query& l = *janela_->Q_Lista;
    const QString tipo = db::defaultDatabase()
                             ->connection()
                             .scalar("SELECT TIPO_COMPLEMENTO FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE ID_INSTRUCAO_COBRANCA = :C",
                                     {{"C", janela_->Edit_Instrucao->text().trimmed()}})
                             .toString();
    const QString complemento = l.fieldByName("COMPLEMENTO").asString().trimmed();
    if (tipo == "N") {
        double v = 0;
        if (!db::strToFloat(complemento, &v)) DBE_Complemento->refuseInput(complemento);
        if (v < 0) {
            ui::showMessage("Não são permitidos valores negativos!", ui::MessageKind::Error);
            DBE_Complemento->setFocus();
            throw ui::Abort();
        }
    } else if (tipo == "D") {
        const QDate d = QDate::fromString(complemento, "dd/MM/yyyy");
        if (!d.isValid()) {
            ui::showMessage("Data inválida. Por favor, verifique!", ui::MessageKind::Error);
            DBE_Complemento->setFocus();
            throw ui::Abort();
        }
    }
    if (janela_->DBGrid1->selectedRows().size() > 1) l.fieldByName("COMPLEMENTO").setValue(complemento);
    setModalResult(ui::mrOk);
}
