/*
 * Moves a staff member's data between its stored form and the text typed into a form:
 * staffFormValuesOf fills the fields, the checks judge them, and staffEditPatch turns them back
 * into a patch. The rate stays text until typedRate parses it, so the check and the patch see the
 * same number.
 */
#include "ui/records/StaffForm.h"

#include "ui/core/Format.h"
#include "ui/core/NumberInput.h"

StaffFormValues staffFormValuesOf(const StaffMember& member) {
    return {member.name, member.role, member.phone, member.paymentType, formatPlainNumber(member.rate),
            member.notes};
}

bool canAddStaff(const StaffFormValues& typed) {
    return !typed.name.trimmed().isEmpty();
}

double typedRate(const StaffFormValues& typed) {
    return parseDecimalNumber(typed.rate);
}

bool isAcceptableRate(const StaffFormValues& typed) {
    return typedRate(typed) >= 0;
}

StaffMemberPatch staffEditPatch(const StaffFormValues& typed, const QString& currentName) {
    const QString name = typed.name.trimmed();
    StaffMemberPatch patch;
    // A name of blanks only keeps the current one, so an edit cannot leave a member nameless
    // through this patch.
    patch.name = name.isEmpty() ? currentName : name;
    patch.role = typed.role;
    patch.phone = typed.phone.trimmed();
    patch.paymentType = typed.paymentType;
    patch.rate = typedRate(typed);
    patch.notes = typed.notes.trimmed();
    return patch;
}
