/*
 * Warning dialog with a read-only grid of notes and a tip panel that opens below it. The
 * constructor builds the controls and wires the buttons, preencher_grid fills the rows, and
 * FormShow puts the dialog in its closed state. From then on btnDicaClick changes the panel, the
 * caption and the form height together.
 */
#include "edoc/records/nfe_msg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/controls.h"

namespace {
// Form heights without and with the tip panel; opening it adds 137 pixels.
constexpr int kAlturaFechada = 233;
constexpr int kAlturaAberta = 370;
}  // namespace

TF_NFe_Msg::TF_NFe_Msg(QWidget* owner) : ui::Form(owner, "F_NFe_Msg") {
    setCaption("Atenção");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(516, kAlturaAberta);
    auto* corpo = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* aviso = new ui::Label(this, "imgAviso");
    aviso->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lblMensagem = new ui::Label(this, "lblMensagem", "Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:");
    topo->addWidget(aviso);
    topo->addWidget(lblMensagem, 1);
    corpo->addLayout(topo);

    grdNotas = new QTableWidget(this);
    grdNotas->setObjectName("grdNotas");
    grdNotas->setColumnCount(3);
    grdNotas->horizontalHeader()->hide();
    grdNotas->verticalHeader()->hide();
    grdNotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNotas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    corpo->addWidget(grdNotas, 1);

    auto* botoes = new QHBoxLayout;
    btnDica = new ui::Button(this, "btnDica", "Dica >>");
    btnDica->onClick = [this](QObject*) { btnDicaClick(); };
    btnOK = new ui::Button(this, "btnOK", "OK");
    btnOK->onClick = [this](QObject*) { closeForm(); };
    botoes->addWidget(btnDica);
    botoes->addStretch(1);
    botoes->addWidget(btnOK);
    corpo->addLayout(botoes);

    pnlDica = new ui::Panel(this, "pnlDica", "Dica");
    auto* dica = new QVBoxLayout(pnlDica);
    dica->addWidget(new ui::Label(pnlDica, "lblDica", "Dica"));
    mmDica = new ui::Memo(pnlDica, "mmDica");
    mmDica->setReadOnly(true);
    mmDica->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmDica->setLines(
        {"Possivelmente as notas acima não foram geradas por ausência de dados obrigatórios para a Nota "
         "Fiscal ",
         "Eletrônica, por favor, verifique as seguintes situações:", "",
         "- No cadastro de Empresa/Cliente/Fornecedor, verifique se o campo CEP está relacionado a um CEP ",
         "cadastrado no sistema;", "", "- No cadastro de CEP verifique se o campo Cidade está preenchido;"});
    dica->addWidget(mmDica);
    corpo->addWidget(pnlDica);
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

void TF_NFe_Msg::preencher_grid(const TMnota& mtx_nota, qint16 mtx_linha) {
    // A negative count gives an empty grid and one above the array's 200 rows is cut: 250 shows
    // 200, and the loop cannot index past the end.
    const int linhas = std::clamp<int>(mtx_linha, 0, int(mtx_nota.size()));
    grdNotas->setRowCount(linhas);
    // The widths add up to 486, leaving 30 of the form's 516 pixels for margins and the scroll
    // bar.
    grdNotas->setColumnWidth(0, 100);
    grdNotas->setColumnWidth(1, 60);
    grdNotas->setColumnWidth(2, 326);
    // Column c takes element c + 1, so element 0 of a row is not shown. The table owns its items
    // and deletes those it replaces.
    for (int i = 0; i < linhas; ++i)
        for (int c = 0; c < 3; ++c) grdNotas->setItem(i, c, new QTableWidgetItem(mtx_nota[i][c + 1]));
}

void TF_NFe_Msg::FormShow() {
    btnDica->setFocus();
    pnlDica->hide();
    btnDica->setCaption("Dica >>");
    resize(width(), kAlturaFechada);
}

void TF_NFe_Msg::btnDicaClick() {
    // The state is read from the panel itself, so it stays right after FormShow has hidden it.
    const bool mostrar = !pnlDica->isVisible();
    pnlDica->setVisible(mostrar);
    btnDica->setCaption(mostrar ? "Dica <<" : "Dica >>");
    setFixedHeight(mostrar ? kAlturaAberta : kAlturaFechada);
}
