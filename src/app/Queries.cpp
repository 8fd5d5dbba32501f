/*
 * Answers named questions as JSON by running calculations over the state that QuerySources
 * supplies. A handler checks its arguments, asks for the sources it needs and returns the first
 * failure it meets, so no answer is built from partial input. The handlers keep no state of their
 * own: what has been loaded stays cached in the QuerySources passed in. They are local to this
 * file and are reached through the table that allQueries() returns.
 */
#include "src/app/Queries.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

#include "src/app/QuerySources.h"
#include "src/base/Clock.h"
#include "ui/club/PlayerRatings.h"
#include "ui/finish/FinishChecklist.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/Registration.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TotalOwed.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/prizes/FinalizationCheck.h"
#include "ui/prizes/Icm.h"
#include "ui/prizes/PrizePool.h"
#include "ui/projector/SnapshotBuilding.h"
#include "ui/reports/ReportFigures.h"
#include "ui/reports/ReportPeriod.h"

namespace {
// The text member `key` of the arguments; `fallback` when it is missing.
Result<QString> textArgument(const Json& args, const char* key,
                             std::optional<QString> fallback = std::nullopt) {
    const auto it = args.find(key);
    if (it == args.end()) {
        // Without a fallback the argument is required. A JSON null does not count as missing: it
        // reaches the string check below and is refused.
        if (fallback) {
            return Result<QString>::ok(*fallback);
        }
        return Result<QString>::fail(QStringLiteral("missing argument \"%1\"").arg(QLatin1String(key)));
    }
    if (!it->is_string()) {
        return Result<QString>::fail(
            QStringLiteral("argument \"%1\" must be a string").arg(QLatin1String(key)));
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
    // One text for both refusals below, a value that is no array and an array with a wrong
    // element.
    const QString notNumbers =
        QStringLiteral("argument \"%1\" must be an array of numbers").arg(QLatin1String(key));
    if (!it->is_array()) {
        return Answer::fail(notNumbers);
    }
    std::vector<double> numbers;
    for (const Json& element : *it) {
        // One bad element refuses the whole array, so positions in the result match those in the
        // argument: [100, "50"] fails and does not become {100}. An empty array passes.
        if (!element.is_number() || !std::isfinite(element.get<double>())) {
            return Answer::fail(notNumbers);
        }
        numbers.push_back(element.get<double>());
    }
    return Answer::ok(std::move(numbers));
}

// The text is optional, and a missing one is passed to the search as an empty string. The answer
// keeps the order in which searchDbPlayers returns the players.
Result<Json> searchPlayers(QuerySources& sources, const Json& args) {
    const Result<QString> text = textArgument(args, "text", QString());
    if (!text) {
        return Result<Json>::fail(text.error());
    }
    const Result<const DatabaseState*> database = sources.database();
    if (!database) {
        return Result<Json>::fail(database.error());
    }
    // Starts as an array, so a search without matches answers [] and not null.
    Json found = Json::array();
    for (const DbPlayer& player : searchDbPlayers(database.value()->dbPlayers, text.value())) {
        found.push_back(player.toJson());
    }
    return Result<Json>::ok(std::move(found));
}

// Finds the player by exact id, then computes the stats and the rating from the same records, so
// both cover the same games. A missing database file reads as empty content, so the error is then
// about the id and not about the file.
Result<Json> playerStats(QuerySources& sources, const Json& args) {
    const Result<QString> id = textArgument(args, "id");
    if (!id) {
        return Result<Json>::fail(id.error());
    }
    const Result<const DatabaseState*> database = sources.database();
    if (!database) {
        return Result<Json>::fail(database.error());
    }
    // Refers to the state cached in the sources, so the iterator found below stays valid while the
    // answer is built.
    const DatabaseState& state = *database.value();
    const auto player = std::find_if(state.dbPlayers.begin(), state.dbPlayers.end(),
                                     [&](const DbPlayer& p) { return p.id == id.value(); });
    if (player == state.dbPlayers.end()) {
        return Result<Json>::fail(
            QStringLiteral("no player with id \"%1\" in the player database").arg(id.value()));
    }
    const GameHistory::Records& records = state.gameHistory.recordsOf(player->id);
    return Result<Json>::ok(Json{{"stats", computePlayerStats(records).toJson()},
                                 {"rating", computePlayerRating(*player, records)}});
}

// Takes no arguments, and members given anyway are ignored. The ranking order is the one
// computeLeaderboard returns.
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

// Combines three kept stores: the players come from one, what they owe also depends on the
// tournament's config, and whether registration is closed depends on the tournament's levels and
// the timer's current level.
Result<Json> roster(QuerySources& sources, const Json&) {
    const Result<QuerySources::Kept> kept = sources.kept();
    if (!kept) {
        return Result<Json>::fail(kept.error());
    }
    const TournamentConfig& config = kept.value().tournament.state().config;
    Json players = Json::array();
    for (const Player& player : kept.value().players.state().players) {
        Json entry = player.toJson();
        // The record leaves it out when nobody was named; the answer names it for every player.
        if (!player.eliminatedBy) {
            entry["eliminatedBy"] = nullptr;
        }
        // Calculated for this answer from the player and the config, then added beside the members
        // of the player's own record.
        entry["totalOwed"] = computeTotalOwed(player, config);
        players.push_back(std::move(entry));
    }
    const bool closed = isRegistrationClosed(kept.value().tournament.state().levels,
                                             kept.value().timer.state().currentLevelIndex);
    return Result<Json>::ok(Json{{"players", std::move(players)}, {"registrationClosed", closed}});
}

// What the finish dialog would warn about if the kept evening were finished now, with the places it opens
// with.
Result<Json> finishCheck(QuerySources& sources, const Json&) {
    const Result<QuerySources::Kept> kept = sources.kept();
    if (!kept) {
        return Result<Json>::fail(kept.error());
    }
    const TournamentState& tournament = kept.value().tournament.state();
    const Players& players = kept.value().players.state().players;
    return Result<Json>::ok(
        finishChecklistToJson(finishChecklist(tournament.config, players, tournament.payoutStructure,
                                              tournament.payoutFinalization, initialAssignment(players))));
}

// Computes the summary from the current players and payout structure, then compares it with the
// stored finalization. Both go into the answer, so a pool that has changed since shows as a flag
// and neither figure replaces the other.
Result<Json> prizePool(QuerySources& sources, const Json&) {
    const Result<QuerySources::Kept> kept = sources.kept();
    if (!kept) {
        return Result<Json>::fail(kept.error());
    }
    const TournamentState& tournament = kept.value().tournament.state();
    const PrizePoolSummary summary =
        computePrizePool(tournament.config, kept.value().players.state().players, tournament.payoutStructure);
    // The summary's members form the top level of the answer. The names added below must stay
    // different from them, or they would overwrite a figure.
    Json answer = summary.toJson();
    answer["payoutFinalization"] = tournament.payoutFinalization.toJson();
    // What the prizes page and the clock screen point out when it is true.
    answer["poolChangedAfterFinalization"] =
        poolChangedSinceFinalization(summary, tournament.payoutFinalization);
    return Result<Json>::ok(std::move(answer));
}

// The snapshot the projector would receive now: {"now": ms since the epoch} fixes the time.
Result<Json> snapshot(QuerySources& sources, const Json& args) {
    // Takes steadyMs(), where report takes nowMs(); a "now" among the arguments replaces the
    // reading in both.
    qint64 now = sources.clock().steadyMs();
    if (const auto it = args.find("now"); it != args.end()) {
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            return Result<Json>::fail(QStringLiteral("argument \"now\" must be a number"));
        }
        // The clamp has to come before the rounding, because llround has no defined result for a
        // value outside the 64-bit range. 1e300 becomes 9.0e15, while 1000.6 simply rounds to
        // 1001. Up to this limit a double still holds every whole millisecond exactly.
        now = static_cast<qint64>(std::llround(std::clamp(it->get<double>(), -9.0e15, 9.0e15)));
    }
    // Asked for only after "now" has been checked, so a bad argument fails before the storage is
    // read.
    const Result<QuerySources::Kept> kept = sources.kept();
    if (!kept) {
        return Result<Json>::fail(kept.error());
    }
    return Result<Json>::ok(
        buildProjectorSnapshot(kept.value().settings.state(), kept.value().tournament.state(),
                               kept.value().timer.state(), kept.value().players.state().players, now)
            .toJson());
}

// The whole number member `key` of the arguments; `fallback` when it is missing.
Result<int> wholeNumberArgument(const Json& args, const char* key, int fallback) {
    const auto it = args.find(key);
    if (it == args.end()) {
        // The fallback skips the checks below, so a default outside their bound still goes
        // through.
        return Result<int>::ok(fallback);
    }
    // Bounded well inside int, so the conversion below is exact and later date arithmetic cannot overflow.
    if (!it->is_number() || !std::isfinite(it->get<double>()) ||
        std::trunc(it->get<double>()) != it->get<double>() || std::abs(it->get<double>()) > 1.0e6) {
        // The same words cover every refusal: 3.0 passes as 3, while 3.5, "3", null and 2000000
        // all end here.
        return Result<int>::fail(
            QStringLiteral("argument \"%1\" must be a whole number").arg(QLatin1String(key)));
    }
    return Result<int>::ok(static_cast<int>(it->get<double>()));
}

// The calendar day member `key` ("YYYY-MM-DD"); empty when it is missing or null.
Result<std::optional<QDate>> dayArgument(const Json& args, const char* key) {
    using Answer = Result<std::optional<QDate>>;
    const auto it = args.find(key);
    // Null counts as missing here, unlike in the other argument readers. reportSelectionJson
    // writes an unset day as null, so the days of an answered selection can be sent back as
    // arguments.
    if (it == args.end() || it->is_null()) {
        return Answer::ok(std::nullopt);
    }
    const QString notADay =
        QStringLiteral("argument \"%1\" must be a day written YYYY-MM-DD").arg(QLatin1String(key));
    if (!it->is_string()) {
        return Answer::fail(notADay);
    }
    // Static, so the pattern is set up on the first call and reused by later ones.
    static const QRegularExpression dayPattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = dayPattern.match(it->get<QString>());
    if (!match.hasMatch()) {
        return Answer::fail(notADay);
    }
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The pattern checks the shape only. "2024-02-30" matches and is split into 2024, 2 and 30,
    // and it is this check that refuses it, with an error of its own.
    if (!day.isValid()) {
        return Answer::fail(QStringLiteral("argument \"%1\" is not a real day: %2")
                                .arg(QLatin1String(key), it->get<QString>()));
    }
    return Answer::ok(day);
}

// The page's selection from the arguments; what is not given is what the page opens with at `now`.
Result<ReportSelection> reportSelectionArgument(const Json& args, qint64 now) {
    using Answer = Result<ReportSelection>;
    // Starts from the complete opening selection, and each argument then replaces one field.
    // Fields are checked even when the chosen period has no use for them: {"period": "all",
    // "month": 12} is refused for its month.
    ReportSelection selection = ReportSelection::startingAt(now);
    // The default kind is turned into text and read back below, so a given and a missing period
    // take the same path. This needs reportPeriodKindFromText to accept whatever
    // reportPeriodKindText writes.
    const Result<QString> kindText = textArgument(args, "period", reportPeriodKindText(selection.kind));
    if (!kindText) {
        return Answer::fail(kindText.error());
    }
    const std::optional<ReportPeriodKind> kind = reportPeriodKindFromText(kindText.value());
    if (!kind) {
        return Answer::fail(
            QStringLiteral("unknown period \"%1\"; periods: week, month, custom, all").arg(kindText.value()));
    }
    selection.kind = *kind;
    // Weeks are counted back from the current one: 0 and -1 pass, 1 is refused below.
    const Result<int> weekOffset = wholeNumberArgument(args, "weekOffset", 0);
    if (!weekOffset) {
        return Answer::fail(weekOffset.error());
    }
    if (weekOffset.value() > 0) {
        return Answer::fail(
            QStringLiteral("argument \"weekOffset\" must not be above 0: weeks to come hold no games"));
    }
    selection.weekOffset = weekOffset.value();
    const Result<int> month = wholeNumberArgument(args, "month", selection.month);
    if (!month) {
        return Answer::fail(month.error());
    }
    // Months count from 0 here but from 1 in a QDate: December is 11 in this argument and 12 in a
    // day such as "2024-12-01". Code that builds a date from this field has to add one.
    if (month.value() < 0 || month.value() > 11) {
        return Answer::fail(QStringLiteral("argument \"month\" must be from 0 (January) to 11 (December)"));
    }
    selection.month = month.value();
    const Result<int> year = wholeNumberArgument(args, "year", selection.year);
    if (!year) {
        return Answer::fail(year.error());
    }
    // Only a year given is checked: the default is that of "now", whatever it is.
    if (args.contains("year") && (year.value() < 1 || year.value() > 9999)) {
        return Answer::fail(QStringLiteral("argument \"year\" must be from 1 to 9999"));
    }
    selection.year = year.value();
    // The two days are read independently, so one may be set while the other stays empty.
    const Result<std::optional<QDate>> firstDay = dayArgument(args, "firstDay");
    if (!firstDay) {
        return Answer::fail(firstDay.error());
    }
    selection.firstDay = firstDay.value();
    const Result<std::optional<QDate>> lastDay = dayArgument(args, "lastDay");
    if (!lastDay) {
        return Answer::fail(lastDay.error());
    }
    selection.lastDay = lastDay.value();
    return Answer::ok(selection);
}

// Writes the selection under the argument names that report reads, with defaults filled in, so the
// answer shows which period its figures belong to and the moment it was counted from.
Json reportSelectionJson(const ReportSelection& selection) {
    const auto dayJson = [](const std::optional<QDate>& day) {
        // Both branches are wrapped in Json because the two sides of the conditional need a common
        // type.
        return day ? Json(day->toString(Qt::ISODate)) : Json(nullptr);
    };
    return Json{{"period", reportPeriodKindText(selection.kind)},
                {"weekOffset", selection.weekOffset},
                {"month", selection.month},
                {"year", selection.year},
                {"firstDay", dayJson(selection.firstDay)},
                {"lastDay", dayJson(selection.lastDay)},
                {"now", selection.setAtMs}};
}

// The reports page's figures for a period: {"period": "week"|"month"|"custom"|"all", "weekOffset", "month",
// "year", "firstDay", "lastDay", "now"}; what is missing is what the page opens with.
Result<Json> report(QuerySources& sources, const Json& args) {
    // Wall clock time, since the opening week, month and year are derived from it.
    qint64 now = sources.clock().nowMs();
    if (const auto it = args.find("now"); it != args.end()) {
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            return Result<Json>::fail(QStringLiteral("argument \"now\" must be a number"));
        }
        // Within about ±285,000 years of 1970: beyond that the local calendar cannot name the day.
        now = static_cast<qint64>(std::llround(std::clamp(it->get<double>(), -9.0e15, 9.0e15)));
    }
    // The arguments are settled before any record file is opened, so a mistake in them is reported
    // even when the files cannot be read.
    const Result<ReportSelection> selection = reportSelectionArgument(args, now);
    if (!selection) {
        return Result<Json>::fail(selection.error());
    }
    // All three record files are needed whatever the period, and the first that fails ends the
    // question with its error. A file that does not exist is no failure: it reads as empty
    // content.
    const Result<const HistoryState*> history = sources.history();
    if (!history) {
        return Result<Json>::fail(history.error());
    }
    const Result<const StaffState*> staff = sources.staff();
    if (!staff) {
        return Result<Json>::fail(staff.error());
    }
    const Result<const DatabaseState*> database = sources.database();
    if (!database) {
        return Result<Json>::fail(database.error());
    }

