#include "platform/db/dates.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace db {

namespace {
std::atomic<qint64> g_skew{0};
constexpr double kMsPerDay = 86400000.0;

// The machine's clock, read here alone.
qint64 machineMsecs() { return QDateTime::currentMSecsSinceEpoch(); }
QDateTime machineNow() { return QDateTime::fromMSecsSinceEpoch(machineMsecs()); }

// The instant KORVA_HOJE names, as milliseconds ahead of the machine's clock; a value that is no instant
// stops the process rather than let it run on the machine's day unnoticed.
qint64 offsetFromEnvironment() {
    const QString v = qEnvironmentVariable("KORVA_HOJE").trimmed();
    if (v.isEmpty()) return 0;
    const QDateTime now = machineNow();
    QDateTime set = QDateTime::fromString(v, Qt::ISODate);
    if (!set.isValid() && v.size() == 10) {
        const QDate day = QDate::fromString(v, Qt::ISODate);
        if (day.isValid()) set = QDateTime(day, now.time());
    }
    if (!set.isValid()) {
        std::fprintf(stderr, "KORVA_HOJE=%s is not a date (yyyy-MM-dd or yyyy-MM-ddThh:mm:ss)\n", qPrintable(v));
        std::exit(1);
    }
    return now.msecsTo(set);
}

qint64 startOffset() {
    static const qint64 ms = offsetFromEnvironment();
    return ms;
}

std::atomic<qint64>& offset() {
    static std::atomic<qint64> ms{startOffset()};
    return ms;
}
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

// The shifted instant converted to local time once (each conversion reads the time zone's rules).
QDateTime localNow() { return QDateTime::fromMSecsSinceEpoch(machineMsecs() + offset().load()); }
void setNow(const QDateTime& now) { offset().store(now.isValid() ? machineNow().msecsTo(now) : startOffset()); }
QDateTime serverNow() {
    return QDateTime::fromMSecsSinceEpoch(machineMsecs() + offset().load() + g_skew.load() * 1000);
}
QDate serverToday() { return serverNow().date(); }
void setServerClockSkew(qint64 seconds) { g_skew.store(seconds); }
qint64 serverClockSkew() { return g_skew.load(); }

}  // namespace db
