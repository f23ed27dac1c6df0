// Forms, the handler guard, leaving a field, prompts, modal runs, shortcuts and languages, driven as a
// user would.
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QKeyEvent>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/language.h"
#include "platform/ui/menu.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/user_hands.h"
#include "korva_paths.h"

using korva::test::UiTest;

namespace {

// A small window as the modules write them: tool-bar buttons, two edits, a pop-up menu.
class TF_Teste : public ui::Form {
public:
    // Creation order matters here: a later test expects the component list in exactly this
    // sequence, and moving on from Edit1 lands on Edit2, from Memo1 on Edit3. finishCreate() comes
    // last, once the controls, the menu and their handlers exist.
    explicit TF_Teste(QWidget* owner = nullptr, const QString& name = "F_Teste") : ui::Form(owner, name) {
        B_Grava = new ui::SpeedButton(this, "B_Grava", "&Grava", "Gravar e fechar a tela");
        B_Sair = new ui::SpeedButton(this, "B_Sair", "&Sair", "Fechar a tela");
        Edit1 = new ui::Edit(this, "Edit1");
        Edit2 = new ui::Edit(this, "Edit2");
        Memo1 = new ui::Memo(this, "Memo1");
        Edit3 = new ui::Edit(this, "Edit3");
        PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
        Grava1 = PopupMenu1->addItem("Grava1", "&Grava", ui::textToShortCut("Ctrl+S"));
        Sair1 = PopupMenu1->addItem("Sair1", "&Sair", ui::textToShortCut("Esc"));
        setPopupMenu(PopupMenu1);
        B_Sair->onClick = [this](QObject*) { closeForm(); };
        // The menu items click the buttons instead of acting themselves, so a test that replaces
        // B_Grava->onClick also changes what Ctrl+S does. B_Grava starts without a handler, and
        // Esc goes through B_Sair to closeForm().
        Sair1->onClick = [this](QObject*) { B_Sair->click(); };
        Grava1->onClick = [this](QObject*) { B_Grava->click(); };
        finishCreate();
    }
    ui::SpeedButton *B_Grava, *B_Sair;
    ui::Edit *Edit1, *Edit2, *Edit3;
    ui::Memo* Memo1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem *Grava1, *Sair1;
};

}  // namespace

