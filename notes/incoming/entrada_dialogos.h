#pragma once
// What the incoming-note windows share when they refuse a value or look one up.
#include <QString>
#include <QVariant>

#include "platform/ui/prompter.h"

class QWidget;

// Shows the refusal (warnings captioned "Atenção"), puts the focus back on the control when it can take it and
// ends the handler silently.
[[noreturn]] void recusaEntrada(const QString& texto, ui::MessageKind tipo, QWidget* foco);

// The module's word-search lookup dialog over the statement; null when the user cancels.
QVariant pesquisaEntrada(const QString& sql, int resultado, int padrao, int operador);
