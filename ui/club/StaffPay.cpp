/*
 * Works out how long a shift lasted, what it pays and how a length of work is written.
 * closeShift() brings the pay rules together: it picks typed or clock hours, has shiftPay() turn
 * them into an amount and returns a closed copy, leaving the caller's shift untouched.
 */
#include "ui/club/StaffPay.h"

#include <cmath>

#include "src/base/Rounding.h"
#include "ui/core/AmountCheck.h"
#include "ui/i18n/TextLookup.h"

QString formatWorkDuration(qint64 ms, const TextLookup& texts) {
    const qint64 length = std::max<qint64>(ms, 0);
    const qint64 hours = length / kMsPerHour;
    // Whole units only, with leftover seconds dropped: 7,500,000 ms is 2 hours and 5 minutes, and
    // 59,999 ms is 0 minutes.
    const qint64 minutes = (length % kMsPerHour) / 60'000;
    if (hours > 0) {
        return QString::number(hours) + texts.text(u"common.hoursShort") + QLatin1Char(' ') +
               QString::number(minutes) + texts.text(u"common.minutesShort");
    }
    return QString::number(minutes) + texts.text(u"common.minutesShort");
}

double clockHours(const Shift& shift, qint64 nowMs) {
    // Once a shift is closed its own end counts and `nowMs` has no effect.
    const qint64 end = shift.endedAt.value_or(nowMs);
    return static_cast<double>(end - shift.startedAt) / static_cast<double>(kMsPerHour);
}

bool isAcceptableHours(double hours) {
    // The comparison alone would let infinity through.
    return std::isfinite(hours) && hours >= 0;
}

double shiftPay(PaymentType type, double storedRate, double storedHours) {
    // A record from an older version may hold a negative rate: pay is never worked out from one.
    const double rate = usableValue(storedRate, Quantity::Money);
    if (type == PaymentType::Daily) {
        return rate;
    }
    // Only the product is rounded, not the hours: 2.5 hours at a rate of 333 make 832.5, which
    // pays 833.
    return roundHalfUp(usableValue(storedHours, Quantity::Duration) * rate);
}

Shift closeShift(const Shift& shift, double memberRate, qint64 nowMs, std::optional<double> manualHours,
                 std::optional<QString> notes) {
    Shift closed = shift;
    closed.endedAt = nowMs;
    const double hours = manualHours.value_or(clockHours(shift, nowMs));
    closed.earnings = shiftPay(shift.paymentType, memberRate, hours);
    // Stored even when empty, so the record shows whether the pay rests on typed hours or on the
    // clock.
    closed.manualHours = manualHours;
    if (notes.has_value()) {
        closed.notes = *notes;
    }
    return closed;
}
