/*
 * Turns the state of a running game into the values the records keep, without touching a store.
 * The roster is completed and linked first, payouts and staff records are derived next, and the
 * session is built from all of them. Game records and new database players are then read back out
 * of the session alone, so they can be produced again later with the same ids and times.
 */
#include "ui/finish/SessionBuilding.h"

#include <QDateTime>
#include <algorithm>

#include "src/base/Rounding.h"
#include "ui/club/StaffPay.h"
#include "ui/game/TotalOwed.h"
#include "ui/prizes/PrizePool.h"

namespace {

// An entry without a place, or with a place no payout line names, wins 0.
double payoutOfPlace(const std::vector<FinalPayout>& payouts, std::optional<int> place) {
    if (!place) {
        return 0;
    }
    const auto found =
        std::find_if(payouts.begin(), payouts.end(), [&](const FinalPayout& p) { return p.place == *place; });
    return found == payouts.end() ? 0 : found->amount;
}

double roundToTenth(double hours) {
    // 3.27 hours becomes 32.7, rounds to 33 and is kept as 3.3.
    return roundHalfUp(hours * 10) / 10;
}

}  // namespace

int pointsForPlace(std::optional<int> place) {
    if (!place || *place <= 0) {
        return 1;
    }
    switch (*place) {
        case 1:
            return 10;
        case 2:
            return 8;
        case 3:
            return 6;
        case 4:
            return 3;
        default:
            // Places 5 to 9 earn 2 points; from 10 on an entry earns 1, the same as one without a
            // valid place.
            return *place <= 9 ? 2 : 1;
    }
}

Players finishedRoster(const Players& players, const PlaceAssignment& assignment, qint64 nowMs) {
    Players finished = players;
    for (Player& player : finished) {
        const auto chosen = assignment.find(player.id);
        // Entries already out keep their own time and place even if the assignment names them, and
        // entries without a choice stay in play.
        if (player.isEliminated || chosen == assignment.end()) {
            continue;
        }
        player.isEliminated = true;
        player.eliminatedAt = nowMs;
        player.finishPosition = chosen->second;
    }
    return finished;
}

std::vector<FinalPayout> chosenPayouts(const TournamentConfig& config, const Players& players,
                                       const PayoutStructure& payoutStructure,
                                       const PayoutFinalization& finalization) {
    // Finalised payouts are taken as they are, even where they differ from what the pool would now
    // give.
    if (finalization.isFinalized) {
        return finalization.finalPayouts;
    }
    std::vector<FinalPayout> payouts;
    for (const PayoutLine& line : computePrizePool(config, players, payoutStructure).payouts) {
        payouts.push_back({line.place, line.amount, Json::object()});
    }
    return payouts;
}

// Without a closed shift the record ends at `nowMs` and earns 0. Role and payment type come from
// the shift, and only the name from the staff list.
StaffRecord staffRecordOf(const Shift& open, const Shift* closed, const std::vector<StaffMember>& staff,
                          qint64 nowMs) {
    const auto member =
        std::find_if(staff.begin(), staff.end(), [&](const StaffMember& m) { return m.id == open.staffId; });
    StaffRecord record;
    record.staffId = open.staffId;
    // The shift is still recorded when its member is no longer in the list.
    record.name = member == staff.end() ? QStringLiteral("?") : member->name;
    record.role = open.role;
    record.shiftId = open.id;
    record.startedAt = open.startedAt;
    record.endedAt = closed && closed->endedAt ? *closed->endedAt : nowMs;
    record.paymentType = open.paymentType;
    // Hours entered by hand take precedence over the time between start and end.
    const double hours = closed && closed->manualHours
                             ? *closed->manualHours
                             : static_cast<double>(record.endedAt - open.startedAt) / kMsPerHour;
    // Only the recorded hours are rounded; the earnings are copied from the closed shift, not
    // worked out again from this figure.
    record.hours = roundToTenth(hours);
    record.earnings = closed ? closed->earnings : 0;
    return record;
}

