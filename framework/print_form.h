#pragma once
// Base of the report parameter windows: the tool bar with "&Visualiza", "&Imprime" and "&Sair", Enter
// moving to the next control, and a guard that keeps a report button from running twice at once (a
// preview runs the message loop, so a second click could otherwise start the report again).
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/prompter.h"

namespace ui {
class PopupMenu;
class MenuItem;
class Panel;
}  // namespace ui

// The tool bar and click guard both parameter-window bases share.
class FormularioRelatorio : public ui::Form {
    Q_OBJECT
public:
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::Panel* ToolBar1 = nullptr;
    ui::SpeedButton* B_Visualiza = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    QFrame* Bevel_Panel = nullptr;
    // The printer, copies and page range derived windows ask for before printing.
    ui::PrinterChoice PrintDialog1;

    // Derived windows replace these (and may call them as inherited).
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    void B_SairClick();

    // Takes the handlers bound to the two report buttons and binds the guard in their place.
    void FormCreate();
    bool botaoClicado() const { return BotaoClicado; }

protected:
    FormularioRelatorio(QWidget* owner, const QString& name);
    void adicionaBotao(QWidget* botao);
    ui::NotifyEvent EventoVisualizaFilho;
    ui::NotifyEvent EventoImprimeFilho;

private:
    void executaGuardado(const ui::NotifyEvent& evento, QObject* sender);
    bool BotaoClicado = false;
};

class TF_Print_Form : public FormularioRelatorio {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* owner = nullptr, const QString& name = QStringLiteral("F_Print_Form"));

    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Visualiza1 = nullptr;
    ui::MenuItem* Imprime1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
    QFrame* ToolButton7 = nullptr;

    // Enables the report buttons by the user's permission to print this window.
    void FormShow();
};
