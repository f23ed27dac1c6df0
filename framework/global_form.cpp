#include "framework/global_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "platform/ui/component.h"
#include "platform/ui/helpers.h"
#include "platform/ui/menu.h"
#include "platform/ui/grids.h"

void AlargaAoTexto(ui::SpeedButton* botao) {
    botao->ensurePolished();
    const int largura = botao->sizeHint().width() + 12;
    if (largura <= botao->width()) return;
    const int direita = botao->x() + botao->width(), cresce = largura - botao->width();
    botao->setFixedWidth(largura);
    // A bar that places its buttons side by side itself: those already to the right move along, uncovered.
    if (auto* barra = qobject_cast<ToolBarBase*>(botao->parentWidget()))
        for (QObject* o : barra->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && c != botao && !c->isWindow() && c->x() >= direita)
                c->move(c->x() + cresce, c->y());
}

ToolBarBase::ToolBarBase(QWidget* parent, const QString& name) : ui::Panel(parent, name) {
    ui::initComponent(this, name, "TToolBar");
    setFixedHeight(kAlturaBotao + 4);
}

void ToolBarBase::adiciona(QWidget* w) {
    int x = 0;
    for (QObject* o : children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (c && c != w && !c->isWindow()) x = std::max(x, c->x() + c->width());
    }
    w->setParent(this);
    w->move(x, 0);
    w->show();
}

ui::SpeedButton* ToolBarBase::adicionaBotao(const QString& name, const QString& caption, const QString& hint) {
    auto* b = new ui::SpeedButton(this, name, caption, hint);
    b->setFixedSize(kLarguraBotao, kAlturaBotao);
    b->setFlat(true);
    adiciona(b);
    AlargaAoTexto(b);
    return b;
}

PainelToolBar montaPainelToolBar(ui::Form& form) {
    PainelToolBar p;
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    p.Panel_ToolBar = new ui::Panel(&form, "Panel_ToolBar");
    p.Panel_ToolBar->setColor(Qt::white);
    auto* painel = new QVBoxLayout(p.Panel_ToolBar);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->setSpacing(0);
    p.Panel_TopToolBar = new ui::Panel(p.Panel_ToolBar, "Panel_TopToolBar");
    p.Panel_TopToolBar->setFixedHeight(2);
    p.ToolBar1 = new ToolBarBase(p.Panel_ToolBar, "ToolBar1");
    p.Bevel_Panel = new QFrame(p.Panel_ToolBar);
    ui::initComponent(p.Bevel_Panel, "Bevel_Panel", "TBevel");
    p.Bevel_Panel->setFrameShape(QFrame::HLine);
    painel->addWidget(p.Panel_TopToolBar);
    painel->addWidget(p.ToolBar1);
    painel->addWidget(p.Bevel_Panel);
    layout->addWidget(p.Panel_ToolBar);
    p.corpo = new QVBoxLayout;
    p.corpo->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(p.corpo, 1);
    return p;
}

void teclaEnterBase(ui::Form& form, QChar& key, bool memoMantemEnter) {
    if (key != QChar('\r')) return;
    QWidget* ativo = form.activeControl();
    ui::Control* c = ativo ? ui::Control::of(ativo) : nullptr;
    const ui::Control::Kind kind = c ? c->kind() : ui::Control::Kind::Input;
    if (kind == ui::Control::Kind::DataGrid) {
        c->enterInGrid();
        return;
    }
    if (memoMantemEnter) {
        const bool memo = kind == ui::Control::Kind::Memo || qobject_cast<QPlainTextEdit*>(ativo) ||
                          qobject_cast<QTextEdit*>(ativo);
        if (memo || kind == ui::Control::Kind::GridSuite) return;
    }
    key = QChar();
    form.selectNext(true);
}

BotaoSair montaBotaoSair(ui::Form& form, ToolBarBase* bar, const QString& hint, const QString& captionMenu) {
    BotaoSair b;
    b.B_Sair = bar->adicionaBotao("B_Sair", "&Sair", hint);
    b.PopupMenu3 = new ui::PopupMenu(&form, "PopupMenu3");
    b.Sair1 = b.PopupMenu3->addItem("Sair1", captionMenu, QKeyCombination(Qt::Key_Escape));
    form.setPopupMenu(b.PopupMenu3);
    return b;
}

void formCreateBase() {
    ui::processMessages();
    FormularioCriado = true;
}

void formShowBase(const ui::Form& form) { FormularioAtual = form.objectName(); }

void formDestroyBase() { FormularioAtual.clear(); }

TF_Global_Form::TF_Global_Form(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    setCaption("<Inserir um Título>");
    aplicaPainelToolBar(*this);
}

void TF_Global_Form::B_SairClick(QObject*) { closeForm(); }
