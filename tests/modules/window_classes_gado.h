#pragma once
// The cattle module's window classes reached through their owners' rows, and the e-document dialogs.
#include <QList>

#include "tests/modules/window_classes.h"

namespace korva::test {

QList<ClasseJanela> classesGado();

}  // namespace korva::test
