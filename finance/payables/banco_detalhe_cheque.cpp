/*
 * Edits a bank's cheque layout and the name of its slip-printing routine through controls bound to
 * one shared bank row. The cheque form imitates a cheque whose buttons open a small dialog for the
 * line and column of each printed item. The forms keep only a pointer to the caller's data source,
 * which must outlive them. Typed text reaches the row through updateRecord(), so each closing path
 * calls it while the editors still exist. The cheque forms never post the row themselves; the
 * routine-name form does so on OK.
 */
#include "finance/payables/banco_detalhe_cheque.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"

namespace faturamento {

// The button captions are sample text, placed roughly where the item stands on a cheque, so that
// the user clicks the item to be positioned.
TCF_BancoDetalheCheque::TCF_BancoDetalheCheque(QWidget* owner) : TF_Single_Form5(owner, "F_BancoDetalheCheque") {
    setCaption("Cheque");
    auto* folha = new QGridLayout;
    corpo->addLayout(folha);
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "&R$ 1.234,78");
    // The amount in words takes two buttons because its two lines have their own pairs of position
    // columns.
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e ");
    SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", "&Oito Centavos)************************************");
    SpeedButton4 = new ui::SpeedButton(this, "SpeedButton4", "Nome da Empresa");
    SpeedButton5 = new ui::SpeedButton(this, "SpeedButton5", "Cidade, Dia de Mês ");
    Button1 = new ui::SpeedButton(this, "Button1", "Ano");
    folha->addWidget(new ui::Label(this, "LabelPague", "Pague por este cheque"), 0, 0);
    folha->addWidget(SpeedButton1, 0, 2);
    folha->addWidget(SpeedButton2, 1, 0, 1, 3);
    folha->addWidget(SpeedButton3, 2, 0, 1, 3);
    folha->addWidget(new ui::Label(this, "LabelNominal", "Nominal a"), 3, 0);
    folha->addWidget(SpeedButton4, 3, 1);
    folha->addWidget(SpeedButton5, 4, 1);
    folha->addWidget(Button1, 4, 2);
    folha->addWidget(new ui::Label(this, "LabelAssinatura", "Assinatura"), 5, 2);
    auto* l = ui::addRow(corpo);
    EditLinhas = ui::labelled(l, "Quantidade Linhas", new ui::DBEdit(this, "EditLinhas"));
    EditLargura = ui::labelled(l, "Largura", new ui::DBEdit(this, "EditLargura"));
}

// Binds the two sheet measures directly and gives each of the six buttons its own LINHA_/COLUNA_
// column pair. The first argument of abrePosicao becomes the name of the dialog object; one class
// serves all six.
TF_BancoDetalheCheque::TF_BancoDetalheCheque(QWidget* owner, db::DataSource* banco) : TCF_BancoDetalheCheque(owner), banco_(banco) {
    EditLinhas->bind(banco, "QUANTIDADE_LINHAS");
    EditLargura->bind(banco, "LARGURA");
    SpeedButton1->onClick = [this](QObject*) { abrePosicao("F_BancoDetalheChequeValores", "Informe os valores...", "LINHA_VALOR", "COLUNA_VALOR"); };
    SpeedButton2->onClick = [this](QObject*) { abrePosicao("F_BancoDetalheChequeExtenso1", "Informe os Valores...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1"); };
    SpeedButton3->onClick = [this](QObject*) { abrePosicao("F_BancoDetalheChequeExtenso2", "Informe os Valores...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2"); };
    SpeedButton4->onClick = [this](QObject*) { abrePosicao("F_BancoDetalheChequeNominal", "Informe o Valor...", "LINHA_NOMINAL", "COLUNA_NOMINAL"); };
    SpeedButton5->onClick = [this](QObject*) { abrePosicao("F_BancoDetalheChequeData", "Informe os Valores...", "LINHA_DATA", "COLUNA_DATA"); };
    Button1->onClick = [this](QObject*) { abrePosicao("F_BancoDetalheChequeAno", "Informe os Valores...", "LINHA_ANO", "COLUNA_ANO"); };
    finishCreate();
}

