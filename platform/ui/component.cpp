#include "platform/ui/component.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include "platform/ui/form.h"
#include "platform/ui/guard.h"

namespace ui {

namespace {
const char* const kClassName = "korvaClassName";
const char* const kTag = "korvaTag";
}  // namespace

void initComponent(QObject* obj, const QString& name, const char* cls) {
    obj->setObjectName(name);
    obj->setProperty(kClassName, QString::fromLatin1(cls));
    if (Form* f = ownerForm(obj)) f->registerComponent(obj);
}

QString className(const QObject* obj) {
    if (!obj) return {};
    const QVariant v = obj->property(kClassName);
    return v.isValid() ? v.toString() : QString::fromLatin1(obj->metaObject()->className());
}

Form* ownerForm(const QObject* obj) {
    for (QObject* p = obj ? obj->parent() : nullptr; p; p = p->parent())
        if (auto* f = qobject_cast<Form*>(p)) return f;
    return nullptr;
}

namespace {
// A page of a tab widget: its tab text is its caption.
QTabWidget* tabOwner(const QWidget* page, int* index) {
    if (!page->parentWidget()) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    if (!tabs) return nullptr;
    *index = tabs->indexOf(const_cast<QWidget*>(page));
    return *index >= 0 ? tabs : nullptr;
}
}  // namespace

QString caption(const QObject* obj) {
    if (auto* a = qobject_cast<const QAction*>(obj)) return a->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(obj)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(obj)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(obj)) return g->title();
    if (auto* w = qobject_cast<const QWidget*>(obj)) {
        if (w->isWindow()) return w->windowTitle();
        int index = -1;
        if (QTabWidget* tabs = tabOwner(w, &index)) return tabs->tabText(index);
        return w->property("caption").toString();
    }
    return {};
}

void setCaption(QObject* obj, const QString& text) {
    if (auto* a = qobject_cast<QAction*>(obj)) return a->setText(text);
    if (auto* b = qobject_cast<QAbstractButton*>(obj)) return b->setText(text);
    if (auto* l = qobject_cast<QLabel*>(obj)) return l->setText(text);
    if (auto* g = qobject_cast<QGroupBox*>(obj)) return g->setTitle(text);
    if (auto* w = qobject_cast<QWidget*>(obj)) {
        if (w->isWindow()) return w->setWindowTitle(text);
        int index = -1;
        if (QTabWidget* tabs = tabOwner(w, &index)) tabs->setTabText(index, text);
        w->setProperty("caption", text);
    }
}

int tag(const QObject* obj) { return obj->property(kTag).toInt(); }

void setTag(QObject* obj, int t) { obj->setProperty(kTag, t); }

Control* Control::of(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* c = dynamic_cast<Control*>(w)) return c;
        if (w->isWindow()) break;
    }
    return nullptr;
}

void Control::doExit() {
    updateRecord();
    if (onExit) onExit(widget());
}

namespace {
// The label before `w` in the layout that holds it.
QLabel* labelBefore(QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent || !parent->layout()) return nullptr;
    std::function<QLabel*(QLayout*)> search = [&](QLayout* layout) -> QLabel* {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->widget() == w) {
                for (int j = i - 1; j >= 0; --j)
                    if (auto* l = qobject_cast<QLabel*>(layout->itemAt(j)->widget())) return l;
                return nullptr;
            }
            if (item->layout())
                if (QLabel* l = search(item->layout())) return l;
        }
        return nullptr;
    };
    return search(parent->layout());
}

// "&Frete ( + ):" -> "Frete": no accelerator, colon or the sign marks of a totals panel.
QString cleanCaption(QString c) {
    c.remove(QRegularExpression("&(?!&)"));
    static const QRegularExpression tail(R"((\s*\(\s*[+\-]\s*\))?\s*:?\s*$)");
    c.remove(tail);
    return c.trimmed();
}
}  // namespace

QString Control::inputCaption() {
    QWidget* w = widget();
    if (QWidget* top = w->window())
        for (QLabel* l : top->findChildren<QLabel*>())
            if (l->buddy() == w && !l->text().trimmed().isEmpty()) return cleanCaption(l->text());
    if (QLabel* l = labelBefore(w); l && !l->text().trimmed().isEmpty()) return cleanCaption(l->text());
    return cleanCaption(fallbackCaption());
}

void Control::refuseInput(const QString& typed) {
    // The focus goes back to the field, also when a button or a grid posted its text.
    QWidget* w = widget();
    if (w->isVisible() && w->isEnabled() && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
    if (refused_ && *refused_ == typed) throw Abort();
    refused_ = typed;
    const QString caption = inputCaption();
    const QString text = caption.isEmpty() ? QString::fromUtf8("Valor inválido: %1").arg(typed)
                                           : QString::fromUtf8("Valor inválido em %1: %2").arg(caption, typed);
    throw InvalidInput(text.toStdString());
}

void Control::doEnter() {
    if (onEnter) onEnter(widget());
}

}  // namespace ui
