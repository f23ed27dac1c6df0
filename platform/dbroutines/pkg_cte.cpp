// KORVA_FIS.PKG_CTE: the access key of a transport document (CT-e, model 57; MDF-e, model 58).
#include <QRegularExpression>

#include "platform/dbroutines/pkg_nota_fiscal.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QString digitos(const QString& texto) { return QString(texto).remove(QRegularExpression("\\D")); }

// (UF, YYMM, CNPJ, model, series, number, emission form, numeric code): the 44 digits, the last one the
// check digit; null when the state, the month or the number is missing.
QVariant chave_acesso(RoutineCall& c) {
    const int uf = codigoUf(c.arg(0).toString());
    const QString anoMes = c.arg(1).toString();
    if (!uf || anoMes.size() != 4 || c.arg(5).isNull()) return QVariant();
    const QString semDigito =
        QString::number(uf) + anoMes + digitos(c.arg(2).toString()).rightJustified(14, '0').right(14) +
        digitos(c.arg(3).toString()).rightJustified(2, '0') +
        digitos(c.arg(4).toString()).rightJustified(3, '0').right(3) +
        QString::number(c.arg(5).toLongLong()).rightJustified(9, '0') +
        QString::number(c.arg(6).isNull() ? 1 : c.arg(6).toInt()) +
        digitos(c.arg(7).toString()).right(8).rightJustified(8, '0');
    return semDigito + QString::number(digitoChaveAcesso(semDigito));
}

}  // namespace

void registerPkgCte(db::RoutineRegistry& r) {
    r.add(function("KORVA_FIS.PKG_CTE.CHAVE_ACESSO", 8, 8, chave_acesso,
                   {"P_UF", "P_ANO_MES", "P_CNPJ", "P_MODELO", "P_SERIE", "P_NUMERO", "P_FORMA_EMISSAO",
                    "P_CODIGO_NUMERICO"}));
}

}  // namespace dbroutines
