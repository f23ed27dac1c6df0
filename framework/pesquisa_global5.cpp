/*
 * Fixes the shared lookup base at generation 5 and forwards both Open overloads to abre, one of
 * them with the caller's parameter values; the ordering field passed here reaches the SQL, which
 * generation 2 leaves out.
 */
#include "framework/pesquisa_global5.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner) : TPesquisaBase(owner, "F_PesquisaGlobal5", 5) {
    finishCreate();
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField_, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    return abre(SQL, ResultField_, DefaultField, DefaultOperator, Style, OrderField);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, const db::Params& Valores, int ResultField_, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField) {
    return abre(SQL, ResultField_, DefaultField, DefaultOperator, Style, OrderField, &Valores);
}
