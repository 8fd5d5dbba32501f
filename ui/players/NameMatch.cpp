/*
 * Finds database players by a typed name, putting both sides through normalizedPersonName() before
 * comparing.
 */
#include "ui/players/NameMatch.h"

#include <algorithm>

#include "ui/players/PlayerSuggestions.h"

QString normalizedPersonName(const QString& name) {
    QString normalized = name.simplified().toLower();
    // Lower-casing has to come first: the capital letter is then already a small one and this
    // single replacement covers both.
    normalized.replace(QChar(0x0451), QChar(0x0435));  // ё -> е
    return normalized;
}

bool nameContainsTyped(const QString& name, const QString& typed) {
    return normalizedPersonName(name).contains(normalizedPersonName(typed));
}

std::vector<DbPlayer> databasePlayersNamed(const QString& typed, const std::vector<DbPlayer>& dbPlayers,
                                           const Players& roster) {
    const QString wanted = normalizedPersonName(typed);
    std::vector<DbPlayer> named;
    // Without this, a blank typed name would match players whose stored name is blank.
    if (wanted.isEmpty()) {
        return named;
    }
    std::copy_if(dbPlayers.begin(), dbPlayers.end(), std::back_inserter(named),
                 [&](const DbPlayer& player) { return normalizedPersonName(player.name) == wanted; });
    return offerableDbPlayers(named, roster);
}
