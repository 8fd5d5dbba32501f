#pragma once

#include <QString>
#include <vector>

#include "ui/club/records/DbPlayer.h"
#include "ui/game/records/Player.h"

// Telling whether a name typed at the table is a player the club already knows. Names are compared as
// people write them: in any letter case, with stray blanks, and with "ё" written as "е" or not.

// The form two names are compared in: lower case, "ё" as "е", blanks at the ends dropped and every run of
// blanks inside read as one space. Every comparison of names for matching goes through it.
QString normalizedPersonName(const QString& name);

// Whether `name` holds `typed` (both compared in their normalised form); an empty `typed` is in every name.
bool nameContainsTyped(const QString& name, const QString& typed);

// The database players a typed name stands for: those whose name is the typed one (normalised), less those
// already on the roster, in database order. None: a new player; one: that player; more: the operator
// says which.
std::vector<DbPlayer> databasePlayersNamed(const QString& typed, const std::vector<DbPlayer>& dbPlayers,
                                           const Players& roster);
