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

}  // namespace korva::test
