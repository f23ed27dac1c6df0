#pragma once
// The window classes the scan makes itself: those no registered window, editor or console opens.
#include <QList>
#include <functional>

#include "platform/ui/form.h"

namespace korva::test {

struct ClasseJanela {
    const char* classe;
    std::function<ui::Form*()> cria;
};

const QList<ClasseJanela>& classesAvulsas();
// Those of receivables, notes and printing that only an owner window opens (window_classes_notas.cpp).
QList<ClasseJanela> classesNotas();

}  // namespace korva::test
