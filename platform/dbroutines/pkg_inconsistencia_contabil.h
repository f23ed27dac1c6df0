#pragma once
// KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL: the inconsistencies an online accounting posting meets. The
// posting notes them in the package's session state while it runs (they survive the rollback of its
// failed work); grava_inconsistencia writes them to KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO for the
// error window to list; zera_inconsistencia resets the state.
#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace dbroutines {

struct InconsistenciaContabil {
    double codigoEmpresa = 0;
    QDate data;
    QString chave;
    QString especie;
    QString documento;
    QString descricaoErro;
};

// Called by the accounting posting routines for each inconsistency found.
void registraInconsistenciaContabil(db::Connection& sessao, const InconsistenciaContabil& inconsistencia);
// How many are waiting in the session's state (not yet written by grava_inconsistencia).
int inconsistenciasPendentes(db::Connection& sessao);

}  // namespace dbroutines
