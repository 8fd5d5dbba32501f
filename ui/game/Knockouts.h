#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "ui/game/records/Player.h"

// Who knocked whom out, and the bounty that goes with it. Pure: the roster comes in and a new one goes out.

// The roster once `id` is out: the place is the number of players still in (the player included), the time
// `nowMs`, and `knockerId` (when it names another player still in) is recorded as `eliminatedBy`. With
// bounties on, the knocker collects one at once. A player already out, or not on the roster, changes nothing;
// a knocker who is not in play counts as nobody named.
Players rosterAfterKnockout(const Players& players, const QString& id,
                            const std::optional<QString>& knockerId, bool bountiesOn, qint64 nowMs);

// The roster once `id` is back in play: place, time and knocker cleared, nobody else's place changed. With
// bounties on, the knocker (while still on the roster) gives back the bounty the knock-out earned, never
// going below none.
Players rosterAfterRestore(const Players& players, const QString& id, bool bountiesOn);

// Who may be named as the one who knocked `id` out: every other player still in, in roster order.
std::vector<const Player*> knockoutCandidates(const Players& players, const QString& id);

// The name of whoever knocked `player` out; empty when nobody was named or that player has left the roster.
QString knockerName(const Player& player, const Players& roster);
