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

// The server clock: local time shifted by the skew a test may set (seconds).
QDateTime serverNow();
void setServerClockSkew(qint64 seconds);
qint64 serverClockSkew();

}  // namespace db
