/*
 * Sends questions to the user (messages, input, files, folders, printers) and clipboard access
 * through one replaceable Prompter. The free functions at the end pack their arguments into a
 * Prompt, pass it to prompter() and unpack the Answer, leaving the caller's values alone on
 * cancel. QtPrompter shows real dialogs. ScriptedPrompter takes queued answers in strict order and
 * throws when a prompt does not fit the next one. The active prompter sits in a single static
 * holder, which ScopedPrompter swaps for the length of a scope.
 */
#include "platform/ui/prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <QPushButton>

namespace ui {

namespace {

// Returned by reference so that setPrompter() can swap the content. It stays empty until
// prompter() or setPrompter() fills it.
std::unique_ptr<Prompter>& current() {
    static std::unique_ptr<Prompter> p;
    return p;
}

// Shared by all scripted prompters and empty until one is set, so it is tested before each call.
std::function<void(const QString&)>& failureReporter() {
    static std::function<void(const QString&)> r;
    return r;
}

QString typeName(PromptType t) {
    switch (t) {
        case PromptType::Message: return "message";
        case PromptType::Input: return "input box";
        case PromptType::OpenFile: return "open dialog";
        case PromptType::SaveFile: return "save dialog";
        case PromptType::Folder: return "folder dialog";
        case PromptType::Printer: return "printer dialog";
    }
    return {};
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int result;
};

// The order matters: messageBox() matches buttonCaptions by index and takes the first entry as
// default when none is named. For YesNoCancel, the third caption renames Cancel.
QList<ButtonSpec> buttonsOf(Buttons b) {
    switch (b) {
        case Buttons::Ok: return {{QMessageBox::Ok, mrOk}};
        case Buttons::OkCancel: return {{QMessageBox::Ok, mrOk}, {QMessageBox::Cancel, mrCancel}};
        case Buttons::YesNo: return {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}};
        case Buttons::YesNoCancel:
            return {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}, {QMessageBox::Cancel, mrCancel}};
    }
    return {};
}

QString& defaultCaptionText() {
    static QString c;
    return c;
}

// A message or input box with no caption of its own is titled by the window it is shown over, else by the
// module's name.
QString captionOf(const Prompt& p) {
    if (!p.caption.isEmpty()) return p.caption;
    // The modal window is tried first; if it has no title, the active window's is used.
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (w && !w->windowTitle().isEmpty()) return w->windowTitle();
    return defaultCaptionText().isEmpty() ? QApplication::applicationDisplayName() : defaultCaptionText();
}

Answer messageBox(const Prompt& p) {
    QMessageBox box(QApplication::activeWindow());
    switch (p.kind) {
        case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
        case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
        case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
        case MessageKind::Custom: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setWindowTitle(captionOf(p));
    box.setText(p.text);
    const auto specs = buttonsOf(p.buttons);
    QHash<QAbstractButton*, int> results;
    for (int i = 0; i < specs.size(); ++i) {
        QAbstractButton* b = box.addButton(specs[i].button);
        // Fewer captions than buttons is fine: the remaining buttons keep Qt's own text.
        if (i < p.buttonCaptions.size()) b->setText(p.buttonCaptions[i]);
        results.insert(b, specs[i].result);
        // With mrNone the first button is the default; for YesNo with mrNo it is the second.
        if (specs[i].result == p.defaultResult || (p.defaultResult == mrNone && i == 0))
            box.setDefaultButton(qobject_cast<QPushButton*>(b));
        // Escape and the window's close button need a target. A YesNo box has no Cancel, so No
        // takes that part and the caller gets mrNo.
        if (specs[i].result == mrCancel || (p.buttons == Buttons::YesNo && specs[i].result == mrNo))
            box.setEscapeButton(b);
    }
    QCheckBox* check = nullptr;
    if (!p.checkBoxText.isEmpty()) {
        // The box is the parent, and it lives until this function returns, so the state can still
        // be read after exec().
        check = new QCheckBox(p.checkBoxText, &box);
        check->setChecked(p.checked);
        box.setCheckBox(check);
    }
    box.exec();
    Answer a;
    // Results are looked up by button object, so renamed captions do not matter; no known button
    // clicked counts as cancel.
    a.result = results.value(box.clickedButton(), mrCancel);
    a.checked = check && check->isChecked();
    return a;
}

}  // namespace

