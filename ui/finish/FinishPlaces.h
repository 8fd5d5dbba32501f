#pragma once

#include <QString>
#include <map>
#include <vector>

#include "ui/game/records/Player.h"

// The finish dialog's working state: the place chosen for each roster entry still in play, by entry id.
// Lives only while the dialog is open.
using PlaceAssignment = std::map<QString, int>;

// The entries not eliminated, in roster order.
std::vector<const Player*> activeEntries(const Players& players);

// The places the dialog offers: 1 to the number of active entries, ascending, less every place an eliminated
// entry already holds.
std::vector<int> offeredPlaces(const Players& players);

// The assignment when the dialog opens (or the number of active entries changes): the only entry still in
// play is the winner; with more, nothing is chosen.
PlaceAssignment initialAssignment(const Players& players);

// Pressing a place button of an entry: its own chosen place clears the choice, a free place replaces it, a
// place chosen by another entry changes nothing.
PlaceAssignment pressPlace(PlaceAssignment assignment, const QString& entryId, int place);

enum class PlaceChoice { Free, ChosenHere, ChosenElsewhere };
PlaceChoice placeChoice(const PlaceAssignment& assignment, const QString& entryId, int place);

// Every active entry has a place above 0 and no two share one; always true with no active entries.
bool isAssignmentComplete(const PlaceAssignment& assignment, const Players& players);
