#pragma once
// Every dialog the windows show goes through one port: message boxes, input boxes, file, folder and
// printer dialogs, and the clipboard. The application uses Qt dialogs (QtPrompter); tests install a
// ScriptedPrompter that records each prompt and answers from a queue.
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/ui/modal.h"

namespace ui {

enum class MessageKind { Error, Warning, Information, Confirmation, Custom };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptType { Message, Input, OpenFile, SaveFile, Folder, Printer };

struct PrinterChoice {
    QString printer;
    int copies = 1;
    int fromPage = 0;  // 0: all pages
    int toPage = 0;
    QString outputFile{};  // "Print to File": the PDF file named in the dialog instead of a printer
};

struct Prompt {
    PromptType type = PromptType::Message;
    MessageKind kind = MessageKind::Information;
    QString caption;
    QString text;                 // message text, input prompt
    Buttons buttons = Buttons::Ok;
    int defaultResult = mrNone;   // the default button's modal result; mrNone: the first button
    QStringList buttonCaptions;   // custom captions (in the order Yes/No/Cancel or OK/Cancel)
    QString checkBoxText;         // a check box under the message ("Modo Rascunho.")
    bool checked = false;         // its initial state
    QString value;                // input box default, proposed file name, initial folder
    QString filter;               // file filter, "Xml Files (.xml)|.xml" style pairs or Qt style
    QString defaultExtension;
    PrinterChoice printer;
};

struct Answer {
    int result = mrOk;  // modal result of the pressed button (mrCancel when a dialog was cancelled)
    QString value;      // typed text, chosen file or folder
    bool checked = false;
    PrinterChoice printer;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const Prompt& prompt) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;

    // Conveniences over ask().
    int message(MessageKind kind, const QString& caption, const QString& text, Buttons buttons = Buttons::Ok,
                int defaultResult = mrNone);
};

// Qt dialogs.
class QtPrompter : public Prompter {
public:
    Answer ask(const Prompt& prompt) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
};

// Raised (and reported) when a test's script did not expect a prompt.
class UnexpectedPrompt : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Records every prompt and answers from a queue. A prompt with no answer queued, or one that does not
// match the queued expectation, is reported through the failure reporter and raises UnexpectedPrompt.
class ScriptedPrompter : public Prompter {
public:
    struct Expectation {
        PromptType type;
        QString textContains;  // empty: any text
        Answer answer;
    };

    ScriptedPrompter() = default;
    ~ScriptedPrompter() override;

    // Queue answers, in the order the prompts will come.
    ScriptedPrompter& answer(int result, const QString& textContains = {});
    ScriptedPrompter& answerInput(const QString& value, int result = mrOk, const QString& textContains = {});
    ScriptedPrompter& answerFile(PromptType type, const QString& path);  // empty path: cancelled
    ScriptedPrompter& answerFolder(const QString& path);
    ScriptedPrompter& answerPrinter(const PrinterChoice& choice, bool ok = true);
    ScriptedPrompter& expect(const Expectation& e);

    Answer ask(const Prompt& prompt) override;
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    QString clipboardText() override { return clipboard_; }

    const QList<Prompt>& prompts() const { return prompts_; }
    QStringList texts() const;     // the texts of the prompts shown, in order
    int pendingAnswers() const { return int(queue_.size()); }
    const QStringList& failures() const { return failures_; }

    // Where failures are reported besides the exception (test support sets it to the test framework's
    // failure); also called at destruction for answers left unused when `failOnUnused` is set.
    static void setFailureReporter(std::function<void(const QString&)> reporter);
    bool failOnUnused = false;

private:
    [[noreturn]] void fail(const QString& why);
    std::deque<Expectation> queue_;
    QList<Prompt> prompts_;
    QStringList failures_;
    QString clipboard_;
};

// The process-wide prompter (a QtPrompter until one is set). setPrompter takes ownership; the previous one
// is returned to the caller.
Prompter& prompter();
std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> p);

// Installs a prompter for a scope (tests) and restores the previous one.
class ScopedPrompter {
public:
    explicit ScopedPrompter(std::unique_ptr<Prompter> p);
    ~ScopedPrompter();
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;

private:
    std::unique_ptr<Prompter> previous_;
};

// The title of the Qt dialogs shown with no caption over no titled window (the module's name).
void setDefaultCaption(const QString& caption);

// Conveniences used by the windows.
int showMessage(const QString& text, MessageKind kind = MessageKind::Information, const QString& caption = {});
int ask(const QString& text, Buttons buttons = Buttons::YesNo, int defaultResult = mrNone,
        const QString& caption = {}, MessageKind kind = MessageKind::Confirmation);
// Input box: true when confirmed; `value` holds the default on entry and the typed text on return.
bool inputQuery(const QString& caption, const QString& prompt, QString& value);
QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
struct FileDialogOptions {
    QString caption;
    QString filter;            // "Xml Files (.xml)|.xml" (pairs separated by |) or a Qt filter
    QString defaultExtension;  // added when the chosen name has none
    QString fileName;          // proposed name or folder
    bool overwritePrompt = false;
};
QString openFileName(const FileDialogOptions& o);  // empty: cancelled
// Asks "... já existe. Deseja substituí-lo?" when the chosen file exists and `overwritePrompt` is set;
// answering No returns empty.
QString saveFileName(const FileDialogOptions& o);
QString selectFolder(const QString& caption, const QString& initial = {});
bool choosePrinter(PrinterChoice& choice);
void setClipboardText(const QString& text);
QString clipboardText();

// "Xml Files (.xml)|.xml" -> "Xml Files (.xml) (*.xml)"; a Qt-style filter passes unchanged.
QString qtFileFilter(const QString& filter);

}  // namespace ui