Session buildSession(const FinishedGame& game, qint64 nowMs, const QString& sessionId) {
    const TournamentConfig& config = game.config;
    // With bounties switched off the value is 0, so any counted bounty wins add no money below.
    const double bounty = config.bountyEnabled ? config.bountyAmount : 0;
    const PrizePoolSummary pool = computePrizePool(config, game.roster, game.payoutStructure);

    Session session;
    session.id = sessionId;
    // The calendar day is that of the finish in local time, so a game that runs past midnight
    // carries the later date.
    session.date = QDateTime::fromMSecsSinceEpoch(nowMs).date().toString(QStringLiteral("yyyy-MM-dd"));
    session.finishedAt = nowMs;
    session.startedAt = game.tournamentStartedAt;
    session.totalDurationMs = static_cast<double>(game.totalElapsedMs);
    session.finalLevelIndex = game.currentLevelIndex;
    session.finalBlindLevel = blindLevelNumber(game.levels, game.currentLevelIndex);
    session.config = config;
    session.config.backgroundImage.clear();  // megabytes of picture per game, and not a record of it
    session.levels = game.levels;
    session.payoutStructure = game.payoutStructure;
    session.finalPayouts = game.payouts;
    session.staffRecords = game.staffRecords;

    double totalUnpaid = 0;
    for (const Player& entry : game.roster) {
        SessionPlayer player;
        player.player = entry;
        player.totalOwed = computeTotalOwed(entry, config);
        player.totalWon = payoutOfPlace(game.payouts, entry.finishPosition);
        player.bountyEarnings = entry.bountyWins * bounty;
        // Winning 250 with two bounties of 20 and owing 100 gives 250 + 40 - 100 = 190.
        player.netBalance = player.totalWon + player.bountyEarnings - player.totalOwed;
        player.isPaid = entry.paidAmount >= player.totalOwed;
        // Marks entries whose database player this finish creates; databasePlayersAddedBy() relies
        // on the mark to find them again.
        player.addedToDatabase = entry.dbPlayerId && game.addedToDatabase.contains(entry.id);
        // Winnings count against the debt: an entry that paid nothing, owes 100 and won 60 adds
        // 40, and one whose winnings cover what it owes adds nothing.
        if (!player.isPaid && player.netBalance < 0) {
            totalUnpaid += -player.netBalance;
        }
        session.players.push_back(std::move(player));
    }

    SessionSummary& summary = session.summary;
    summary.totalPlayers = static_cast<int>(game.roster.size());
    summary.totalRebuys = static_cast<int>(pool.totalRebuys);
    summary.totalAddons = static_cast<int>(pool.totalAddons);
    summary.grossPool = pool.grossPool;
    summary.clubFee = pool.clubFee;
    summary.netPool = pool.netPool;
    summary.bountyPool = pool.bountyPool;
    summary.mainPool = pool.mainPool;
    summary.guarantee = pool.guarantee;
    summary.overlay = pool.overlay;
    summary.totalUnpaid = totalUnpaid;
    return session;
}

GameRecord gameRecordOf(const SessionPlayer& player, const Session& session) {
    GameRecord record;
    record.tournamentName = session.config.name;
    record.date = session.finishedAt;
    record.placement = player.player.finishPosition;
    record.totalPlayers = static_cast<int>(session.players.size());
    record.buyIn = session.config.buyIn;
    record.rebuys = player.player.rebuys;
    record.addons = player.player.addons;
    record.totalSpent = player.totalOwed;
    record.prize = player.totalWon;  // bounties are not part of the prize
    // Unlike the session's net balance, this leaves bounties out: a prize of 250 with 100 spent
    // gives 150, whatever the bounties earned.
    record.netResult = record.prize - record.totalSpent;
    // Kept beside the prize, so the player's card counts what the history's "won" counts.
    record.bountyEarnings = player.bountyEarnings;
    record.ratingPoints = pointsForPlace(player.player.finishPosition);
    return record;
}

QSet<QString> linkToNewDatabasePlayers(Players& roster, const QSet<QString>& entryIds,
                                       const std::function<QString()>& makeId) {
    QSet<QString> linked;
    for (Player& entry : roster) {
        // An entry that already has a database link keeps it and is not reported as new. Ids that
        // match no roster entry have no effect.
        if (!entry.dbPlayerId && entryIds.contains(entry.id)) {
            entry.dbPlayerId = makeId();
            // The result holds roster entry ids, not the new database ids, which are written into
            // the roster itself.
            linked.insert(entry.id);
        }
    }
    return linked;
}

std::vector<DbPlayer> databasePlayersAddedBy(const Session& session) {
    std::vector<DbPlayer> added;
    for (const SessionPlayer& player : session.players) {
        // The mark tells newcomers from players who were linked before the game, as both carry a
        // database id.
        if (player.addedToDatabase && player.player.dbPlayerId) {
            DbPlayer newcomer;
            newcomer.id = *player.player.dbPlayerId;
            newcomer.name = player.player.name.trimmed();
            // Taken from the session rather than the clock, so a repeated attempt yields the same
            // creation time.
            newcomer.createdAt = session.finishedAt;
            added.push_back(std::move(newcomer));
        }
    }
    return added;
}
