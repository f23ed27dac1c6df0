#include "platform/ui/data_controls.h"

#include <QDateTime>
#include <QSignalBlocker>

#include "platform/db/edit_mask.h"
#include "platform/db/error.h"
#include "platform/ui/guard.h"
#include "platform/ui/query_rows.h"

namespace ui {

namespace {
QList<FieldLink*>& links() {
    static QList<FieldLink*> l;
    return l;
}
}  // namespace

// ---------------------------------------------------------------- FieldLink

FieldLink::FieldLink(Control* control, std::function<void()> refresh) : control_(control), refresh_(std::move(refresh)) {
    links().append(this);
}

FieldLink::~FieldLink() {
    // The control is being destroyed: detach without re-reading it.
    if (ds_) {
        ds_->removeListener(dataId_);
        ds_->removeListener(stateId_);
        ds_->removeListener(goneId_);
    }
    links().removeAll(this);
}

void FieldLink::setDataSource(db::DataSource* ds) {
    if (ds_ == ds) return;
    if (ds_) {
        ds_->removeListener(dataId_);
        ds_->removeListener(stateId_);
        ds_->removeListener(goneId_);
    }
    ds_ = ds;
    modified = false;
    if (ds_) {
        dataId_ = ds_->addDataListener([this](db::Field* f) { changed(f); });
        stateId_ = ds_->addStateListener([this] { changed(nullptr); });
        // A freed source is only let go: re-reading the control here would run its change handlers
        // while the window that owned the source is being torn down.
        goneId_ = ds_->addDestroyListener([this] { ds_ = nullptr; });
    }
    if (refresh_) refresh_();
}

void FieldLink::setFieldName(const QString& name) {
    fieldName_ = name;
    modified = false;
    if (refresh_) refresh_();
}

db::Field* FieldLink::field() const {
    db::Query* q = query();
    return q && q->active() && !fieldName_.isEmpty() ? q->findField(fieldName_) : nullptr;
}

bool FieldLink::editing() const {
    db::Query* q = query();
    return q && (q->state() == db::DataSetState::Edit || q->state() == db::DataSetState::Insert);
}

bool FieldLink::canModify() const {
    db::Field* f = field();
    return f && !f->readOnly() && query()->canModify();
}

bool FieldLink::edit() {
    if (!canModify()) return false;
    if (editing()) return true;
    if (!ds_->autoEdit) return false;
    // The edit state's notification must not re-read the control over the keystroke that caused it.
    struct Flag {
        bool& f;
        explicit Flag(bool& f) : f(f) { f = true; }
        ~Flag() { f = false; }
    } flag(startingEdit_);
    query()->edit();
    return editing();
}

void FieldLink::changed(db::Field* f) {
    // A change of another field leaves a typed change alone; a row or state change drops it.
    if (startingEdit_) return;
    if (f && f->fieldName().compare(fieldName_, Qt::CaseInsensitive) != 0) return;
    if (!f) modified = false;
    if (refresh_) refresh_();
}

void FieldLink::bind(db::DataSource* ds, const QString& fieldName) {
    setDataSource(ds);
    setFieldName(fieldName);
}

void FieldLink::typed(QObject* sender) {
    bool ok = false;
    guard(sender, [&] { ok = edit(); });
    modified = ok;
    if (!ok && refresh_) refresh_();  // the keystroke is refused: show the field again
}

void FieldLink::flushPending(db::Query* onlyFor) {
    const auto all = links();
    for (FieldLink* l : all) {
        if (!l->modified || !l->control_ || (onlyFor && l->query() != onlyFor)) continue;
        l->control_->updateRecord();
    }
}

void FieldLink::flushPendingIn(QObject* sender) {
    QObject* o = sender;
    while (o && !o->isWidgetType()) o = o->parent();
    QWidget* janela = o ? static_cast<QWidget*>(o)->window() : nullptr;
    // A menu's items belong to the window that owns the menu.
    while (janela && janela->windowType() == Qt::Popup && janela->parentWidget()) janela = janela->parentWidget()->window();
    if (!janela) return flushPending();
    const auto all = links();
    for (FieldLink* l : all) {
        if (!l->modified || !l->control_ || !l->control_->widget() || l->control_->widget()->window() != janela)
            continue;
        // A press of the user's is answered: a text refused before is refused again with its message,
        // never silently (a button that does nothing and says nothing leaves the user stuck).
        l->control_->inputChanged();
        l->control_->updateRecord();
    }
}

// ---------------------------------------------------------------- DBEdit

DBEdit::DBEdit(QWidget* parent, const QString& name) : Edit(parent, name, "TDBEdit"), link_(this, [this] { show(); }) {
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!loading_) link_.typed(this);
    });
}