// Walks one click handler through four outcomes: a silent abort, an error with a handler
// installed, an error with none, and an error whose handler itself throws. The lambdas capture
// locals by reference, so they rely on `f` being pressed within this test.
TEST_F(UiTest, GuardKeepsAbortQuietAndSendsOtherErrorsToTheHandler) {
    TF_Teste f;
    f.show();
    QStringList handled;
    ui::setExceptionHandler([&](QObject* sender, const std::exception& e) {
        handled << sender->objectName() + ": " + QString::fromUtf8(e.what());
    });
    int runs = 0;
    f.B_Grava->onClick = [&](QObject*) {
        ++runs;
        // Raises after the counter has gone up, so runs == 1 with an empty `handled` shows that
        // the click ran and its abort was swallowed, not that the click was lost.
        ui::silentAbort();
    };
    korva::test::press(f.B_Grava);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(handled.isEmpty());

    f.B_Grava->onClick = [&](QObject*) { throw std::runtime_error("ORA-20001: Falha"); };
    korva::test::press(f.B_Grava);
    ASSERT_EQ(handled.size(), 1);
    // The sender handed to the handler is the control whose event raised, here the button, not the
    // form.
    EXPECT_EQ(handled[0], "B_Grava: ORA-20001: Falha");

    // Without an installed handler the error becomes a critical message through the prompter.
    ui::setExceptionHandler({});
    // The answer has to be queued before the press, because the message is raised while the click
    // is being handled. The second argument is text the prompt must contain.
    prompts->answer(ui::mrOk, "Falha");
    korva::test::press(f.B_Grava);
    ASSERT_EQ(prompts->prompts().size(), 1);
    EXPECT_EQ(prompts->prompts()[0].kind, ui::MessageKind::Error);

    // A handler that fails itself falls back to the message box with the error it was handling.
    ui::setExceptionHandler([](QObject*, const std::exception&) { throw std::runtime_error("lookup failed"); });
    // Expects the text of the button's error, not "lookup failed": the failure inside the handler
    // must not hide the original one.
    prompts->answer(ui::mrOk, "ORA-20001: Falha");
    korva::test::press(f.B_Grava);
    // Zero pending answers proves the message box really appeared and used up the queued answer.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// Edit1's exit handler refuses while the field is empty. The same refusal is tried by direct focus
// change and by selectNext(), then lifted by filling the field.
TEST_F(UiTest, ExitHandlerThatRaisesKeepsTheFocus) {
    TF_Teste f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.Edit1->setFocus();
    ASSERT_EQ(f.activeControl(), f.Edit1);
    int exits = 0, enters = 0;
    f.Edit1->onExit = [&](QObject*) {
        ++exits;
        if (f.Edit1->text().isEmpty()) ui::silentAbort();
    };
    f.Edit2->onEnter = [&](QObject*) { ++enters; };

    f.Edit2->setFocus();  // as a click on the other field
    // The refused exit puts the focus back on Edit1, and Edit2's onEnter must not have run in
    // between, hence enters == 0.
    EXPECT_EQ(f.activeControl(), f.Edit1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 0);

    f.selectNext();  // Tab
    EXPECT_EQ(f.activeControl(), f.Edit1);
    EXPECT_EQ(exits, 2);

    // With text in the field the third exit passes, so exits reaches 3 and Edit2 is entered for
    // the first time.
    f.Edit1->setText("10");
    f.selectNext();
    EXPECT_EQ(f.activeControl(), f.Edit2);
    EXPECT_EQ(exits, 3);
    EXPECT_EQ(enters, 1);

    // An error (not an abort) is shown and also keeps the focus.
    f.Edit2->onExit = [](QObject*) { throw std::runtime_error("Valor inválido"); };
    prompts->answer(ui::mrOk, "Valor inválido");
    f.Edit1->setFocus();
    EXPECT_EQ(f.activeControl(), f.Edit2);

    // setActiveControl(nullptr) runs the exit and lets its error reach the caller; the focus stays.
    EXPECT_THROW(f.setActiveControl(nullptr), std::runtime_error);
    EXPECT_EQ(f.activeControl(), f.Edit2);
    // The handler must be cleared first; while it throws, the active control cannot be dropped.
    f.Edit2->onExit = nullptr;
    f.setActiveControl(nullptr);
    EXPECT_EQ(f.activeControl(), nullptr);

    // Handlers may call another control's exit handler directly (no control does: a window's code does).
    f.Edit1->setText("");
    EXPECT_THROW(f.Edit1->onExit(f.Edit1), ui::Abort);
}

TEST_F(UiTest, AWindowsFirstFocusEntersItsFieldAndComingBackDoesNot) {
    TF_Teste f;
    QStringList log;
    // Both fields write to one log, so the order between leaving one and entering the other can be
    // checked as well as the counts.
    for (ui::Edit* e : {f.Edit1, f.Edit2}) {
        e->onEnter = [&log](QObject* s) { log << "enter " + s->objectName(); };
        e->onExit = [&log](QObject* s) { log << "exit " + s->objectName(); };
    }
    f.show();
    QApplication::setActiveWindow(&f);
    f.Edit1->setFocus();
    ASSERT_EQ(f.activeControl(), f.Edit1);
    EXPECT_EQ(log, QStringList{"enter Edit1"});

    // Another window takes the focus and gives it back: the field was never left, so neither runs again.
    {
        // Lives in its own block so that it is destroyed before `f` is activated again.
        TF_Teste other(nullptr, "F_Outra");
        other.show();
        QApplication::setActiveWindow(&other);
        other.Edit3->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), other.Edit3);
    }
    QApplication::setActiveWindow(&f);
    f.Edit1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.Edit1);
    EXPECT_EQ(log, QStringList{"enter Edit1"});

    f.selectNext();  // Tab
    EXPECT_EQ(log, (QStringList{"enter Edit1", "exit Edit1", "enter Edit2"}));

    // Closed and opened again (an editor kept between uses), its first focus enters the field anew.
    f.hide();
    // Cleared after hide(), so whatever hiding may log stays out of the check and what remains
    // comes from reopening.
    log.clear();
    f.show();
    QApplication::setActiveWindow(&f);
    f.Edit2->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.Edit2);
    EXPECT_EQ(log, QStringList{"enter Edit2"});
}

