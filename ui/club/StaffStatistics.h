#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

#include "ui/club/records/Staff.h"

// A member's figures, computed from the shift list, never stored.
struct StaffStats {
    int totalShifts = 0;              // closed shifts
    double totalHours = 0;            // over closed shifts, one decimal
    double totalEarned = 0;           // whole units
    std::optional<qint64> lastShift;  // latest opening, open shifts included

    bool operator==(const StaffStats&) const = default;
};

// Hours a closed shift counts for: the typed hours when there are any, else its length on the clock.
double countedHours(const Shift& shift);

StaffStats computeStaffStats(const std::vector<Shift>& shifts, const QString& staffId);