// Turns "label|patterns" pairs into Qt's form: "Texts|*.txt;.log" becomes "Texts (*.txt *.log)",
// the bare ".log" gaining its star. Pairs are joined with ";;". Text without a bar is passed
// through as it is, and a last label without patterns is dropped.
QString qtFileFilter(const QString& filter) {
    if (!filter.contains('|')) return filter;
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pat : patterns) {
            pat = pat.trimmed();
            if (pat.startsWith('.')) pat.prepend('*');
        }
        out << QString("%1 (%2)").arg(parts[i], patterns.join(' '));
    }
    return out.join(";;");
}

void setDefaultCaption(const QString& caption) { defaultCaptionText() = caption; }

// Ends in ask(), so a scripted prompter records and answers these messages like any other prompt.
int Prompter::message(MessageKind kind, const QString& caption, const QString& text, Buttons buttons,
                      int defaultResult) {
    Prompt p;
    p.type = PromptType::Message;
    p.kind = kind;
    p.caption = caption;
    p.text = text;
    p.buttons = buttons;
    p.defaultResult = defaultResult;
    return ask(p).result;
}

Answer QtPrompter::ask(const Prompt& p) {
    Answer a;
    QWidget* parent = QApplication::activeWindow();
    switch (p.type) {
        case PromptType::Message: return messageBox(p);
        case PromptType::Input: {
            bool ok = false;
            a.value = QInputDialog::getText(parent, captionOf(p), p.text, QLineEdit::Normal, p.value, &ok);
            // The text alone cannot tell a cancel from an accepted empty input; ok can.
            a.result = ok ? mrOk : mrCancel;
            return a;
        }
        case PromptType::OpenFile:
        case PromptType::SaveFile: {
            QFileDialog dlg(parent, p.caption, p.value, qtFileFilter(p.filter));
            dlg.setAcceptMode(p.type == PromptType::OpenFile ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
            dlg.setFileMode(p.type == PromptType::OpenFile ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
            // The overwrite question is asked through the port, not by the dialog.
            dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
            if (!p.defaultExtension.isEmpty()) dlg.setDefaultSuffix(p.defaultExtension);
            // A folder in p.value is only where the dialog opens; any other value is preselected
            // as the file name.
            if (!p.value.isEmpty() && !QFileInfo(p.value).isDir()) dlg.selectFile(p.value);
            if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
                a.value = dlg.selectedFiles().first();
                a.result = mrOk;
            } else {
                a.result = mrCancel;
            }
            return a;
        }
        case PromptType::Folder:
            a.value = QFileDialog::getExistingDirectory(parent, p.caption, p.value);
            // getExistingDirectory() reports a cancel as an empty string, hence the test on the
            // value.
            a.result = a.value.isEmpty() ? mrCancel : mrOk;
            return a;
        case PromptType::Printer: {
            QPrinter printer;
            // The incoming choice seeds the dialog; empty fields leave QPrinter's defaults in
            // place.
            if (!p.printer.printer.isEmpty()) printer.setPrinterName(p.printer.printer);
            printer.setCopyCount(p.printer.copies);
            if (!p.printer.outputFile.isEmpty()) printer.setOutputFileName(p.printer.outputFile);
            QPrintDialog dlg(&printer, parent);
            dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
            dlg.setMinMax(1, 9999);
            if (dlg.exec() != QDialog::Accepted) {
                a.result = mrCancel;
                return a;
            }
            a.result = mrOk;
            // Everything the user chose travels on: the printer or the file, the copies and the pages.
            const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
            // Printer and output file exclude each other: whichever was not chosen is returned
            // empty.
            a.printer.printer = toFile ? QString() : printer.printerName();
            a.printer.outputFile = toFile ? printer.outputFileName() : QString();
            a.printer.copies = std::max(1, printer.copyCount());
            const bool range = printer.printRange() == QPrinter::PageRange;
            // Pages 0 and 0 mean that no range was chosen; a range of 2 to 5 comes back as 2 and
            // 5.
            a.printer.fromPage = range ? printer.fromPage() : 0;
            a.printer.toPage = range ? printer.toPage() : 0;
            return a;
        }
    }
    return a;
}

void QtPrompter::setClipboardText(const QString& text) { QApplication::clipboard()->setText(text); }

QString QtPrompter::clipboardText() { return QApplication::clipboard()->text(); }

// --- ScriptedPrompter ---

ScriptedPrompter::~ScriptedPrompter() {
    // Leftover answers go to the reporter and not through fail(), because an exception leaving a
    // destructor ends the program.
    if (failOnUnused && !queue_.empty() && failureReporter())
        failureReporter()(QString("%1 scripted answer(s) never used").arg(queue_.size()));
}

void ScriptedPrompter::setFailureReporter(std::function<void(const QString&)> reporter) {
    failureReporter() = std::move(reporter);
}

// Answers are used in the order they were added; returning *this lets a script be written as one
// chain.
ScriptedPrompter& ScriptedPrompter::expect(const Expectation& e) {
    queue_.push_back(e);
    return *this;
}

// An empty textContains accepts any message text.
ScriptedPrompter& ScriptedPrompter::answer(int result, const QString& textContains) {
    Answer a;
    a.result = result;
    return expect({PromptType::Message, textContains, a});
}

ScriptedPrompter& ScriptedPrompter::answerInput(const QString& value, int result, const QString& textContains) {
    Answer a;
    a.result = result;
    a.value = value;
    return expect({PromptType::Input, textContains, a});
}

ScriptedPrompter& ScriptedPrompter::answerFile(PromptType type, const QString& path) {
    Answer a;
    // An empty path scripts a cancelled dialog.
    a.result = path.isEmpty() ? mrCancel : mrOk;
    a.value = path;
    return expect({type, {}, a});
}

ScriptedPrompter& ScriptedPrompter::answerFolder(const QString& path) { return answerFile(PromptType::Folder, path); }

ScriptedPrompter& ScriptedPrompter::answerPrinter(const PrinterChoice& choice, bool ok) {
    Answer a;
    a.result = ok ? mrOk : mrCancel;
    a.printer = choice;
    return expect({PromptType::Printer, {}, a});
}

// Does not return, and ask() depends on that: after its empty-queue check it reads queue_.front().
// The reporter is called before the throw, so the failure is noted even if a caller further up
// swallows the exception.
void ScriptedPrompter::fail(const QString& why) {
    failures_ << why;
    if (failureReporter()) failureReporter()(why);
    throw UnexpectedPrompt(why.toStdString());
}

Answer ScriptedPrompter::ask(const Prompt& prompt) {
    // Logged before the checks, so that prompts which fail also show up in texts().
    prompts_ << prompt;
    const QString shown = QString("%1 \"%2\" (caption \"%3\")").arg(typeName(prompt.type), prompt.text, prompt.caption);
    if (queue_.empty()) fail("unexpected " + shown);
    // Copied, since pop_front() destroys the queued element. It is removed before the checks, so a
    // mismatch uses the expectation up.
    const Expectation e = queue_.front();
    queue_.pop_front();
    if (e.type != prompt.type) fail(QString("expected a %1, got %2").arg(typeName(e.type), shown));
    // The comparison is case-sensitive and looks at the prompt's text, not its caption.
    if (!e.textContains.isEmpty() && !prompt.text.contains(e.textContains))
        fail(QString("expected a prompt containing \"%1\", got %2").arg(e.textContains, shown));
    return e.answer;
}

QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const Prompt& p : prompts_) out << p.text;
    return out;
}

