#pragma once
// The statements of the outgoing-note list: the notes of a company and period (sale and stand-alone notes,
// and return notes) with the columns the list and the note detail show, and the update of a note row.
#include <QString>
#include <QStringList>

// The note columns a saved row writes, in the order of the update statement.
const QStringList& ColunasGravadasNotaSaida();
QString SqlNotasSaida();
QString SqlAlteracaoNotaSaida();
