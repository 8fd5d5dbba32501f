#pragma once

#include <QString>

#include "ui/club/DatabaseStore.h"

// What the operator typed into the add or edit form of a database player.
struct PlayerFormValues {
    QString name;
    QString nickname;
    QString phone;
    QString notes;

    bool operator==(const PlayerFormValues&) const = default;
};

// Every field without blanks around it.
PlayerFormValues trimmedValues(const PlayerFormValues& typed);

// A new player needs a name that is not blank.
bool canAddPlayer(const PlayerFormValues& typed);

// The edit of an existing player: every field trimmed; a blank name leaves the old name in place.
DbPlayerPatch editPatchFor(const PlayerFormValues& typed);
