#pragma once

#include <QColor>
#include <QString>
#include <array>

#include "ui/club/records/Staff.h"

// The role table every staff view reads: order, text key and colour.

inline constexpr std::array<StaffRole, 3> kStaffRolesInOrder{StaffRole::Manager, StaffRole::Admin,
                                                             StaffRole::Dealer};

// "staff.manager", "staff.admin", "staff.dealer".
QString staffRoleTextKey(StaffRole role);
// The heading of a role's group of members: "staff.managers", "staff.admins", "staff.dealers".
QString staffRoleGroupTextKey(StaffRole role);
// Amber, purple, blue.
QColor staffRoleColor(StaffRole role);
// The style sheet's tone for the role's badges and headings ("amber", "purple", "blue").
QString staffRoleTone(StaffRole role);
