#pragma once
// The lookups of the freight windows: the module's lookup dialog in word-search mode (a dialog of its own
// when the module has none open).
#include <QString>
#include <QVariant>

#include "platform/db/params.h"

class QWidget;

// valores: the values of the SQL's named parameters.
QVariant PesquisaFrete(const QString& sql, int resultado, int padrao, int operador, const db::Params& valores = {});

// The first-generation lookup: `sql` compares a column LIKE :WordSearch, the typed word bound there.
QVariant PesquisaPalavra(QWidget* dono, const QString& sql, int resultado);