// The dialog is a local object bound to the two columns passed in, for instance LINHA_VALOR and
// COLUNA_VALOR. Both updateRecord() calls have to come before the end of the method, where the
// dialog and its editors are destroyed.
void TF_BancoDetalheCheque::abrePosicao(const QString& classe, const QString& titulo, const QString& linha, const QString& coluna) {
    TCF_BancoDetalheChequeValores d(this, classe);
    d.setCaption(titulo);
    d.EditLinha->bind(banco_, linha);
    d.EditColuna->bind(banco_, coluna);
    d.showModal();
    // Values typed reach the row whichever button closed the dialog.
    d.EditLinha->updateRecord();
    d.EditColuna->updateRecord();
}

// Text may still sit only in the two editors at this point, so it is pushed into the row before
// the base handler runs.
void TF_BancoDetalheCheque::B_SairClick(QObject* sender) {
    EditLargura->updateRecord();
    EditLinhas->updateRecord();
    TF_Single_Form5::B_SairClick(sender);
}

// Neither button has a handler: each just sets a modal result. Caption and column bindings are
// supplied by abrePosicao after construction.
TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores(QWidget* owner, const QString& nome) : ui::Form(owner, nome) {
    auto* c = new QVBoxLayout(this);
    auto* l = ui::addRow(c);
    EditLinha = ui::labelled(l, "Linha", new ui::DBEdit(this, "EditLinha"));
    EditColuna = ui::labelled(l, "Coluna", new ui::DBEdit(this, "EditColuna"));
    auto* b = ui::addRow(c);
    B_Ok = new ui::Button(this, "B_Ok", "&Ok");
    B_Ok->setToolTip("Gravar e inserir um registro");
    B_Ok->modalResult = ui::mrOk;
    B_Cancela = new ui::Button(this, "B_Cancela", "&Cancela");
    B_Cancela->setToolTip("Gravar e fechar a tela");
    B_Cancela->modalResult = ui::mrCancel;
    b->addWidget(B_Ok);
    b->addWidget(B_Cancela);
    onShow = [this](ui::Form&) { EditLinha->setFocus(); };
    finishCreate();
}

// Unlike Cancela, B_Ok gets no modalResult here. B_OkClick sets it as its last step, so an
// exception while posting leaves the dialog without an OK result.
TF_BancoNomeProcedureBoleto::TF_BancoNomeProcedureBoleto(QWidget* owner, db::DataSource* banco)
    : ui::Form(owner, "F_BancoNomeProcedureBoleto"), banco_(banco) {
    setCaption("Impressão de Boletos");
    auto* c = new QVBoxLayout(this);
    c->addWidget(new ui::Label(this, "LabelProcedure", "Nome do procedimento que imprimirá os Boletos"));
    EditProcedure = new ui::DBEdit(this, "EditProcedure");
    EditProcedure->bind(banco, "PROCEDURE_IMPRIME_BOLETO");
    c->addWidget(EditProcedure);
    auto* b = ui::addRow(c);
    B_Ok = new ui::Button(this, "B_Ok", "&Ok");
    B_Cancel = new ui::Button(this, "B_Cancel", "&Cancela");
    B_Cancel->modalResult = ui::mrCancel;
    b->addWidget(B_Ok);
    b->addWidget(B_Cancel);
    B_Ok->onClick = [this](QObject*) { B_OkClick(); };
    finishCreate();
}

// Pushes the typed name into the row, posts the row if it has a pending edit or insert, and then
// reopens it for editing.
void TF_BancoNomeProcedureBoleto::B_OkClick() {
    // Into the bank row's cache: it is written when the bank is saved. The name is only ever resolved
    // through the module's registry of printing routines.
    EditProcedure->updateRecord();
    db::Query* q = banco_->dataSet();
    // In Browse state there is nothing pending to post. From Edit the path is post, then edit;
    // from Browse it is edit alone.
    if (q->state() != db::DataSetState::Browse) q->post();
    // The bank row is handed back in an editing state, so the bound controls of the other windows
    // can go on changing it.
    q->edit();
    setModalResult(ui::mrOk);
}

}  // namespace faturamento
