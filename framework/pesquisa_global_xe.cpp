/*
 * Runs the lookup through TPesquisaBase: Open passes its arguments on to abre unchanged, and
 * reabre closes and reopens the query.
 */
#include "framework/pesquisa_global_xe.h"

#include "platform/db/query.h"

TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QWidget* owner) : TPesquisaBase(owner, "F_PesquisaGlobalXE", 6) {
    // An alias of the base's Query, not a second one, so both names share one state.
    cdsMain = Query;
    finishCreate();
}

void TF_PesquisaGlobalXE::reabre() {
    cdsMain->close();
    cdsMain->open();
}

QVariant TF_PesquisaGlobalXE::Open(const QString& SQL, int ResultField_, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const QString& OrderField) {
    return abre(SQL, ResultField_, DefaultField, DefaultOperator, Style, OrderField);
}
