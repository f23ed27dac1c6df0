#include "platform/db/dates.h"

#include <atomic>
#include <cmath>

namespace db {

namespace {
std::atomic<qint64> g_skew{0};
constexpr double kMsPerDay = 86400000.0;
}  // namespace

double toJulian(const QDate& d) { return static_cast<double>(d.toJulianDay()); }

double toJulian(const QDateTime& dt) {
    if (!dt.isValid()) return 0;
    return static_cast<double>(dt.date().toJulianDay()) + dt.time().msecsSinceStartOfDay() / kMsPerDay;
}

QDateTime fromJulian(double jd) {
    double day = std::floor(jd);
    qint64 ms = std::llround((jd - day) * kMsPerDay);
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        day += 1;
        ms = 0;
    }
    return QDateTime(QDate::fromJulianDay(static_cast<qint64>(day)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDateTime serverNow() { return QDateTime::currentDateTime().addSecs(g_skew.load()); }
void setServerClockSkew(qint64 seconds) { g_skew.store(seconds); }
qint64 serverClockSkew() { return g_skew.load(); }

}  // namespace db