// --- global access ---

Prompter& prompter() {
    // Created on first use, and again after setPrompter() was given null.
    if (!current()) current() = std::make_unique<QtPrompter>();
    return *current();
}

// Ownership of the previous prompter passes to the caller. It is null when none had been set or
// created yet.
std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> p) {
    std::unique_ptr<Prompter> old = std::move(current());
    current() = std::move(p);
    return old;
}

ScopedPrompter::ScopedPrompter(std::unique_ptr<Prompter> p) : previous_(setPrompter(std::move(p))) {}

// Nested scopes must end in reverse order to restore the right prompter. A null previous_ is fine:
// prompter() then creates the Qt one on demand.
ScopedPrompter::~ScopedPrompter() { setPrompter(std::move(previous_)); }

int showMessage(const QString& text, MessageKind kind, const QString& caption) {
    return prompter().message(kind, caption, text, Buttons::Ok);
}

int ask(const QString& text, Buttons buttons, int defaultResult, const QString& caption, MessageKind kind) {
    return prompter().message(kind, caption, text, buttons, defaultResult);
}

bool inputQuery(const QString& caption, const QString& promptText, QString& value) {
    Prompt p;
    p.type = PromptType::Input;
    p.caption = caption;
    p.text = promptText;
    p.value = value;
    const Answer a = prompter().ask(p);
    // On cancel the caller's value is left untouched.
    if (a.result != mrOk) return false;
    value = a.value;
    return true;
}