void DBEdit::bind(db::DataSource* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

void DBEdit::show() {
    if (link_.modified) return;
    db::Field* f = link_.field();
    // A field the data set keeps read-only takes no typing: its box says so by looking read-only (and the
    // box is given back when the field is writable again, unless the window made it read-only itself).
    const bool campoFixo = f && f->readOnly();
    if (campoFixo != property("korvaCampoFixo").toBool()) {
        if (campoFixo && !isReadOnly()) {
            setProperty("korvaCampoFixo", true);
            setReadOnly(true);
        } else if (!campoFixo) {
            setProperty("korvaCampoFixo", false);
            setReadOnly(false);
        }
    }
    loading_ = true;
    const int pos = cursorPosition();
    // A field with an edit mask is typed through it, and shows its value laid out on it.
    const QString mask = f ? f->editMask() : QString();
    if (mask != mask_) {
        mask_ = mask;
        setInputMask(MaskEdit::toQtMask(mask));
    }
    setText(!f ? QString() : (hasFocus() && mask.isEmpty() ? f->editText() : f->displayText()));
    if (hasFocus()) setCursorPosition(qMin(pos, int(text().size())));
    loading_ = false;
}

void DBEdit::reset() {
    link_.modified = false;
    show();
}

void DBEdit::updateRecord() {
    if (!link_.modified) return;
    db::Field* f = link_.field();
    if (!f) return;
    if (!link_.editing()) link_.edit();
    QString typed = text();
    if (!mask_.isEmpty()) {
        // The mask's blanks stand where nothing was typed: an incomplete value is refused.
        const db::EditMask m(mask_);
        const QString shown = displayText();
        typed = m.strip(shown);
        if (!typed.isEmpty() && !m.isComplete(shown)) refuseInput(shown);
    }
    try {
        f->setAsString(typed);  // may raise (validation): the typed text stays pending
    } catch (const db::ConversionError&) {
        refuseInput(text());
    }
    link_.modified = false;
    show();
}

QString DBEdit::fallbackCaption() const {
    db::Field* f = link_.field();
    return f ? f->displayLabel() : QString();
}

void DBEdit::focusEntered() {
    if (!link_.modified) show();  // the display format goes away while typing
}

void DBEdit::focusLeft() {
    if (!link_.modified) {
        db::Field* f = link_.field();
        loading_ = true;
        setText(f ? f->displayText() : QString());
        loading_ = false;
    }
}

// ---------------------------------------------------------------- DBMemo

DBMemo::DBMemo(QWidget* parent, const QString& name) : Memo(parent, name, "TDBMemo"), link_(this, [this] { show(); }) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_) link_.typed(this);
    });
}

