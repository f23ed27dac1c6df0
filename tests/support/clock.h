#pragma once
// The system's clock set to a day while it lives, at a time of day far from midnight; back to the process's
// own day (KORVA_HOJE, else the machine's) afterwards.
#include <QDate>
#include <QDateTime>

#include "platform/db/dates.h"

namespace korva::test {

struct OnDay {
    explicit OnDay(const QDate& day, const QTime& time = QTime(10, 0)) { db::setNow(QDateTime(day, time)); }
    ~OnDay() { db::setNow({}); }
    OnDay(const OnDay&) = delete;
    OnDay& operator=(const OnDay&) = delete;
};

}  // namespace korva::test