// Starts on a given control, presses Enter, and compares the name of the control that is active
// afterwards. A fresh form per case keeps focus and text from carrying over.
TEST_F(UiTest, EnterMovesToTheNextControlExceptInMemos) {
    struct Case {
        ui::EnterKey mode;
        // A plain function pointer suffices because the lambdas capture nothing; the control is
        // picked from the form built inside the loop.
        QWidget* (*start)(TF_Teste&);
        QString expected;
    };
    // Memo1 appears under two modes: NextControl leaves Enter to the memo as a line break, while
    // NextControlExceptGrids moves on to Edit3. Normal does not move even from a single-line edit.
    const Case cases[] = {
        {ui::EnterKey::NextControl, [](TF_Teste& f) -> QWidget* { return f.Edit1; }, "Edit2"},
        {ui::EnterKey::NextControl, [](TF_Teste& f) -> QWidget* { return f.Memo1; }, "Memo1"},
        {ui::EnterKey::NextControlExceptGrids, [](TF_Teste& f) -> QWidget* { return f.Memo1; }, "Edit3"},
        {ui::EnterKey::Normal, [](TF_Teste& f) -> QWidget* { return f.Edit1; }, "Edit1"},
    };
    for (const Case& c : cases) {
        TF_Teste f;
        f.enterKey = c.mode;
        f.show();
        QApplication::setActiveWindow(&f);
        QWidget* start = c.start(f);
        start->setFocus();
        press(start, Qt::Key_Return, Qt::NoModifier, "\r");
        EXPECT_EQ(f.activeControl()->objectName(), c.expected);
        if (c.expected == "Memo1") {
            EXPECT_EQ(f.Memo1->lines().size(), 2);  // Enter stayed a line break
        }
    }
}

