/*
 * Carries a staff member's record into form text and typed text back into a patch, reading the
 * typed rate only through checkTypedRate() so that the check and the stored value follow the same
 * rules.
 */
#include "ui/staff/StaffForm.h"

#include "ui/core/Format.h"

StaffFormValues staffFormValuesOf(const StaffMember& member) {
    return {member.name,
            member.role,
            member.phone,
            member.paymentType,
            formatPlainNumber(usableValue(member.rate, Quantity::Money)),
            member.notes};
}

bool canAddStaff(const StaffFormValues& typed) {
    return !typed.name.trimmed().isEmpty();
}

TypedNumber checkTypedRate(const StaffFormValues& typed) {
    return checkTypedNumber(typed.rate, Quantity::Money, Fractions::Kept);
}

double typedRate(const StaffFormValues& typed) {
    // A refused rate comes back as a plain 0, so a caller that must tell the two apart asks
    // checkTypedRate().
    const TypedNumber rate = checkTypedRate(typed);
    return rate.isRefused() ? 0.0 : rate.valueOrZero();
}

StaffMemberPatch staffEditPatch(const StaffFormValues& typed, const QString& currentName) {
    const QString name = typed.name.trimmed();
    StaffMemberPatch patch;
    patch.name = name.isEmpty() ? currentName : name;
    patch.role = typed.role;
    patch.phone = typed.phone.trimmed();
    patch.paymentType = typed.paymentType;
    patch.rate = typedRate(typed);
    patch.notes = typed.notes.trimmed();
    return patch;
}
