/*
 * Keeps the texts of live forms in the chosen language. Each Language registers with the one
 * dispatcher when built and leaves it when destroyed; setLanguage() stores the number and has each
 * registered one apply its texts again. Components are stored by name and looked up at each use.
 */
#include "platform/ui/language.h"

#include <QWidget>
#include <stdexcept>

#include "platform/ui/component.h"
#include "platform/ui/form.h"

namespace ui {

LanguageDispatcher& LanguageDispatcher::instance() {
    static LanguageDispatcher d;
    return d;
}

void LanguageDispatcher::setLanguage(int language) {
    if (language < Portuguese || language > English)
        throw std::runtime_error(QString("Invalid language %1").arg(language).toStdString());
    language_ = language;
    languages_.removeAll(nullptr);
    // Iterates over a copy, so the list may change while texts are applied; the QPointer test
    // skips a Language destroyed meanwhile.
    const auto alive = languages_;
    for (const auto& l : alive)
        if (l) l->apply();
}

void LanguageDispatcher::add(Language* l) {
    if (!languages_.contains(l)) languages_.append(l);
}

void LanguageDispatcher::remove(Language* l) { languages_.removeAll(l); }

Language::Language(QObject* form, const QString& name) : QObject(form) {
    initComponent(this, name, "TsiLang");
    LanguageDispatcher::instance().add(this);
}

Language::~Language() { LanguageDispatcher::instance().remove(this); }

// Language 1 is index 0. With two texts and language 3, index 2 is out of range and the first text
// is used.
QString Language::pick(const QStringList& texts) {
    const int i = LanguageDispatcher::instance().language() - 1;
    if (i < texts.size()) return texts[i];
    return texts.isEmpty() ? QString() : texts.first();
}

// Tries the form's own name, then its components, then child objects. Null means not found, and
// callers then set nothing.
QObject* Language::find(const QString& component) const {
    QObject* form = parent();
    if (!form) return nullptr;
    if (form->objectName().compare(component, Qt::CaseInsensitive) == 0) return form;
    if (auto* f = qobject_cast<Form*>(form))
        if (QObject* c = f->findComponent(component)) return c;
    return form->findChild<QObject*>(component);
}

void Language::addCaption(const QString& component, const QStringList& texts) {
    captions_.append({component, texts});
    if (QObject* c = find(component)) setCaption(c, pick(texts));
}

void Language::addHint(const QString& component, const QStringList& texts) {
    hints_.append({component, texts});
    if (auto* w = qobject_cast<QWidget*>(find(component))) w->setToolTip(pick(texts));
}

// Nothing is shown here: string() picks the language when called, so its callers must ask again
// after a switch.
void Language::addString(const QString& id, const QStringList& texts) { strings_.insert(id, texts); }

QString Language::string(const QString& id) const {
    const auto it = strings_.constFind(id);
    return it == strings_.constEnd() ? QString() : pick(*it);
}

void Language::apply() {
    for (const auto& [name, texts] : captions_)
        if (QObject* c = find(name)) setCaption(c, pick(texts));
    for (const auto& [name, texts] : hints_)
        if (auto* w = qobject_cast<QWidget*>(find(name))) w->setToolTip(pick(texts));
}

}  // namespace ui
