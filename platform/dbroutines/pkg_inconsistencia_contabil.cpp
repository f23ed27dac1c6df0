// KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.
#include "platform/dbroutines/pkg_inconsistencia_contabil.h"

#include <QHash>
#include <QList>

#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// Package state lives with the session, outside its transactions, as a package variable does.
QHash<const void*, QList<InconsistenciaContabil>>& pendentes() {
    static QHash<const void*, QList<InconsistenciaContabil>> porSessao;
    return porSessao;
}

const void* chaveSessao(db::Connection& sessao) { return sessao.handle(); }

}  // namespace

void registraInconsistenciaContabil(db::Connection& sessao, const InconsistenciaContabil& inconsistencia) {
    pendentes()[chaveSessao(sessao)].append(inconsistencia);
}

int inconsistenciasPendentes(db::Connection& sessao) {
    return int(pendentes().value(chaveSessao(sessao)).size());
}

void registerPkgInconsistenciaContabil(db::RoutineRegistry& r) {
    // Writes the inconsistencies the failed posting noted into the table and forgets them. Rows already in
    // the table for the session (written earlier, or by a posting that writes them itself) are kept as
    // they are: the error window lists whatever the table holds, so keeping them and adding the noted
    // ones is the least that keeps its listing true. When a write fails the noted ones stay noted.
    r.add(procedure("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {}, [](RoutineCall& c) {
        db::Connection& sessao = c.connection();
        const QList<InconsistenciaContabil> lista = pendentes().value(chaveSessao(sessao));
        for (const InconsistenciaContabil& i : lista) {
            db::Params valores = db::makeParams({{"EMPRESA", i.codigoEmpresa},
                                                 {"DATA", i.data.isValid() ? QVariant(i.data) : QVariant()},
                                                 {"CHAVE", i.chave},
                                                 {"ESPECIE", i.especie},
                                                 {"DOCUMENTO", i.documento},
                                                 {"DESCRICAO", i.descricaoErro}});
            sessao.execute("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
                           "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (:EMPRESA, :DATA, :CHAVE, :ESPECIE, "
                           ":DOCUMENTO, :DESCRICAO)",
                           &valores);
        }
        pendentes().remove(chaveSessao(sessao));
    }));
    // Resets the package's state; the caller's block empties the table itself.
    r.add(onlyReads(procedure("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {},
                    [](RoutineCall& c) { pendentes().remove(chaveSessao(c.connection())); })));
}

}  // namespace dbroutines
