#pragma once
// Data-aware controls bound to a field of a data source. Typing edits the field (the query goes into edit
// state when its source allows auto-edit), scrolling refreshes the control, and the field's display
// format shows while the control is not focused. Text typed into an edit reaches the field when the
// control is left, when the form's active control is set to none, and before a tool-bar button or menu
// item runs its handler or a grid moves the query.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"

namespace ui {

class FieldLink {
public:
    FieldLink(Control* control, std::function<void()> refresh);
    ~FieldLink();
    FieldLink(const FieldLink&) = delete;
    FieldLink& operator=(const FieldLink&) = delete;

    void setDataSource(db::DataSource* ds);
    void bind(db::DataSource* ds, const QString& fieldName);
    db::DataSource* dataSource() const { return ds_; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }
    db::Query* query() const { return ds_ ? ds_->dataSet() : nullptr; }
    db::Field* field() const;  // nullptr while closed or missing
    bool editing() const;      // the query is in edit or insert state
    // Puts the query in edit state when it is browsing and its source allows auto-edit. False when the
    // control may not change the field now (the user's keystroke is then refused).
    bool edit();
    bool canModify() const;

    // The user changed the control: starts editing the row, or refuses the change and re-reads the control.
    void typed(QObject* sender);

    // A typed change not yet written to the field.
    bool modified = false;
    Control* control() const { return control_; }

    // Writes every pending typed change (of all controls, or of one query's) to its field.
    static void flushPending(db::Query* onlyFor = nullptr);
    // The same for the controls of the window `sender` belongs to, for a button or menu item pressed: a
    // button pressed in a dialog does not post a refused text left in the window beneath it, and a text
    // refused before says why again.
    static void flushPendingIn(QObject* sender);

private:
    void changed(db::Field* f);
    Control* control_;
    std::function<void()> refresh_;
    db::DataSource* ds_ = nullptr;
    QString fieldName_;
    int dataId_ = 0, stateId_ = 0, goneId_ = 0;
    bool startingEdit_ = false;
};

class DBEdit : public Edit {
    Q_OBJECT
public:
    DBEdit(QWidget* parent, const QString& name);
    FieldLink& link() { return link_; }
    void bind(db::DataSource* ds, const QString& fieldName);
    db::Field* field() const { return link_.field(); }

    void updateRecord() override;
    void focusEntered() override;
    void focusLeft() override;
    // Re-reads the field (discarding a typed change).
    void reset();

protected:
    QString fallbackCaption() const override;

private:
    void show();
    FieldLink link_;
    QString mask_;  // the bound field's edit mask, applied to the typing
    bool loading_ = false;
};

class DBMemo : public Memo {
    Q_OBJECT
public:
    DBMemo(QWidget* parent, const QString& name);
    FieldLink& link() { return link_; }
    void bind(db::DataSource* ds, const QString& fieldName);
    void updateRecord() override;

private:
    void show();
    FieldLink link_;
    bool loading_ = false;
};

// Checked when the field holds the checked value ("1", "S", "Sim", ...; several allowed, separated by
// ";", compared without case); a click writes the first checked or unchecked value at once.
class DBCheckBox : public CheckBox {
    Q_OBJECT
public:
    DBCheckBox(QWidget* parent, const QString& name, const QString& caption = {});
    FieldLink& link() { return link_; }
    void bind(db::DataSource* ds, const QString& fieldName);
    QString valueChecked = "True", valueUnchecked = "False";

private:
    void show();
    void userClicked();
    FieldLink link_;
};

// Items with stored values (the items' own texts when no values are given); a choice writes at once.
class DBRadioGroup : public RadioGroup {
    Q_OBJECT
public:
    DBRadioGroup(QWidget* parent, const QString& name, const QString& caption = {});
    FieldLink& link() { return link_; }
    void bind(db::DataSource* ds, const QString& fieldName);
    QStringList values() const { return values_; }
    void setValues(const QStringList& v);
    QString value() const;

protected:
    void userChose(int index) override;

private:
    void show();
    FieldLink link_;
    QStringList values_;
};

// Lookup combo: the rows of a list source, showing the list field and keeping the key field's value;
// bound to a data field it writes the chosen key there.
class DBLookupComboBox : public ComboBox {
    Q_OBJECT
public:
    DBLookupComboBox(QWidget* parent, const QString& name);
    ~DBLookupComboBox() override;
    FieldLink& link() { return link_; }
    void bind(db::DataSource* ds, const QString& fieldName);
    void setListSource(db::DataSource* list, const QString& keyField, const QString& listField);
    QVariant keyValue() const;
    void setKeyValue(const QVariant& key);
    // Re-reads the list rows.
    void reloadList();

private:
    void show();
    void userChose(int index);
    FieldLink link_;
    db::DataSource* list_ = nullptr;
    int listId_ = 0, listStateId_ = 0, listGoneId_ = 0;
    QString keyField_, listField_;
    QVariant key_;
    bool loading_ = false;
};

class DBDateEdit : public DateEdit {
    Q_OBJECT
public:
    DBDateEdit(QWidget* parent, const QString& name);
    FieldLink& link() { return link_; }
    void bind(db::DataSource* ds, const QString& fieldName);
    void updateRecord() override;

protected:
    QString fallbackCaption() const override;

private:
    void show();
    FieldLink link_;
    bool loading_ = false;
};

class DBText : public Label {
    Q_OBJECT
public:
    DBText(QWidget* parent, const QString& name);
    void bind(db::DataSource* ds, const QString& fieldName);
    db::Field* field() const { return link_.field(); }

private:
    void show();
    FieldLink link_;
};

}  // namespace ui