void DBMemo::bind(db::DataSource* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

void DBMemo::show() {
    if (link_.modified) return;
    db::Field* f = link_.field();
    // The box holds what its column holds: a longer limit would be cut where the user cannot see it.
    loading_ = true;
    setColumnLimit(f ? f->size() : 0);
    setPlainText(f ? f->asString() : QString());
    loading_ = false;
}

void DBMemo::updateRecord() {
    if (!link_.modified) return;
    db::Field* f = link_.field();
    if (!f) return;
    if (!link_.editing()) link_.edit();
    f->setAsString(toPlainText());
    link_.modified = false;
}

// ---------------------------------------------------------------- DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent, const QString& name, const QString& caption)
    : CheckBox(parent, name, caption, "TDBCheckBox"), link_(this, [this] { show(); }) {
    connect(this, &QCheckBox::clicked, this, [this] { userClicked(); });
}

void DBCheckBox::bind(db::DataSource* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

void DBCheckBox::show() {
    db::Field* f = link_.field();
    bool checked = false;
    if (f) {
        const QString v = f->asString();
        for (const QString& c : valueChecked.split(';'))
            if (v.compare(c, Qt::CaseInsensitive) == 0) checked = true;
    }
    const QSignalBlocker block(this);
    setChecked(checked);
}

void DBCheckBox::userClicked() {
    const bool wanted = isChecked();
    const bool ok = guard(this, [&] {
        if (!link_.edit()) silentAbort();
        link_.field()->setAsString((wanted ? valueChecked : valueUnchecked).section(';', 0, 0));
    });
    if (!ok) show();
}

// ---------------------------------------------------------------- DBRadioGroup

DBRadioGroup::DBRadioGroup(QWidget* parent, const QString& name, const QString& caption)
    : RadioGroup(parent, name, caption, "TDBRadioGroup"), link_(this, [this] { show(); }) {}

void DBRadioGroup::bind(db::DataSource* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

void DBRadioGroup::setValues(const QStringList& v) {
    values_ = v;
    show();
}

QString DBRadioGroup::value() const {
    const QStringList& vals = values_.isEmpty() ? items_ : values_;
    return itemIndex() >= 0 ? vals.value(itemIndex()) : QString();
}

void DBRadioGroup::show() {
    db::Field* f = link_.field();
    const QStringList& vals = values_.isEmpty() ? items_ : values_;
    setItemIndex(f ? int(vals.indexOf(f->asString())) : -1);
}

void DBRadioGroup::userChose(int index) {
    const QStringList& vals = values_.isEmpty() ? items_ : values_;
    // Writing the field shows the new choice already, so the change is judged against the choice before it.
    const int antes = index_;
    const bool ok = guard(this, [&] {
        if (!link_.edit()) silentAbort();
        link_.field()->setAsString(vals.value(index));
    });
    if (!ok) {
        show();
        return;
    }
    index_ = antes;
    RadioGroup::userChose(index);
}

// ---------------------------------------------------------------- DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget* parent, const QString& name)
    : ComboBox(parent, name, Style::DropDownList, "TDBLookupComboBox"), link_(this, [this] { show(); }) {
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) { userChose(i); });
}

DBLookupComboBox::~DBLookupComboBox() {
    if (list_) {
        list_->removeListener(listId_);
        list_->removeListener(listStateId_);
        list_->removeListener(listGoneId_);
    }
}

void DBLookupComboBox::bind(db::DataSource* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

void DBLookupComboBox::setListSource(db::DataSource* list, const QString& keyField, const QString& listField) {
    if (list_) {
        list_->removeListener(listId_);
        list_->removeListener(listStateId_);
        list_->removeListener(listGoneId_);
    }
    list_ = list;
    keyField_ = keyField;
    listField_ = listField;
    if (list_) {
        // Only a change of rows (open, reopen) matters to the list, not a scroll of its query.
        listId_ = list_->addDataListener([this](db::Field* f) {
            if (!f && list_->dataSet() && QueryRows::count(*list_->dataSet()) != count()) reloadList();
        });
        listStateId_ = list_->addStateListener([this] { reloadList(); });
        listGoneId_ = list_->addDestroyListener([this] { list_ = nullptr; });
    }
    reloadList();
}

void DBLookupComboBox::reloadList() {
    loading_ = true;
    {
        const QSignalBlocker block(this);
        clear();
        db::Query* q = list_ ? list_->dataSet() : nullptr;
        db::Field* key = q && q->active() ? q->findField(keyField_) : nullptr;
        db::Field* text = q && q->active() ? q->findField(listField_.section(';', 0, 0)) : nullptr;
        if (key && text)
            for (int r = 0; r < QueryRows::count(*q); ++r)
                addItem(QueryRows::text(*q, r, text->index()), QueryRows::value(*q, r, key->index()));
    }
    loading_ = false;
    show();
}

QVariant DBLookupComboBox::keyValue() const { return key_; }

void DBLookupComboBox::setKeyValue(const QVariant& key) {
    key_ = key;
    int found = -1;
    // Keys compare as numbers when both are numbers (an integer key against a float field), else as text.
    bool keyNumeric = false;
    const double keyNumber = key.toString().toDouble(&keyNumeric);
    for (int i = 0; i < count() && found < 0 && !key.isNull(); ++i) {
        const QVariant v = itemData(i);
        bool numeric = false;
        const double number = v.toString().toDouble(&numeric);
        if (numeric && keyNumeric ? number == keyNumber : v.toString() == key.toString()) found = i;
    }
    const QSignalBlocker block(this);
    setCurrentIndex(found);
}

void DBLookupComboBox::show() {
    if (link_.fieldName().isEmpty()) {
        setKeyValue(key_);
        return;
    }
    db::Field* f = link_.field();
    setKeyValue(f ? f->value() : QVariant());
}

void DBLookupComboBox::userChose(int index) {
    if (loading_) return;
    const QVariant key = itemData(index);
    if (link_.fieldName().isEmpty() || !link_.dataSource()) {
        key_ = key;
        return;
    }
    const bool ok = guard(this, [&] {
        if (!link_.edit()) silentAbort();
        link_.field()->setValue(key);
    });
    if (!ok) show();
    else key_ = key;
}

// ---------------------------------------------------------------- DBDateEdit

DBDateEdit::DBDateEdit(QWidget* parent, const QString& name)
    : DateEdit(parent, name, "TDBDateEdit"), link_(this, [this] { show(); }) {
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!loading_) link_.typed(this);
    });
}

void DBDateEdit::bind(db::DataSource* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

void DBDateEdit::show() {
    if (link_.modified) return;
    db::Field* f = link_.field();
    loading_ = true;
    setDate(f && !f->isNull() ? f->asDateTime().date() : QDate());
    loading_ = false;
}

void DBDateEdit::updateRecord() {
    if (!link_.modified) return;
    db::Field* f = link_.field();
    if (!f) return;
    if (!link_.editing()) link_.edit();
    const QDate d = date();
    const QString typed = value();
    if (!d.isValid() && !typed.isEmpty()) refuseInput(text());
    if (d.isValid()) f->setValue(QDateTime(d, QTime(0, 0)));
    else f->clear();
    link_.modified = false;
}

QString DBDateEdit::fallbackCaption() const {
    db::Field* f = link_.field();
    return f ? f->displayLabel() : QString();
}

// ---------------------------------------------------------------- DBText

DBText::DBText(QWidget* parent, const QString& name) : Label(parent, name), link_(nullptr, [this] { show(); }) {
    initComponent(this, name, "TDBText");
}

void DBText::bind(db::DataSource* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

void DBText::show() {
    db::Field* f = link_.field();
    setText(f ? f->displayText() : QString());
}

}  // namespace ui
