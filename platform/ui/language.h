#pragma once
// The module's language dispatcher: languages 1 (Portuguese), 2 (Spanish), 3 (English). Each form holds a
// Language component with its translations (component captions and named strings, IDS_0, ...);
// switching the language re-applies them to every form that is alive.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace ui {

class Language;

class LanguageDispatcher {
public:
    enum { Portuguese = 1, Spanish = 2, English = 3 };

    static LanguageDispatcher& instance();
    int language() const { return language_; }
    // Out-of-range values raise.
    void setLanguage(int language);

    void add(Language* l);
    void remove(Language* l);

private:
    int language_ = Portuguese;
    QList<QPointer<Language>> languages_;
};

// The per-form language component ("siLang_F_EntryGrid5"), owned by its form.
class Language : public QObject {
    Q_OBJECT
public:
    Language(QObject* form, const QString& name);
    ~Language() override;

    // Texts in the order Portuguese, Spanish, English. Applied at once in the current language.
    void addCaption(const QString& component, const QStringList& texts);
    void addHint(const QString& component, const QStringList& texts);
    void addString(const QString& id, const QStringList& texts);

    // A named string in the current language ("" when missing).
    QString string(const QString& id) const;
    // Re-applies captions and hints in the current language.
    void apply();

private:
    static QString pick(const QStringList& texts);
    QObject* find(const QString& component) const;
    QList<QPair<QString, QStringList>> captions_, hints_;
    QHash<QString, QStringList> strings_;
};

}  // namespace ui
