/*
 * Walks the whole selection collecting the numbers of refused notes, then shows one warning naming
 * them all, or another when the selection has no rows, and aborts after either.
 */
#include "edoc/control/selecao_autorizada.h"

#include <QStringList>

#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace edoc {

void verificaSelecaoAutorizada(db::Query& Q_Notas, const QString& titulo) {
    QStringList recusadas;
    for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
        const QString situacao = Q_Notas.fieldByName("SITUACAO").asString();
        if (situacao == "A") continue;
        const bool pendente = situacao == "D" || situacao == "P";
        // A null emission form counts as form 1: a note in situation P passes with form 5 but is
        // refused with 1 or null.
        const bool normal = Q_Notas.fieldByName("FORMA_EMISSAO").isNull() ||
                            Q_Notas.fieldByName("FORMA_EMISSAO").asInteger() == 1;
        if (!pendente || normal) recusadas << Q_Notas.fieldByName("NUMERO_DOCUMENTO").asString();
    }
    // Rewinds before either abort, so the caller finds the cursor on the first row.
    Q_Notas.first();
    if (!recusadas.isEmpty()) {
        ui::showMessage(
            "Não é permitido a impressão dos Documentos da(s) nota(s) " + recusadas.join(",") +
                " pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou "
                "Emitidas em Contingência! ",
            ui::MessageKind::Warning, titulo);
        throw ui::Abort();
    }
    if (Q_Notas.isEmpty()) {
        ui::showMessage("Atenção! Selecione uma nota para prosseguir! ", ui::MessageKind::Warning, titulo);
        throw ui::Abort();
    }
}

}  // namespace edoc
