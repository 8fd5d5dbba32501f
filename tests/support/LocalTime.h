#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtGlobal>
#include <ctime>

// Day bounds depend on the local time zone. Tests of them pin it to Kyiv: an offset from UTC and daylight
// saving, so a bound computed in UTC or as "start + 7 × 24 h" comes out wrong. Call before reading local
// time, e.g. from a namespace-scope initialiser.
inline bool useKyivTime() {
    qputenv("TZ", "Europe/Kyiv");
    tzset();
    return true;
}

// An instant given in local time.
inline qint64 localMs(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int ms = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms)).toMSecsSinceEpoch();
}
