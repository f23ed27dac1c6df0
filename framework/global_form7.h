#pragma once
// The frame of the windows that edit through a provider: key preview, the tool-bar panel with a separator
// button and a separator panel, Enter moving to the next control (only a data grid keeps Enter), and the
// marking of which fields a provider writes and which form the key of its updates.
#include <QFlags>
#include <QStringList>

#include "framework/global_form.h"

namespace db {
class Query;
class Field;
}

// How a provider uses a field when it writes a data set's changes back.
enum class ProviderFlag { pfInUpdate = 0x1, pfInWhere = 0x2, pfInKey = 0x4, pfHidden = 0x8 };
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

// The provider flags of a field, kept by its data set under the field's name (so they outlive a reopen, as
// those of persistent fields do, and go with the data set); a field never marked has pfInUpdate and
// pfInWhere.
ProviderFlags providerFlags(const db::Query& dataSet, const QString& fieldName);
void setProviderFlags(db::Query& dataSet, const QString& fieldName, ProviderFlags flags);

class TCF_Global_Form7 : public ui::Form {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* owner = nullptr, const QString& name = "CF_Global_Form7");
    ~TCF_Global_Form7() override;

    ui::Panel* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ToolBarBase* ToolBar1 = nullptr;
    ui::SpeedButton* Template_Separator1 = nullptr;
    ui::Panel* Panel_Separator_1 = nullptr;
    QVBoxLayout* corpo = nullptr;

    virtual void FormKeyPress(QChar& key);

    // Each named field gets exactly `flags` and is no longer required.
    void SetFlagField(db::Query& dataSet, const QStringList& fieldNames, ProviderFlags flags);
    // The named fields become key fields (updated, in the WHERE clause, part of the key); every other field
    // only loses the key flag.
    void SetFlagKey(db::Query& dataSet, const QStringList& keyFieldNames);
};
