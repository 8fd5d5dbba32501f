#pragma once

#include <QString>

#include "ui/club/StaffStore.h"
#include "ui/club/records/Staff.h"
#include "ui/core/AmountCheck.h"

// What the add / edit form of a staff member holds, as typed.
struct StaffFormValues {
    QString name;
    StaffRole role = StaffRole::Dealer;
    QString phone;
    PaymentType paymentType = PaymentType::Hourly;
    QString rate;  // read as a decimal number; 0 when it is not one
    QString notes;

    bool operator==(const StaffFormValues&) const = default;
};

// The form of an existing member, filled with the current values (a rate out of range, from an older
// record, as held within it).
StaffFormValues staffFormValuesOf(const StaffMember& member);
// A new member needs a name that is not blank.
bool canAddStaff(const StaffFormValues& typed);
// The rate as the form reads it: the leading decimal number, 0 when there is none. A negative rate (it
// would pay negative money for a shift) or one beyond the largest amount is refused.
TypedNumber checkTypedRate(const StaffFormValues& typed);
// The rate the form stores: the one the check took, else 0.
double typedRate(const StaffFormValues& typed);
// The edit to store: texts trimmed; a blank name keeps `currentName`.
StaffMemberPatch staffEditPatch(const StaffFormValues& typed, const QString& currentName);
