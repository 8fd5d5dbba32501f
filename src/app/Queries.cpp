#include "src/app/Queries.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "src/app/QuerySources.h"
#include "ui/clock/TimerStore.h"
#include "ui/core/Clock.h"
#include "ui/core/SettingsStore.h"
#include "ui/core/TournamentStore.h"
#include "ui/players/PlayersStore.h"
#include "ui/players/Registration.h"
#include "ui/players/TotalOwed.h"
#include "ui/prizes/Icm.h"
#include "ui/prizes/PrizePool.h"
#include "ui/projector/SnapshotBuilding.h"
#include "ui/records/PlayerRatings.h"

namespace {
// The text member `key` of the arguments; `fallback` when it is missing.
Result<QString> textArgument(const Json& args, const char* key, std::optional<QString> fallback = std::nullopt) {
    const auto it = args.find(key);
    if (it == args.end()) {
        if (fallback) {
            return Result<QString>::ok(*fallback);
        }
        return Result<QString>::fail(QStringLiteral("missing argument \"%1\"").arg(QLatin1String(key)));
    }
    if (!it->is_string()) {
        return Result<QString>::fail(QStringLiteral("argument \"%1\" must be a string").arg(QLatin1String(key)));
    }
    return Result<QString>::ok(it->get<QString>());
}

// The array of numbers `key` of the arguments.
Result<std::vector<double>> numbersArgument(const Json& args, const char* key) {
    using Answer = Result<std::vector<double>>;
    const auto it = args.find(key);
    if (it == args.end()) {
        return Answer::fail(QStringLiteral("missing argument \"%1\"").arg(QLatin1String(key)));
    }
    const QString notNumbers =
        QStringLiteral("argument \"%1\" must be an array of numbers").arg(QLatin1String(key));
    if (!it->is_array()) {
        return Answer::fail(notNumbers);
    }
    std::vector<double> numbers;
    for (const Json& element : *it) {
        if (!element.is_number() || !std::isfinite(element.get<double>())) {
            return Answer::fail(notNumbers);
        }
        numbers.push_back(element.get<double>());
    }
    return Answer::ok(std::move(numbers));
}

Result<Json> searchPlayers(QuerySources& sources, const Json& args) {
    const Result<QString> text = textArgument(args, "text", QString());
    if (!text) {
        return Result<Json>::fail(text.error());
    }
    const Result<const DatabaseState*> database = sources.database();
    if (!database) {
        return Result<Json>::fail(database.error());
    }
    Json found = Json::array();
    for (const DbPlayer& player : searchDbPlayers(database.value()->dbPlayers, text.value())) {
        found.push_back(player.toJson());
    }
    return Result<Json>::ok(std::move(found));
}

Result<Json> playerStats(QuerySources& sources, const Json& args) {
    const Result<QString> id = textArgument(args, "id");
    if (!id) {
        return Result<Json>::fail(id.error());
    }
    const Result<const DatabaseState*> database = sources.database();
    if (!database) {
        return Result<Json>::fail(database.error());
    }
    const DatabaseState& state = *database.value();
    const auto player = std::find_if(state.dbPlayers.begin(), state.dbPlayers.end(),
                                     [&](const DbPlayer& p) { return p.id == id.value(); });
    if (player == state.dbPlayers.end()) {
        return Result<Json>::fail(QStringLiteral("no player with id \"%1\" in the player database").arg(id.value()));
    }
    const GameHistory::Records& records = state.gameHistory.recordsOf(player->id);
    return Result<Json>::ok(
        Json{{"stats", computePlayerStats(records).toJson()}, {"rating", computePlayerRating(*player, records)}});
}

Result<Json> leaderboard(QuerySources& sources, const Json&) {
    const Result<const DatabaseState*> database = sources.database();
    if (!database) {
        return Result<Json>::fail(database.error());
    }
    Json entries = Json::array();
    for (const LeaderboardEntry& entry :
         computeLeaderboard(database.value()->dbPlayers, database.value()->gameHistory)) {
        entries.push_back(entry.toJson());
    }
    return Result<Json>::ok(std::move(entries));
}

Result<Json> roster(QuerySources& sources, const Json&) {
    const Result<QuerySources::Kept> kept = sources.kept();
    if (!kept) {
        return Result<Json>::fail(kept.error());
    }
    const TournamentConfig& config = kept.value().tournament.state().config;
    Json players = Json::array();
    for (const Player& player : kept.value().players.state().players) {
        Json entry = player.toJson();
        entry["totalOwed"] = computeTotalOwed(player, config);
        players.push_back(std::move(entry));
    }
    const bool closed = isRegistrationClosed(kept.value().tournament.state().levels,
                                             kept.value().timer.state().currentLevelIndex);
    return Result<Json>::ok(Json{{"players", std::move(players)}, {"registrationClosed", closed}});
}

Result<Json> prizePool(QuerySources& sources, const Json&) {
    const Result<QuerySources::Kept> kept = sources.kept();
    if (!kept) {
        return Result<Json>::fail(kept.error());
    }
    const TournamentState& tournament = kept.value().tournament.state();
    Json answer =
        computePrizePool(tournament.config, kept.value().players.state().players, tournament.payoutStructure)
            .toJson();
    answer["payoutFinalization"] = tournament.payoutFinalization.toJson();
    return Result<Json>::ok(std::move(answer));
}

// The snapshot the projector would receive now: {"now": ms since the epoch} fixes the time.
Result<Json> snapshot(QuerySources& sources, const Json& args) {
    qint64 now = sources.clock().steadyMs();
    if (const auto it = args.find("now"); it != args.end()) {
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            return Result<Json>::fail(QStringLiteral("argument \"now\" must be a number"));
        }
        now = static_cast<qint64>(std::llround(std::clamp(it->get<double>(), -9.0e15, 9.0e15)));
    }
    const Result<QuerySources::Kept> kept = sources.kept();
    if (!kept) {
        return Result<Json>::fail(kept.error());
    }
    return Result<Json>::ok(buildProjectorSnapshot(kept.value().settings.state(), kept.value().tournament.state(),
                                                   kept.value().timer.state(), kept.value().players.state().players,
                                                   now)
                                .toJson());
}

Result<Json> icm(QuerySources&, const Json& args) {
    const Result<std::vector<double>> stacks = numbersArgument(args, "stacks");
    if (!stacks) {
        return Result<Json>::fail(stacks.error());
    }
    const Result<std::vector<double>> prizes = numbersArgument(args, "prizes");
    if (!prizes) {
        return Result<Json>::fail(prizes.error());
    }
    return Result<Json>::ok(computeIcm(stacks.value(), prizes.value()).toJson());
}
}  // namespace

const std::map<QString, QueryHandler>& allQueries() {
    static const std::map<QString, QueryHandler> queries{
        {QStringLiteral("icm"), icm},
        {QStringLiteral("leaderboard"), leaderboard},
        {QStringLiteral("player-stats"), playerStats},
        {QStringLiteral("prize-pool"), prizePool},
        {QStringLiteral("roster"), roster},
        {QStringLiteral("search-players"), searchPlayers},
        {QStringLiteral("snapshot"), snapshot},
    };
    return queries;
}