    // Uses a default TextLookup and not the kept language; this question never calls kept(), so it
    // does not depend on the local storage.
    const ReportPeriod period = reportPeriodOf(selection.value(), TextLookup());
    const std::vector<Session>& sessions = history.value()->sessions;
    const Report figures =
        computeReport(period, ReportSources{sessions, staff.value()->staff, staff.value()->shifts,
                                            database.value()->dbPlayers, database.value()->gameHistory});
    Json answer = Json{{"selection", reportSelectionJson(selection.value())}};
    // Held in a variable because items() only refers to the object it is called on; calling it on
    // the temporary from toJson() could leave the loop reading a destroyed object.
    Json figuresJson = figures.toJson();
    for (auto& member : figuresJson.items()) {
        // Merges the figures into the top level beside "selection". A figure of that name would
        // replace the selection, and one named "showsOverallRating" or "trend" would be replaced
        // below.
        answer[member.key()] = std::move(member.value());
    }
    answer["showsOverallRating"] = showsOverallRating(selection.value().kind, figures);
    Json trend = Json::array();
    // The bars are computed from the sessions themselves, not from the figures above, but over the
    // same period.
    for (const TrendBar& bar : computeTrend(selection.value().kind, period, sessions)) {
        trend.push_back(bar.toJson());
    }
    answer["trend"] = std::move(trend);
    return Result<Json>::ok(std::move(answer));
}

