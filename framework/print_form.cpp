/*
 * Builds the tool bar of a report window and puts a click guard around its two report buttons. The
 * constructor binds the buttons to the click methods; the onCreate event then runs FormCreate,
 * which saves those handlers and binds executaGuardado in front of them. A click passes through
 * the guard to the saved handler and on to the virtual method a derived window overrides. Both
 * buttons share the flag BotaoClicado, so a running preview holds off printing too.
 */
#include "framework/print_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/menu.h"

FormularioRelatorio::FormularioRelatorio(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    setCaption(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    keyPreview = true;

    auto* layout = new QVBoxLayout(this);
    Panel_ToolBar = new ui::Panel(this, QStringLiteral("Panel_ToolBar"));
    auto* toolBarLayout = new QVBoxLayout(Panel_ToolBar);
    toolBarLayout->setContentsMargins(0, 0, 0, 0);
    Panel_TopToolBar = new ui::Panel(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    auto* topLayout = new QHBoxLayout(Panel_TopToolBar);
    topLayout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new ui::Panel(Panel_TopToolBar, QStringLiteral("ToolBar1"));
    // The layout installs itself on ToolBar1, which then owns it, so no pointer is kept;
    // adicionaBotao reaches it again through layout().
    new QHBoxLayout(ToolBar1);
    topLayout->addWidget(ToolBar1);
    topLayout->addStretch();
    toolBarLayout->addWidget(Panel_TopToolBar);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    ui::initComponent(Bevel_Panel, QStringLiteral("Bevel_Panel"), "TBevel");
    Bevel_Panel->setFrameShape(QFrame::HLine);
    toolBarLayout->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);
    layout->addStretch();

    // The buttons are children of ToolBar1 but not yet in its layout; the derived constructors
    // place them with adicionaBotao, in the order they want.
    B_Visualiza = new ui::SpeedButton(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"));
    B_Imprime = new ui::SpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"));
    B_Sair = new ui::SpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    B_Visualiza->onClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Imprime->onClick = [this](QObject* s) { B_ImprimeClick(s); };
    B_Sair->onClick = [this](QObject*) { B_SairClick(); };
    onCreate = [this](ui::Form&) { FormCreate(); };
}

void FormularioRelatorio::adicionaBotao(QWidget* botao) { ToolBar1->layout()->addWidget(botao); }

void FormularioRelatorio::B_VisualizaClick(QObject*) {}
void FormularioRelatorio::B_ImprimeClick(QObject*) {}
void FormularioRelatorio::B_SairClick() { closeForm(); }

void FormularioRelatorio::FormCreate() {
    ui::processMessages();
    // Whatever is bound at this point is what the guard will call; a handler assigned later would
    // replace the guard itself. This must run once: a second pass would save the guard as its own
    // target, and a click would then meet its own flag.
    EventoVisualizaFilho = B_Visualiza->onClick;
    EventoImprimeFilho = B_Imprime->onClick;
    B_Visualiza->onClick = [this](QObject* s) { executaGuardado(EventoVisualizaFilho, s); };
    B_Imprime->onClick = [this](QObject* s) { executaGuardado(EventoImprimeFilho, s); };
    BotaoClicado = false;
}

void FormularioRelatorio::executaGuardado(const ui::NotifyEvent& evento, QObject* sender) {
    setActiveControl(nullptr);  // a pending edit is finished by its exit event
    // The test stands before libera exists, so an abort here leaves the flag of the run still in
    // progress untouched.
    if (BotaoClicado) ui::silentAbort();
    BotaoClicado = true;
    // The destructor clears the flag on every way out, exceptions included; otherwise one failed
    // report would leave both buttons blocked.
    struct Libera {
        bool& clicado;
        ~Libera() { clicado = false; }
    } libera{BotaoClicado};
    if (evento) evento(sender);
}

TF_Print_Form::TF_Print_Form(QWidget* owner, const QString& name) : FormularioRelatorio(owner, name) {
    enterKey = ui::EnterKey::NextControlExceptGrids;
    B_Visualiza->setHint(QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime->setHint(QStringLiteral("Imprime o relatório"));
    B_Sair->setHint(QStringLiteral("Fecha a tela"));
    ToolButton7 = new QFrame(ToolBar1);
    ui::initComponent(ToolButton7, QStringLiteral("ToolButton7"), "TToolButton");
    ToolButton7->setFrameShape(QFrame::VLine);
    // The list order is the order on the bar, with the separator just before B_Sair.
    for (QWidget* w : {static_cast<QWidget*>(B_Visualiza), static_cast<QWidget*>(B_Imprime),
                       static_cast<QWidget*>(ToolButton7), static_cast<QWidget*>(B_Sair)})
        adicionaBotao(w);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Visualiza1 = PopupMenu1->addItem(QStringLiteral("Visualiza1"), QStringLiteral("&Visualiza"),
                                     ui::textToShortCut(QStringLiteral("Ctrl+L")));
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                                   ui::textToShortCut(QStringLiteral("Ctrl+P")));
    PopupMenu1->addSeparatorItem();
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                ui::textToShortCut(QStringLiteral("Esc")));
    setPopupMenu(PopupMenu1);
    onShow = [this](ui::Form&) { FormShow(); };
}

void TF_Print_Form::FormShow() {
    B_Imprime->setEnabled(PermissaoAcesso(QStringLiteral("print"), objectName()));
    B_Visualiza->setEnabled(PermissaoAcesso(QStringLiteral("print"), objectName()));
}
