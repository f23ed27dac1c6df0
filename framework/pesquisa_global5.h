#pragma once
// Module-wide lookup dialog, newer look: optional initial ordering, hides ROWID, a search that finds one
// row chooses it.
#include "framework/pesquisa_global2.h"

class TF_PesquisaGlobal5 : public TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {});
    // The same over SQL with named parameters, given their values (bound, never spliced into the text).
    QVariant Open(const QString& SQL, const db::Params& Valores, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField = {});
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
