#pragma once
// The slaughter schedule of a day: the next sequence of a new lot, moving a lot earlier or later, the
// deletion of a lot (refused while it holds pens) and the check of a schedule already exported.
#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace lotes {

// The highest sequence of the day's lots of the company and line (line 0: all), 0 when none.
int proximaSequenciaAbate(db::Connection& conn, const QDate& data, double empresa, double linha);
void retardaAbate(db::Connection& conn, double idLote, const QDate& data, double empresa, double linha);
void adiantaAbate(db::Connection& conn, double idLote, const QDate& data, double empresa, double linha);
// "" when deleted, else the refusal.
QString excluiLoteEscala(db::Connection& conn, double idLote);
// True when the optional export schema exists and holds the day's schedule as exported; false otherwise,
// also when the check itself fails.
bool escalaExportada(db::Connection& conn, const QDate& data, double empresa);

}  // namespace lotes
