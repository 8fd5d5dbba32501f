#pragma once

#include <QChar>
#include <QString>
#include <vector>

#include "ui/club/records/DbPlayer.h"
#include "ui/game/records/Player.h"

// Offering players of the club's database while a name is typed on the players page.

// The search results that may still be added: a database player already on the roster (linked by
// `dbPlayerId`) is never offered twice. Keeps the order of `results`.
std::vector<DbPlayer> offerableDbPlayers(const std::vector<DbPlayer>& results, const Players& roster);

// Whether the drop-down shows at all: some text typed (after trimming), the field focused or typed into
// since it was last dismissed, registration open, and something to offer.
bool showsSuggestions(const QString& typedText, bool fieldEngaged, bool registrationClosed,
                      std::size_t offered);

// Whether a database player is on the roster already.
bool isOnRoster(const QString& dbPlayerId, const Players& roster);

// The letter in the suggestion's circle: the name's first character in upper case; empty for no name.
QString suggestionInitial(const QString& name);