TEST_F(UiTest, KeyPreviewSeesKeysFirstAndMaySwallowThem) {
    TF_Teste f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.Edit1->setFocus();
    QString seen;
    f.keyPreview = true;
    // The key comes by reference, so setting it to a null QChar swallows it. For "a" then "x", the
    // form sees both in lower case, before Edit1 turns "a" into "A", and "x" never reaches the
    // field.
    f.onKeyPress = [&](ui::Form&, QChar& key) {
        seen += key;
        if (key == 'x') key = QChar();
    };
    f.Edit1->onKeyPress = [](QObject*, QChar& key) { key = key.toUpper(); };
    press(f.Edit1, Qt::Key_A, Qt::NoModifier, "a");
    press(f.Edit1, Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(seen, "ax");
    EXPECT_EQ(f.Edit1->text(), "A");
}

TEST_F(UiTest, ShortcutsAreAnsweredByHiddenItemsButNotByDisabledOnes) {
    TF_Teste f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.Edit1->setFocus();
    int saves = 0;
    f.B_Grava->onClick = [&](QObject*) { ++saves; };
    f.Grava1->setVisible(false);
    // "\x13" is the control character a keyboard delivers for Ctrl+S. The path is shortcut,
    // Grava1, B_Grava->click(), then the counter.
    press(f.Edit1, Qt::Key_S, Qt::ControlModifier, "\x13");
    EXPECT_EQ(saves, 1);
    // Exactly Ctrl: Ctrl+Shift+S is another shortcut.
    press(f.Edit1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "\x13");
    EXPECT_EQ(saves, 1);
    f.Grava1->setEnabled(false);
    press(f.Edit1, Qt::Key_S, Qt::ControlModifier, "\x13");
    EXPECT_EQ(saves, 1);

    // A control's own pop-up menu answers while the focus is inside it; duplicates: the first wins.
    auto* grid = new ui::PopupMenu(&f, "PopupMenu2");
    auto* a = grid->addItem("Adiciona1", "&Adiciona", ui::textToShortCut("Insert"));
    auto* b = grid->addItem("Adiciona2", "&Adiciona", ui::textToShortCut("Ins"));
    int first = 0, second = 0;
    a->onClick = [&](QObject*) { ++first; };
    b->onClick = [&](QObject*) { ++second; };
    // Attaches the menu to Edit2 alone. Insert pressed in Edit1 therefore leaves the count at 0,
    // and the same key in Edit2 raises it to 1.
    ui::setPopupMenu(f.Edit2, grid);
    press(f.Edit1, Qt::Key_Insert);
    EXPECT_EQ(first, 0);
    f.Edit2->setFocus();
    press(f.Edit2, Qt::Key_Insert);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Esc reaches the hidden Sair1, which clicks B_Sair and closes the window.
    f.Sair1->setVisible(false);
    press(f.Edit2, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// Covers modifiers in any letter case, "Enter" mapping to Key_Return, and text that yields no
// shortcut at all.
TEST(ShortCutText, ParsesTheWindowsKeyNames) {
    struct Case {
        const char* text;
        QKeyCombination expected;
    };
    const Case cases[] = {
        {"Ctrl+S", QKeyCombination(Qt::ControlModifier, Qt::Key_S)},
        {"ctrl+shift+F12", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F12)},
        {"Alt+Enter", QKeyCombination(Qt::AltModifier, Qt::Key_Return)},
        {"Ctrl+Del", QKeyCombination(Qt::ControlModifier, Qt::Key_Delete)},
        {"Insert", QKeyCombination(Qt::NoModifier, Qt::Key_Insert)},
        {"F8", QKeyCombination(Qt::NoModifier, Qt::Key_F8)},
        {"Esc", QKeyCombination(Qt::NoModifier, Qt::Key_Escape)},
        {"Ctrl+", QKeyCombination()},
        {"Ctrl+Bogus", QKeyCombination()},
        {"", QKeyCombination()},
        {"F25", QKeyCombination()},
    };
    for (const Case& c : cases) {
        const QKeyCombination k = ui::textToShortCut(c.text);
        EXPECT_EQ(k, c.expected) << c.text;
        // A default QKeyCombination stands for no shortcut. Unusable text gives that whole value,
        // so "Ctrl+" does not keep its Ctrl, and isNoShortCut() must agree.
        if (c.expected == QKeyCombination()) {
            EXPECT_TRUE(ui::isNoShortCut(k)) << c.text;
        }
    }
}

TEST_F(UiTest, ScriptedPrompterAnswersInOrderAndFailsOnTheUnexpected) {
    // Answers are used in the order queued. The text may be just part of the prompt: "Deseja
    // excluir" matches "Deseja excluir registro?".
    prompts->answer(ui::mrNo, "Deseja excluir").answerInput("quebra", ui::mrOk, "Motivo");
    EXPECT_EQ(ui::ask("Deseja excluir registro?"), ui::mrNo);
    QString motivo;
    // True corresponds to the scripted mrOk, and the typed text comes back through `motivo`.
    EXPECT_TRUE(ui::inputQuery("Cancelamento", "Motivo", motivo));
    EXPECT_EQ(motivo, "quebra");
    ASSERT_EQ(prompts->prompts().size(), 2);
    EXPECT_EQ(prompts->prompts()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(prompts->prompts()[0].kind, ui::MessageKind::Confirmation);

    // Unexpected prompts raise and are reported; silence the reporter to observe it here.
    ui::ScriptedPrompter::setFailureReporter({});
    EXPECT_THROW(ui::showMessage("Nada esperado"), ui::UnexpectedPrompt);
    // This is the second kind of failure: an answer is waiting, but its text does not match the
    // prompt. The earlier one had nothing queued. Both are counted in failures().
    prompts->answer(ui::mrOk, "outro texto");
    EXPECT_THROW(ui::showMessage("Texto diferente"), ui::UnexpectedPrompt);
    EXPECT_EQ(prompts->failures().size(), 2);
    // The clipboard is no prompt: it just keeps the text.
    ui::setClipboardText("técnica");
    EXPECT_EQ(ui::clipboardText(), "técnica");
}

TEST_F(UiTest, SaveDialogAsksBeforeOverwriting) {
    const QString existing = QString(KORVA_BINARY_DIR) + "/ui-overwrite-test.xml";
    // The file must really exist on disk, though empty, for the overwrite question to be asked.
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ui::FileDialogOptions o;
    o.filter = "Xml Files (.xml)|.xml";
    o.defaultExtension = "xml";
    o.overwritePrompt = true;
    // chopped(4) drops ".xml", so the default extension has to be added back before the existing
    // file is noticed. Answering No gives an empty name, as a cancelled dialog would.
    prompts->answerFile(ui::PromptType::SaveFile, existing.chopped(4)).answer(ui::mrNo, "já existe");
    EXPECT_EQ(ui::saveFileName(o), QString());
    prompts->answerFile(ui::PromptType::SaveFile, existing).answer(ui::mrYes, "já existe");
    EXPECT_EQ(ui::saveFileName(o), existing);
    EXPECT_EQ(ui::qtFileFilter(o.filter), "Xml Files (.xml) (*.xml)");
    QFile::remove(existing);
}

// Runs one modal window from inside another with no user present. The driver is called with the
// form being shown, and the callback's return value serves as its modal result.
TEST_F(UiTest, ModalTakeOverDrivesNestedWindows) {
    TF_Teste outer(nullptr, "F_Externa");
    QStringList events;
    outer.onShow = [&](ui::Form&) { events << "show"; };
    outer.onActivate = [&](ui::Form&) { events << "activate"; };
    outer.onCloseQuery = [&](ui::Form&, bool& can) {
        // The outer window refuses to close until Edit1 has text, which it gets only from the
        // inner window.
        can = !outer.Edit1->text().isEmpty();
        events << (can ? "closequery ok" : "closequery refused");
    };
    outer.onClose = [&](ui::Form&, ui::CloseAction&) { events << "close"; };
    int innerResult = 0;
    outer.B_Grava->onClick = [&](QObject*) {
        TF_Teste inner(&outer, "F_Interna");
        innerResult = inner.showModal();
        // `inner` is on the stack and still alive after showModal() returns, so its field can be
        // read here before the handler ends.
        outer.Edit1->setText(inner.Edit1->text());
        outer.setModalResult(ui::mrOk);
    };

    ui::ModalDriver driver;
    int rounds = 0;
    driver.on("F_Interna", [](ui::Form& f) {
        // The cast holds because the name "F_Interna" is given here to a TF_Teste.
        static_cast<TF_Teste&>(f).Edit1->setText("preenchido");
        return int(ui::mrYes);
    });
    driver.on("F_Externa", [&](ui::Form& f) {
        ++rounds;
        if (rounds == 1) return int(ui::mrCancel);  // refused: the window stays and is driven again
        korva::test::press(f, "B_Grava");
        // The press has already set mrOk through B_Grava's handler; mrNone leaves that result in
        // place.
        return int(ui::mrNone);
    });
    EXPECT_EQ(outer.showModal(), ui::mrOk);
    EXPECT_EQ(innerResult, ui::mrYes);
    EXPECT_EQ(outer.Edit1->text(), "preenchido");
    EXPECT_EQ(rounds, 2);
    // Show and activate occur once although the window is driven twice, and onClose runs only
    // after the query has been accepted.
    EXPECT_EQ(events, QStringList({"show", "activate", "closequery refused", "closequery ok", "close"}));
    // The outer form is listed once for its two rounds: a refused close continues the same run.
    EXPECT_EQ(driver.runs(), QStringList({"F_Externa", "F_Interna"}));
    EXPECT_FALSE(outer.isVisible());

    // A form nobody expected fails the run instead of waiting for a user.
    TF_Teste stray(nullptr, "F_Perdida");
    EXPECT_THROW(stray.showModal(), std::runtime_error);
}

TEST_F(UiTest, ComponentsKeepNamesClassNamesAndCreationOrder) {
    TF_Teste f;
    QStringList names;
    for (QObject* c : f.componentList()) names << c->objectName();
    // The list follows creation order, with the menu items as entries of their own after their
    // menu.
    EXPECT_EQ(names, QStringList({"B_Grava", "B_Sair", "Edit1", "Edit2", "Memo1", "Edit3", "PopupMenu1", "Grava1", "Sair1"}));
    EXPECT_EQ(ui::className(f.findChild<QWidget*>("B_Grava")), "TSpeedButton");
    EXPECT_EQ(ui::className(f.findChild<QAction*>("Sair1")), "TMenuItem");
    // The lookup ignores letter case: "edit2" finds Edit2.
    EXPECT_EQ(f.component<ui::Edit>("edit2"), f.Edit2);
    EXPECT_EQ(f.B_Grava->text(), "&Grava");
}

TEST_F(UiTest, LanguageSwitchReCaptionsLiveForms) {
    // The dispatcher is a shared instance that outlives this test, so the language is set to 1 at
    // the start and put back to 1 at the end.
    auto& dispatcher = ui::LanguageDispatcher::instance();
    dispatcher.setLanguage(1);
    TF_Teste f;
    auto* lang = new ui::Language(&f, "siLang_F_Teste");
    // Languages count from 1 in the order of the list: 1 gives "&Sair", 2 "&Salir", 3 "E&xit".
    lang->addCaption("B_Sair", {"&Sair", "&Salir", "E&xit"});
    lang->addCaption("Sair1", {"&Sair", "&Salir", "E&xit"});
    // An entry under the form's own name sets its window title.
    lang->addCaption("F_Teste", {"Teste", "Prueba", "Test"});
    lang->addString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    dispatcher.setLanguage(3);
    EXPECT_EQ(f.B_Sair->text(), "E&xit");
    EXPECT_EQ(f.Sair1->text(), "E&xit");
    EXPECT_EQ(f.windowTitle(), "Test");
    EXPECT_EQ(lang->string("IDS_0"), "Do you delete record?");
    dispatcher.setLanguage(2);
    EXPECT_EQ(f.B_Sair->text(), "&Salir");
    EXPECT_EQ(lang->string("IDS_0"), "Desea borrar el registro?");
    // The captions come in three languages, and 4 is rejected with an exception.
    EXPECT_THROW(dispatcher.setLanguage(4), std::runtime_error);
    dispatcher.setLanguage(1);
}

TEST_F(UiTest, CloseActionsOfAModelessForm) {
    // Allocated on the heap because CloseAction::Free deletes the form. QPointer turns null at
    // that moment, which lets the test observe the deletion.
    QPointer<TF_Teste> f = new TF_Teste(nullptr, "F_Console");
    QStringList events;
    f->onDestroy = [&](ui::Form&) { events << "destroy"; };
    ui::CloseAction action = ui::CloseAction::None;
    // Reads `action` by reference, so assigning the variable before each closeForm() selects the
    // outcome without replacing the handler.
    f->onClose = [&](ui::Form&, ui::CloseAction& a) { a = action; };
    f->show();
    EXPECT_FALSE(f->closeForm());  // None: stays open
    EXPECT_TRUE(f->isVisible());
    action = ui::CloseAction::Hide;
    EXPECT_TRUE(f->closeForm());
    EXPECT_FALSE(f->isVisible());
    f->show();
    action = ui::CloseAction::Free;
    EXPECT_TRUE(f->closeForm());
    // Free defers the deletion to an event. No event loop is running here, so the event is
    // delivered by hand; without this the pointer would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    // A single "destroy" shows that closing with None or Hide did not run onDestroy.
    EXPECT_EQ(events, QStringList({"destroy"}));
}
