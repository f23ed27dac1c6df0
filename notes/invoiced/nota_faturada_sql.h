#pragma once
// The SQL texts of the invoiced-note browser: its note list, the statements that write a note, and the
// queries kept for printing (the print routines read them from the window).
#include <QString>
#include <QVariant>

class QWidget;

class TF_Nota_Faturada;

namespace notas_faturadas_sql {

QString notas();
QString insereNota();
QString alteraNota();
// Creates the window's printing queries (note header, duplicates, value checks, document report,
// delivery order, the update blocks of the print routines, prescriptions, freight export and weights).
void criaConsultasImpressao(TF_Nota_Faturada& janela);

// The module look-up (word search) over `sql`; the chosen row's column `campo` (invalid when cancelled).
QVariant pesquisa(QWidget* dono, const QString& sql, int campo);

}  // namespace notas_faturadas_sql
