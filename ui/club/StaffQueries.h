#pragma once

#include <QString>
#include <vector>

#include "ui/club/records/Staff.h"

// Read-only questions about the staff lists that the page, the finish procedure and the reports share.

// Open shifts, in list (opening) order.
std::vector<Shift> openShifts(const std::vector<Shift>& shifts);
// The member's open shift (the first, should there be several); nullptr when the member is not on shift.
const Shift* openShiftOf(const std::vector<Shift>& shifts, const QString& staffId);
// The member's shifts, latest opening first.
std::vector<Shift> shiftsOfMember(const std::vector<Shift>& shifts, const QString& staffId);

// A member matches when the lower-cased name contains the lower-cased query, or the phone contains the query
// as typed. The query is not trimmed; an empty one matches everyone.
bool matchesStaffSearch(const StaffMember& member, const QString& query);
