#include "framework/detail_grid2.h"

#include "platform/ui/language.h"
#include "platform/ui/prompter.h"

TF_DetailGrid2::TF_DetailGrid2(QWidget* owner, const QString& name) : TDetailGridBase(owner, name, false) {
    setCaption("F_DetailGrid2");
    siLang_F_DetailGrid2 = new ui::Language(this, "siLang_F_DetailGrid2");
    siLang_F_DetailGrid2->addString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    siLang_F_DetailGrid2->addString(
        "IDS_1", {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"});
}

void TF_DetailGrid2::ExcluiRegistro(db::Query& MTable) {
    if (ui::ask("Deseja excluir registro?", ui::Buttons::YesNo) != ui::mrYes) return;
    excluiRegistro(MTable);
}
