/*
 * Works out hours and totals from a shift list in one pass, filtering by member and leaving open
 * shifts out of the sums.
 */
#include "ui/club/StaffStatistics.h"

#include <algorithm>

#include "src/base/Rounding.h"
#include "ui/club/StaffPay.h"

double countedHours(const Shift& shift) {
    if (shift.manualHours.has_value()) {
        return *shift.manualHours;
    }
    return shift.endedAt.has_value() ? clockHours(shift, *shift.endedAt) : 0.0;
}

StaffStats computeStaffStats(const std::vector<Shift>& shifts, const QString& staffId) {
    StaffStats stats;
    double hours = 0;
    double earned = 0;
    for (const Shift& shift : shifts) {
        if (shift.staffId != staffId) {
            continue;
        }
        // Runs before the open check so that a running shift counts; value_or() lets the first
        // shift seed the maximum.
        stats.lastShift = std::max(stats.lastShift.value_or(shift.startedAt), shift.startedAt);
        if (shift.isOpen()) {
            continue;
        }
        ++stats.totalShifts;
        hours += countedHours(shift);
        earned += shift.earnings;
    }
    // Rounded once, after the sum: 7.26 hours become 72.6, then 73, then 7.3.
    stats.totalHours = roundHalfUp(hours * 10) / 10;
    stats.totalEarned = roundHalfUp(earned);
    return stats;
}
