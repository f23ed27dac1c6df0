/*
 * Keeps provider flags in the data set's field settings and builds the form that handles key
 * presses for its controls. A field without a stored setting reads as 3, pfInUpdate with
 * pfInWhere. SetFlagField replaces the flags outright, while SetFlagKey goes through the fields
 * present at the call, so the data set must already have its fields.
 */
#include "framework/global_form7.h"

#include "platform/db/query.h"

namespace {

const QString kFlags = QStringLiteral("providerFlags");

}  // namespace

ProviderFlags providerFlags(const db::Query& dataSet, const QString& fieldName) {
    const QVariant v = dataSet.fieldSetting(fieldName, kFlags);
    return v.isValid() ? ProviderFlags::fromInt(v.toInt()) : ProviderFlag::pfInUpdate | ProviderFlag::pfInWhere;
}

void setProviderFlags(db::Query& dataSet, const QString& fieldName, ProviderFlags flags) {
    dataSet.setFieldSetting(fieldName, kFlags, flags.toInt());
}

TCF_Global_Form7::TCF_Global_Form7(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    keyPreview = true;
    // ToolBar1 is null until this call sets it, and the separators are built on it.
    aplicaPainelToolBar(*this);
    Template_Separator1 = new ui::SpeedButton(ToolBar1, "Template_Separator1");
    Template_Separator1->setFixedSize(8, ToolBarBase::kAlturaBotao);
    Template_Separator1->setEnabled(false);
    ToolBar1->adiciona(Template_Separator1);
    Panel_Separator_1 = new ui::Panel(ToolBar1, "Panel_Separator_1");
    Panel_Separator_1->setFixedSize(8, ToolBarBase::kAlturaBotao);
    ToolBar1->adiciona(Panel_Separator_1);
    // Going through the virtual FormKeyPress lets a derived window change the handling without
    // setting onKeyPress again.
    onKeyPress = [this](ui::Form&, QChar& key) { FormKeyPress(key); };
}

TCF_Global_Form7::~TCF_Global_Form7() = default;

void TCF_Global_Form7::FormKeyPress(QChar& key) { teclaEnterBase(*this, key, false); }

void TCF_Global_Form7::SetFlagField(db::Query& dataSet, const QStringList& fieldNames, ProviderFlags flags) {
    for (const QString& nome : fieldNames) {
        db::Field& campo = dataSet.fieldByName(nome);
        setProviderFlags(dataSet, campo.fieldName(), flags);
        campo.setRequired(false);
    }
}

void TCF_Global_Form7::SetFlagKey(db::Query& dataSet, const QStringList& keyFieldNames) {
    QStringList chaves;
    for (const QString& n : keyFieldNames) chaves << n.toUpper();
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const QString nome = dataSet.field(i).fieldName();
        // Starting from the default 3, a named field ends with 7; one that had 7 and is no longer
        // named returns to 3.
        if (chaves.contains(nome.toUpper()))
            setProviderFlags(dataSet, nome, ProviderFlag::pfInUpdate | ProviderFlag::pfInWhere | ProviderFlag::pfInKey);
        else
            setProviderFlags(dataSet, nome, providerFlags(dataSet, nome) & ~ProviderFlags(ProviderFlag::pfInKey));
    }
}
