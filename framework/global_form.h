#pragma once
// The base windows' common frame: the white tool-bar panel at the top (a bottom line, an upper strip and
// the tool bar itself, whose buttons are 70 x 26, or wider where the caption needs it), and the handlers
// every plain window shares: Esc through the close button, Enter moving to the next control, and the
// module-wide record of the window shown last.
#include <QString>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

class QVBoxLayout;

namespace ui {
class PopupMenu;
class MenuItem;
}

// Widens a bar button whose caption does not fit the bar's width, so the caption is never cut.
void AlargaAoTexto(ui::SpeedButton* botao);

// The tool bar: buttons are placed left to right in the order they are added; OrganizaToolBar may move
// them afterwards.
class ToolBarBase : public ui::Panel {
    Q_OBJECT
public:
    ToolBarBase(QWidget* parent, const QString& name);
    static constexpr int kLarguraBotao = 70;
    static constexpr int kAlturaBotao = 26;
    // Creates a tool button at the right end of the bar, as wide as its caption needs.
    ui::SpeedButton* adicionaBotao(const QString& name, const QString& caption, const QString& hint = {});
    // Puts a control made elsewhere at the right end of the bar.
    void adiciona(QWidget* w);
};

// The parts of the tool-bar panel, built the same way by every base window.
struct PainelToolBar {
    ui::Panel* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ToolBarBase* ToolBar1 = nullptr;
    QVBoxLayout* corpo = nullptr;  // where derived windows put their controls, under the tool bar
};
PainelToolBar montaPainelToolBar(ui::Form& form);
// Builds the panel on a base window and fills the window's members of the same names.
template <class F>
void aplicaPainelToolBar(F& form) {
    const PainelToolBar p = montaPainelToolBar(form);
    form.Panel_ToolBar = p.Panel_ToolBar;
    form.Bevel_Panel = p.Bevel_Panel;
    form.Panel_TopToolBar = p.Panel_TopToolBar;
    form.ToolBar1 = p.ToolBar1;
    form.corpo = p.corpo;
}

// The Enter handling of the base windows (FormKeyPress): Enter moves to the next control in tab order and
// is swallowed; in a data grid it selects the next column, wrapping to the first. `memoMantemEnter`: in a
// multi-line text or a cell of a table view Enter keeps its normal meaning.
void teclaEnterBase(ui::Form& form, QChar& key, bool memoMantemEnter);

// What the single windows share: the close button B_Sair on the tool bar, the pop-up menu PopupMenu3 whose
// item Sair1 (shortcut Esc) clicks it, and their creation, show and destroy handlers.
struct BotaoSair {
    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
};
BotaoSair montaBotaoSair(ui::Form& form, ToolBarBase* bar, const QString& hint, const QString& captionMenu);
// Builds the close button and its menu on a single window and binds the window's handlers to its events.
template <class F>
void montaJanelaSimples(F& form, const QString& hint, const QString& captionMenu) {
    form.setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
    form.setSizeGripEnabled(true);
    form.keyPreview = true;
    const BotaoSair b = montaBotaoSair(form, form.ToolBar1, hint, captionMenu);
    form.B_Sair = b.B_Sair;
    form.PopupMenu3 = b.PopupMenu3;
    form.Sair1 = b.Sair1;
    form.B_Sair->onClick = [&form](QObject* s) { form.B_SairClick(s); };
    form.Sair1->onClick = [&form](QObject* s) { form.Sair1Click(s); };
    form.onCreate = [&form](ui::Form&) { form.FormCreate(); };
    form.onShow = [&form](ui::Form&) { form.FormShow(); };
    form.onDestroy = [&form](ui::Form&) { form.FormDestroy(); };
    form.onKeyPress = [&form](ui::Form&, QChar& key) { form.FormKeyPress(key); };
}
// FormCreate: lets the message loop run once and records that a base window was created.
void formCreateBase();
// FormShow / FormDestroy: the module-wide FormularioAtual follows the window shown last.
void formShowBase(const ui::Form& form);
void formDestroyBase();

class TF_Global_Form : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* owner = nullptr, const QString& name = "F_Global_Form");

    ui::Panel* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ToolBarBase* ToolBar1 = nullptr;

    // Where derived windows put their controls, under the tool bar.
    QVBoxLayout* corpo = nullptr;

    virtual void B_SairClick(QObject* sender);
};
