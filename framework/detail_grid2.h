#pragma once
// Record editor, older generation: literal Portuguese messages, always asks before deleting; `Novo` and
// `Grava` are virtual so that a derived editor can replace the insert step or the whole save.
#include "framework/detail_grid5.h"

class TF_DetailGrid2 : public TDetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* owner = nullptr, const QString& name = "F_DetailGrid2");
    ui::Language* siLang_F_DetailGrid2 = nullptr;

    void ExcluiRegistro(db::Query& MTable);
};
