#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "ui/club/records/Staff.h"

class TextLookup;

// The pay rules of a shift and how a length of work is written. Pure: the time is passed in.

inline constexpr qint64 kMsPerHour = 3'600'000;

// "2ч 5м", or "45м" under an hour ("2h 5m", "45m" in English); minutes are not padded. A negative length
// counts as none.
QString formatWorkDuration(qint64 ms, const TextLookup& texts);

// Hours on the clock from the shift's opening to `nowMs` (or to its closing, once closed).
double clockHours(const Shift& shift, qint64 nowMs);

// Typed hours are usable when they are a finite number of 0 or more; negative hours would mean negative pay.
bool isAcceptableHours(double hours);

// What a shift pays: a daily shift pays the rate whatever the hours; an hourly one hours × rate rounded to a
// whole unit, halves up.
double shiftPay(PaymentType type, double rate, double hours);

// The shift closed at `nowMs`. The shift's own payment type picks the rule and `memberRate` (the member's
// current rate, 0 when the member is gone) gives the amount; hours are `manualHours` when given, else those
// on the clock. Notes are replaced only when given.
Shift closeShift(const Shift& shift, double memberRate, qint64 nowMs,
                 std::optional<double> manualHours = std::nullopt,
                 std::optional<QString> notes = std::nullopt);
