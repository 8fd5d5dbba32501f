/*
 * Works out the roster after a knock-out or a return to play, and answers who can be or was the
 * knocker. Both roster functions edit a copy and return it, unchanged when the id doesn't apply,
 * so a caller can compare old and new to see whether anything happened.
 */
#include "ui/game/Knockouts.h"

#include <algorithm>
#include <utility>

namespace {
Players::iterator findIn(Players& players, const QString& id) {
    return std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.id == id; });
}
Players::const_iterator findIn(const Players& players, const QString& id) {
    return std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.id == id; });
}
}  // namespace

Players rosterAfterKnockout(const Players& players, const QString& id,
                            const std::optional<QString>& knockerId, bool bountiesOn, qint64 nowMs) {
    Players next = players;
    const auto out = findIn(next, id);
    // Eliminating twice would hand out a second, smaller place: the player is already out.
    if (out == next.end() || out->isEliminated) {
        return next;
    }
    // Must be counted before the player is marked out: with 5 still in, this one finishes 5th,
    // whereas counting afterwards would give 4.
    const auto stillIn = static_cast<int>(
        std::count_if(next.begin(), next.end(), [](const Player& p) { return !p.isEliminated; }));
    out->isEliminated = true;
    out->eliminatedAt = nowMs;
    out->finishPosition = stillIn;
    out->eliminatedBy.reset();
    // The knock-out itself already stands here; naming nobody, oneself or someone not in play only
    // leaves the knocker and bounty unrecorded.
    if (!knockerId || *knockerId == id) {
        return next;
    }
    const auto knocker = findIn(next, *knockerId);
    if (knocker == next.end() || knocker->isEliminated) {
        return next;
    }
    out->eliminatedBy = *knockerId;
    if (bountiesOn) {
        ++knocker->bountyWins;
    }
    return next;
}

Players rosterAfterRestore(const Players& players, const QString& id, bool bountiesOn) {
    Players next = players;
    const auto back = findIn(next, id);
    if (back == next.end()) {
        return next;
    }
    // Read and cleared in one step, because the bounty below still needs the id.
    const std::optional<QString> knockerId = std::exchange(back->eliminatedBy, std::nullopt);
    back->isEliminated = false;
    back->eliminatedAt.reset();
    back->finishPosition.reset();
    // Goes by the flag passed now, not the one given at the knock-out, so both calls need the same
    // setting for the bounty to balance.
    if (bountiesOn && knockerId) {
        const auto knocker = findIn(next, *knockerId);
        if (knocker != next.end() && knocker->bountyWins > 0) {
            --knocker->bountyWins;
        }
    }
    return next;
}

// The pointers lead into `players` and hold only while that roster is alive and unmodified.
std::vector<const Player*> knockoutCandidates(const Players& players, const QString& id) {
    std::vector<const Player*> candidates;
    for (const Player& player : players) {
        if (!player.isEliminated && player.id != id) {
            candidates.push_back(&player);
        }
    }
    return candidates;
}

QString knockerName(const Player& player, const Players& roster) {
    if (!player.eliminatedBy) {
        return {};
    }
    const auto knocker = findIn(roster, *player.eliminatedBy);
    return knocker == roster.end() ? QString() : knocker->name;
}
