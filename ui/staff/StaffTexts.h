#pragma once

#include <QString>

#include "ui/club/StaffStatistics.h"
#include "ui/club/records/Staff.h"

class TextLookup;

// The texts staff views build from figures. Staff money is always in hryvnias, whatever the tournament's
// currency.

// "1 875₴" with the user's own digit grouping.
QString staffMoneyText(double amount);
// "150₴/час" or "1000₴/день" ("150₴/hour", "1000₴/day"): the rate as a plain number, no grouping.
QString staffRateText(double rate, PaymentType type, const TextLookup& texts);
// "150₴/ч · 4 смены · 12.5ч · 1 875₴": the terms and figures under a member's name in the list; the pay only
// when above 0.
QString staffRowDetails(const StaffMember& member, const StaffStats& stats, const TextLookup& texts);
// Hours worked as the staff views write them: "12.5ч", "12.5h".
QString staffHoursText(double hours, const TextLookup& texts);
