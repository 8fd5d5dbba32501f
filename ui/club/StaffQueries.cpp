/*
 * Answers questions about a staff or shift list that the caller passes in, keeping nothing between
 * calls. The two list queries return copies, while openShiftOf() points into the caller's own
 * vector. The same calls therefore work on the store's live lists and on any other copy of them.
 */
#include "ui/club/StaffQueries.h"

#include <algorithm>

std::vector<Shift> openShifts(const std::vector<Shift>& shifts) {
    std::vector<Shift> open;
    std::copy_if(shifts.begin(), shifts.end(), std::back_inserter(open),
                 [](const Shift& shift) { return shift.isOpen(); });
    return open;
}

const Shift* openShiftOf(const std::vector<Shift>& shifts, const QString& staffId) {
    const auto found = std::find_if(shifts.begin(), shifts.end(), [&](const Shift& shift) {
        return shift.isOpen() && shift.staffId == staffId;
    });
    // The pointer stays good only until the caller's vector is changed or destroyed.
    return found == shifts.end() ? nullptr : &*found;
}

std::vector<Shift> shiftsOfMember(const std::vector<Shift>& shifts, const QString& staffId) {
    std::vector<Shift> own;
    std::copy_if(shifts.begin(), shifts.end(), std::back_inserter(own),
                 [&](const Shift& shift) { return shift.staffId == staffId; });
    // Stable, so shifts opened in the same millisecond keep the later-added one first after the reverse.
    std::reverse(own.begin(), own.end());
    // Shifts A, B, C opened at 10, 20, 20 are reversed to C, B, A and stay so here.
    std::stable_sort(own.begin(), own.end(),
                     [](const Shift& a, const Shift& b) { return a.startedAt > b.startedAt; });
    return own;
}

bool matchesStaffSearch(const StaffMember& member, const QString& query) {
    if (query.isEmpty()) {
        return true;
    }
    return member.name.toLower().contains(query.toLower()) || member.phone.contains(query);
}
