/*
 * Turns a staff role into its text keys, colour and style tone, with the colour and the tone
 * chosen by two parallel switches that have to be changed together.
 */
#include "ui/club/StaffRoles.h"

#include "ui/core/Palette.h"

QString staffRoleTextKey(StaffRole role) {
    return QStringLiteral("staff.") + staffRoleText(role);
}

QString staffRoleGroupTextKey(StaffRole role) {
    return staffRoleTextKey(role) + QLatin1Char('s');
}

QColor staffRoleColor(StaffRole role) {
    switch (role) {
        case StaffRole::Manager:
            return Palette::warning;
        case StaffRole::Admin:
            return Palette::purple;
        case StaffRole::Dealer:
            // Leaves the switch for the return below, which also serves a value outside the three
            // roles.
            break;
    }
    return Palette::info;
}

QString staffRoleTone(StaffRole role) {
    switch (role) {
        case StaffRole::Manager:
            return QStringLiteral("amber");
        case StaffRole::Admin:
            return QStringLiteral("purple");
        case StaffRole::Dealer:
            break;
    }
    return QStringLiteral("blue");
}
