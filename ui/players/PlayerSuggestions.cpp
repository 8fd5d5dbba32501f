/*
 * Filters club database search results against the roster by database id and works out when the
 * drop-down shows and what its circle reads. The functions depend on their arguments alone and
 * keep nothing between calls.
 */
#include "ui/players/PlayerSuggestions.h"

#include <QSet>
#include <algorithm>

std::vector<DbPlayer> offerableDbPlayers(const std::vector<DbPlayer>& results, const Players& roster) {
    // The roster's links are gathered into a set first, so each result costs one hash lookup
    // instead of a walk over the roster. Players without a link add nothing to it.
    QSet<QString> linked;
    for (const Player& player : roster) {
        if (player.dbPlayerId) {
            linked.insert(*player.dbPlayerId);
        }
    }
    std::vector<DbPlayer> offered;
    offered.reserve(results.size());
    std::copy_if(results.begin(), results.end(), std::back_inserter(offered),
                 [&](const DbPlayer& candidate) { return !linked.contains(candidate.id); });
    return offered;
}

bool showsSuggestions(const QString& typedText, bool fieldEngaged, bool registrationClosed,
                      std::size_t offered) {
    return fieldEngaged && !registrationClosed && offered > 0 && !typedText.trimmed().isEmpty();
}

bool isOnRoster(const QString& dbPlayerId, const Players& roster) {
    // An unlinked player's empty optional equals no id, not even an empty one.
    return std::any_of(roster.begin(), roster.end(),
                       [&](const Player& player) { return player.dbPlayerId == dbPlayerId; });
}

QString suggestionInitial(const QString& name) {
    if (name.isEmpty()) {
        return {};
    }
    // A name may begin with a character outside the basic plane (an emoji); keep the pair whole.
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}