QString inputBox(const QString& caption, const QString& promptText, const QString& defaultValue) {
    QString v = defaultValue;
    // A cancel gives the default back, but an input cleared and accepted gives an empty string.
    return inputQuery(caption, promptText, v) ? v : defaultValue;
}

namespace {
QString fileDialog(PromptType type, const FileDialogOptions& o) {
    Prompt p;
    p.type = type;
    p.caption = o.caption;
    p.filter = o.filter;
    p.defaultExtension = o.defaultExtension;
    p.value = o.fileName;
    const Answer a = prompter().ask(p);
    if (a.result != mrOk || a.value.isEmpty()) return {};
    QString path = a.value;
    // Done here as well as in the Qt dialog, so that a scripted path gets the extension too. With
    // ".txt" or "txt", "report" becomes "report.txt", while "report.v2" already has a suffix and
    // is kept.
    if (!o.defaultExtension.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        QString ext = o.defaultExtension;
        if (ext.startsWith('.')) ext.remove(0, 1);
        path += '.' + ext;
    }
    return path;
}
}  // namespace

QString openFileName(const FileDialogOptions& o) { return fileDialog(PromptType::OpenFile, o); }

QString saveFileName(const FileDialogOptions& o) {
    const QString path = fileDialog(PromptType::SaveFile, o);
    // The check runs on the path with its extension already added, so the question concerns the
    // name that will be returned.
    if (path.isEmpty() || !o.overwritePrompt || !QFileInfo::exists(path)) return path;
    // No is the default button, so a hasty Enter does not agree to replace the file.
    const int r = prompter().message(MessageKind::Warning, o.caption,
                                     QString("%1 já existe.\nDeseja substituí-lo?").arg(QFileInfo(path).fileName()),
                                     Buttons::YesNo, mrNo);
    // Declining looks the same to the caller as cancelling the dialog: an empty path.
    return r == mrYes ? path : QString();
}

QString selectFolder(const QString& caption, const QString& initial) {
    Prompt p;
    p.type = PromptType::Folder;
    p.caption = caption;
    p.value = initial;
    const Answer a = prompter().ask(p);
    return a.result == mrOk ? a.value : QString();
}

// choice is both the starting point of the dialog and its result; it is replaced as a whole, and
// only when accepted.
bool choosePrinter(PrinterChoice& choice) {
    Prompt p;
    p.type = PromptType::Printer;
    p.printer = choice;
    const Answer a = prompter().ask(p);
    if (a.result != mrOk) return false;
    choice = a.printer;
    return true;
}

void setClipboardText(const QString& text) { prompter().setClipboardText(text); }

QString clipboardText() { return prompter().clipboardText(); }

}  // namespace ui
