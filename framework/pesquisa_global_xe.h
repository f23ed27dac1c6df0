#pragma once
// Module-wide lookup dialog of the sales-notes module: as the newer lookup, its rows read through a data
// set of its own (`cdsMain`) on the module's session.
#include "framework/pesquisa_global2.h"

class TF_PesquisaGlobalXE : public TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobalXE(QWidget* owner = nullptr);
    // The rows the grid shows (the dialog's query).
    db::Query* cdsMain = nullptr;
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {});

protected:
    void reabre() override;
};

extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;
