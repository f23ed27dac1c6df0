#pragma once
// What the incoming-note windows share when they refuse a value or look one up.
#include <QString>
#include <QVariant>

#include "platform/ui/prompter.h"

class QWidget;

// Shows the refusal (warnings captioned "Atenção"), puts the focus back on the control when it can take it and
// ends the handler silently.
[[noreturn]] void recusaEntrada(const QString& texto, ui::MessageKind tipo, QWidget* foco);

// The module's lookup dialog over the statement, with its word search unless `porPalavra` is false (the
// whole list only); null when the user cancels.
QVariant pesquisaEntrada(const QString& sql, int resultado, int padrao, int operador, bool porPalavra = true);

// The ledger account of a commitment for a company (or the company it is a branch of): whether it has a cost
// centre, how many cost objects it allows and, for one, which (parameters CODIGO_EMPENHO, CODIGO_EMPRESA).
QString sqlContaContabilEmpenho();