// Works from its arguments alone. The sources are left untouched, so it answers even when there is
// no data folder.
Result<Json> icm(QuerySources&, const Json& args) {
    const Result<std::vector<double>> stacks = numbersArgument(args, "stacks");
    if (!stacks) {
        return Result<Json>::fail(stacks.error());
    }
    const Result<std::vector<double>> prizes = numbersArgument(args, "prizes");
    if (!prizes) {
        return Result<Json>::fail(prizes.error());
    }
    // Must run before computeIcm: an empty text means the numbers are accepted, and any other text
    // is the error to return.
    if (const QString refusal = icmRefusal(stacks.value(), prizes.value()); !refusal.isEmpty()) {
        return Result<Json>::fail(refusal);
    }
    return Result<Json>::ok(computeIcm(stacks.value(), prizes.value()).toJson());
}
}  // namespace

// The table is built on the first call and lives until the program ends, so references and
// iterators into it stay valid. A question added here can be run at once and appears in the usage
// text, where the map's ordering lists the names alphabetically.
const std::map<QString, QueryHandler>& allQueries() {
    static const std::map<QString, QueryHandler> queries{
        {QStringLiteral("finish-check"), finishCheck},
        {QStringLiteral("icm"), icm},
        {QStringLiteral("leaderboard"), leaderboard},
        {QStringLiteral("player-stats"), playerStats},
        {QStringLiteral("prize-pool"), prizePool},
        {QStringLiteral("report"), report},
        {QStringLiteral("roster"), roster},
        {QStringLiteral("search-players"), searchPlayers},
        {QStringLiteral("snapshot"), snapshot},
    };
    return queries;
}
