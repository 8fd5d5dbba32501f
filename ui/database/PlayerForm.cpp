/*
 * Turns the raw text of the player form into trimmed values for the store, and decides which of
 * them an edit carries.
 */
#include "ui/database/PlayerForm.h"

PlayerFormValues trimmedValues(const PlayerFormValues& typed) {
    return {typed.name.trimmed(), typed.nickname.trimmed(), typed.phone.trimmed(), typed.notes.trimmed()};
}

bool canAddPlayer(const PlayerFormValues& typed) {
    return !typed.name.trimmed().isEmpty();
}

DbPlayerPatch editPatchFor(const PlayerFormValues& typed) {
    const PlayerFormValues values = trimmedValues(typed);
    DbPlayerPatch patch;
    if (!values.name.isEmpty()) {
        patch.name = values.name;
    }
    // Unlike the name, these go into the patch even when empty.
    patch.nickname = values.nickname;
    patch.phone = values.phone;
    patch.notes = values.notes;
    return patch;
}
