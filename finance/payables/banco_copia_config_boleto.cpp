/*
 * Replaces the slip field map of one bank with a copy of another bank's, working on the
 * CONFIG_BOLETO rows kind by kind (TIPO 0 or 1). The layout class builds the controls, and the
 * derived class wires them and does the work. The source bank is not a parameter: B_OkClick reads
 * it from the text of L_BancoOrigem, so that label must hold the numeric code before OK is
 * pressed. The destination is typed in NumEdit1 or picked in a search, and both ways end in
 * NumEdit1Exit, which shows its name.
 */
#include "finance/payables/banco_copia_config_boleto.h"

#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "finance/payables/rotinas_pagar.h"
#include "framework/pesquisa_global2.h"
#include "framework/pesquisa_global5.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"

namespace faturamento {

TCF_BancoCopiaConfigBoleto::TCF_BancoCopiaConfigBoleto(QWidget* owner) : ui::Form(owner, "F_BancoCopiaConfigBoleto") {
    setCaption("Copiar Configuração do Boleto de um Banco para Outro");
    auto* c = new QVBoxLayout(this);
    auto* l1 = ui::addRow(c);
    L_BancoOrigem = ui::labelled(l1, "Banco Origem", new ui::Label(this, "L_BancoOrigem"));
    L_NomeBancoOrigem = new ui::Label(this, "L_NomeBancoOrigem");
    l1->addWidget(L_NomeBancoOrigem, 1);
    auto* l2 = ui::addRow(c);
    l2->addWidget(new ui::Label(this, "LabelTipo", "Tipo Origem"));
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "Código de Barras");
    CheckBox2 = new ui::CheckBox(this, "CheckBox2", "Linha Digitável");
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    l2->addWidget(CheckBox1);
    l2->addWidget(CheckBox2);
    auto* l3 = ui::addRow(c);
    NumEdit1 = ui::labelled(l3, "Banco Destino", new ui::Edit(this, "NumEdit1"));
    NumEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*"), NumEdit1));
    b_banco = new ui::SpeedButton(this, "b_banco", "...");
    l3->addWidget(b_banco);
    Label36 = new ui::Label(this, "Label36");
    l3->addWidget(Label36, 1);
    auto* l4 = ui::addRow(c);
    B_Ok = new ui::Button(this, "B_Ok", "&Ok");
    B_Cancel = new ui::Button(this, "B_Cancel", "&Cancela");
    B_Cancel->modalResult = ui::mrCancel;
    l4->addWidget(B_Ok);
    l4->addWidget(B_Cancel);
}

TF_BancoCopiaConfigBoleto::TF_BancoCopiaConfigBoleto(QWidget* owner) : TCF_BancoCopiaConfigBoleto(owner) {
    NumEdit1->onExit = [this](QObject*) { NumEdit1Exit(); };
    // F3 goes through the button's click, so the key and the mouse share one search path.
    NumEdit1->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) b_banco->click();
    };
    b_banco->onClick = [this](QObject*) { b_bancoClick(); };
    B_Ok->onClick = [this](QObject*) { B_OkClick(); };
    onShow = [this](ui::Form&) { CheckBox1->setFocus(); };
    finishCreate();
}

// Code 0, which a blank field also gives, counts as no bank: the name is cleared and no query is
// run.
void TF_BancoCopiaConfigBoleto::NumEdit1Exit() {
    const double banco = NumEdit1->text().toDouble();
    Label36->setText(banco != 0 ? pagar::valor("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", banco}}).toString()
                                : QString());
}

void TF_BancoCopiaConfigBoleto::b_bancoClick() {
    NumEdit1->setFocus();
    TF_PesquisaGlobal5 p;
    // A null result leaves the typed code and its name as they were.
    const QVariant v = p.Open("SELECT NOME \"Nome\", CODIGO_BANCO \"CÓDIGO\" FROM KORVA_FIN.BANCO", 2, 1, 1, pgWordSearch, {});
    if (v.isNull()) return;
    NumEdit1->setText(QString::number(v.toLongLong()));
    // Setting the text from code does not move the focus, so the exit handler is called by hand to
    // refresh the name.
    NumEdit1Exit();
}

void TF_BancoCopiaConfigBoleto::B_OkClick() {
    const QString origem = L_BancoOrigem->text();
    const QString destino = NumEdit1->text().trimmed();
    if (destino == origem) {
        ui::showMessage("Não é permitido fazer a copia para o mesmo banco!", ui::MessageKind::Error);
        NumEdit1->setFocus();
        return;
    }
    // Counts a bank's rows of one kind; it serves both the source checks and the overwrite
    // question.
    auto linhas = [&](const QString& banco, int tipo) {
        return pagar::valor("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :B AND TIPO = :T",
                            {{"B", banco.toDouble()}, {"T", tipo}})
            .toInt();
    };
    // A kind the source lacks is unticked once the user agrees to go on. Otherwise the DELETE
    // below would empty that kind at the destination and the INSERT would bring nothing back. With
    // 5 source rows of kind 0 and none of kind 1, only kind 0 is replaced.
    if (CheckBox1->isChecked() && linhas(origem, 0) == 0) {
        if (ui::ask("O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo assim?") != ui::mrYes)
            return;
        CheckBox1->setChecked(false);
    }
    if (CheckBox2->isChecked() && linhas(origem, 1) == 0) {
        if (ui::ask("O Banco Origem não possui configurações para Linha Digitável! Deseja continuar mesmo assim?") != ui::mrYes)
            return;
        CheckBox2->setChecked(false);
    }
    // Built after the questions above, since they may have unticked a box; the list can therefore
    // be empty even if the user had ticked one.
    QList<int> tipos;
    if (CheckBox1->isChecked()) tipos << 0;
    if (CheckBox2->isChecked()) tipos << 1;
    if (tipos.isEmpty()) {
        ui::showMessage("Nenhum tipo selecionado para a cópia!", ui::MessageKind::Warning);
        return;
    }
    // Only the chosen kinds are counted, as rows of the other kind are not touched.
    int existentes = 0;
    for (int t : tipos) existentes += linhas(destino, t);
    if (existentes > 0 && ui::ask("O Banco Destino já possui configurações! Deseja regravá-las?") != ui::mrYes) return;
    // One transaction: the destination is replaced whole or not at all.
    db::Database* base = db::defaultDatabase();
    // When a transaction is already open it is joined: commit and rollback are then left to
    // whoever started it, and a failure still reaches the caller through the rethrow.
    const bool propria = !base->inTransaction();
    if (propria) base->startTransaction();
    try {
        for (int t : tipos) {
            // Deleting first keeps a repeated copy from adding a second set of rows.
            pagar::conexao().execute("DELETE FROM KORVA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :B AND TIPO = :T",
                                     {{"B", destino.toDouble()}, {"T", t}});
            pagar::conexao().execute(
                "INSERT INTO KORVA_FIN.CONFIG_BOLETO (CODIGO_BANCO, ORDEM, NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, TIPO)\n"
                "SELECT :D, ORDEM, NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, TIPO FROM KORVA_FIN.CONFIG_BOLETO\n"
                " WHERE CODIGO_BANCO = :O AND TIPO = :T ORDER BY ORDEM",
                {{"D", destino.toDouble()}, {"O", origem.toDouble()}, {"T", t}});
        }
        if (propria) base->commit();
    } catch (...) {
        if (propria && base->inTransaction()) base->rollback();
        throw;
    }
    ui::showMessage("Copia Efetuada!", ui::MessageKind::Information);
}

}  // namespace faturamento
