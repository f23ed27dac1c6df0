#pragma once
// Dates travel through SQL as Julian day numbers with the time as the fraction of the day: midnight of a
// day is a whole number (QDate::toJulianDay()), so TRUNC of a date and TRUNC of a number agree and date
// arithmetic in SQL (data + 30, trunc(sysdate) - 1, d1 - d2) works as it does in Oracle.
#include <QDateTime>
#include <QVariant>

namespace db {

double toJulian(const QDateTime& dt);
double toJulian(const QDate& d);
QDateTime fromJulian(double jd);

// The system's clock: every "today" and "now" comes from here, never from the machine's clock directly.
// It runs with the machine's clock, from the instant set by setNow() or, at start, by the environment
// variable KORVA_HOJE ("2027-01-01T10:00:00", or a day alone: that day at the machine's time of day), so
// that a whole process runs on a given day.
QDateTime localNow();
// An invalid instant puts the clock back where the process started (KORVA_HOJE, else the machine's).
void setNow(const QDateTime& now);
// The server clock: localNow() shifted by the skew a test may set (seconds); serverToday() is its day.
QDateTime serverNow();
QDate serverToday();
void setServerClockSkew(qint64 seconds);
qint64 serverClockSkew();

}  // namespace db
