#pragma once
// The check both consoles run before printing the documents of the selected notes (slips, certificates):
// every note authorised, or typed or in processing in a contingency form.
#include <QString>

namespace db {
class Query;
}

namespace edoc {

// Refuses with a warning and a silent abort a selection naming a note outside those, or holding none.
void verificaSelecaoAutorizada(db::Query& Q_Notas, const QString& titulo);

}  // namespace edoc
