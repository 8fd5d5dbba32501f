/*
 * Works out what is still unsettled when a tournament is about to be finished, and turns the
 * result into JSON. finishChecklist() computes the prize pool once, runs the checks in a fixed
 * order and collects a warning from each that finds something; nothing here changes the tournament
 * or keeps state between calls. The checks yield an empty optional when all is in order, so an
 * empty list means there is nothing to warn about.
 */
#include "ui/finish/FinishChecklist.h"

#include <algorithm>
#include <numeric>

#include "ui/finish/SessionBuilding.h"
#include "ui/game/TotalOwed.h"
#include "ui/prizes/PrizePool.h"

namespace {

// Players who paid too much are skipped and do not reduce the sum: with one player 40 short and
// another 20 over, the warning names the first and its amount is 40, not 20.
std::optional<FinishWarning> moneyOwed(const TournamentConfig& config, const Players& players) {
    FinishWarning warning{FinishWarningKind::MoneyOwed};
    for (const Player& player : players) {
        const double due = computeTotalOwed(player, config) - player.paidAmount;
        if (due > 0) {
            warning.players.push_back({player.id, player.name, due});
            warning.amount += due;
        }
    }
    return warning.players.empty() ? std::nullopt : std::optional(warning);
}

// Compares the bounties paid into the pool with the wins recorded for the players. With 10
// entries, 7 wins and a bounty of 5, 3 bounties are left and the amount is 15. As many wins as
// entries, or more, give no warning.
std::optional<FinishWarning> bountiesUnawarded(const TournamentConfig& config, const Players& players,
                                               const PrizePoolSummary& pool,
                                               const PlaceAssignment& assignment) {
    // Written as a negated comparison, so an amount that is not a number is turned away along with
    // zero and negative ones.
    if (!config.bountyEnabled || !(config.bountyAmount > 0)) {
        return std::nullopt;
    }
    const int collected = std::accumulate(players.begin(), players.end(), 0,
                                          [](int sum, const Player& p) { return sum + p.bountyWins; });
    // One bounty per entry goes into the pool (see computePrizePool).
    const auto uncollected = static_cast<int>(pool.totalEntries) - collected;
    if (uncollected <= 0) {
        return std::nullopt;
    }
    FinishWarning warning{FinishWarningKind::BountiesUnawarded};
    warning.bounties = uncollected;
    warning.amount = uncollected * config.bountyAmount;
    // The winner is listed with the whole uncollected amount. If no winner is known yet, the
    // warning is still given, with no player in it.
    if (const std::optional<QString> winner = finishingWinner(players, assignment)) {
        const auto found =
            std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.id == *winner; });
        // The search cannot end without a hit, because finishingWinner() returns only ids that
        // belong to one of these players.
        warning.players.push_back({*winner, found->name, warning.amount});
    }
    return warning;
}

// The amount keeps its sign: a main pool of 1000 with payouts of 950 gives 50, and with payouts of
// 1020 it gives -20, more than the pool holds.
std::optional<FinishWarning> payoutRemainder(const TournamentConfig& config, const Players& players,
                                             const PayoutStructure& payoutStructure,
                                             const PayoutFinalization& finalization,
                                             const PrizePoolSummary& pool) {
    const std::vector<FinalPayout> payouts = chosenPayouts(config, players, payoutStructure, finalization);
    const double paid = std::accumulate(payouts.begin(), payouts.end(), 0.0,
                                        [](double sum, const FinalPayout& p) { return sum + p.amount; });
    const double remainder = pool.mainPool - paid;
    if (remainder == 0) {
        return std::nullopt;
    }
    FinishWarning warning{FinishWarningKind::PayoutRemainder};
    warning.amount = remainder;
    return warning;
}

std::optional<FinishWarning> withoutPlace(const Players& players, const PlaceAssignment& assignment) {
    FinishWarning warning{FinishWarningKind::PlayersWithoutPlace};
    for (const Player& player : players) {
        // Eliminated players need a recorded finish position, and an entry in the assignment does
        // not replace it. Those still in need an entry in the assignment, whatever its place.
        const bool placed =
            player.isEliminated ? player.finishPosition.has_value() : assignment.contains(player.id);
        if (!placed) {
            warning.players.push_back({player.id, player.name, 0});
        }
    }
    return warning.players.empty() ? std::nullopt : std::optional(warning);
}

}  // namespace

QString finishWarningKindText(FinishWarningKind kind) {
    switch (kind) {
        case FinishWarningKind::MoneyOwed:
            return QStringLiteral("moneyOwed");
        case FinishWarningKind::BountiesUnawarded:
            return QStringLiteral("bountiesUnawarded");
        case FinishWarningKind::PayoutsNotFinalized:
            return QStringLiteral("payoutsNotFinalized");
        case FinishWarningKind::PayoutRemainder:
            return QStringLiteral("payoutRemainder");
        // Leaves the switch for the return below, which gives the function a result on every path.
        // Having no default label lets the compiler warn when a new kind is not handled.
        case FinishWarningKind::PlayersWithoutPlace:
            break;
    }
    return QStringLiteral("playersWithoutPlace");
}

// The assignment takes precedence over recorded positions. First place given to an id that is not
// among the players is passed over; after that, an eliminated player with finish position 1 counts
// as the winner.
std::optional<QString> finishingWinner(const Players& players, const PlaceAssignment& assignment) {
    for (const auto& [id, place] : assignment) {
        const bool onRoster =
            std::any_of(players.begin(), players.end(), [&](const Player& p) { return p.id == id; });
        if (place == 1 && onRoster) {
            return id;
        }
    }
    for (const Player& player : players) {
        if (player.isEliminated && player.finishPosition == 1) {
            return player.id;
        }
    }
    return std::nullopt;
}

std::vector<FinishWarning> finishChecklist(const TournamentConfig& config, const Players& players,
                                           const PayoutStructure& payoutStructure,
                                           const PayoutFinalization& finalization,
                                           const PlaceAssignment& assignment) {
    const PrizePoolSummary pool = computePrizePool(config, players, payoutStructure);
    std::vector<FinishWarning> warnings;
    // Drops the empty results, so each check can be added without testing it first.
    const auto add = [&warnings](std::optional<FinishWarning> warning) {
        if (warning) {
            warnings.push_back(std::move(*warning));
        }
    };
    add(moneyOwed(config, players));
    add(bountiesUnawarded(config, players, pool, assignment));
    if (!finalization.isFinalized) {
        warnings.push_back(FinishWarning{FinishWarningKind::PayoutsNotFinalized});
    }
    // Checked whether or not the payouts are finalized, so this warning can appear together with
    // the one before it.
    add(payoutRemainder(config, players, payoutStructure, finalization, pool));
    add(withoutPlace(players, assignment));
    return warnings;
}

Json FinishWarning::toJson() const {
    Json out = Json::object();
    out["kind"] = finishWarningKindText(kind);
    out["amount"] = amount;
    // The count is written only for this kind; readers of other kinds must not expect the key. The
    // amount and the player array are written for every kind, the array even when it is empty.
    if (kind == FinishWarningKind::BountiesUnawarded) {
        out["bounties"] = bounties;
    }
    Json list = Json::array();
    for (const FinishWarningPlayer& player : players) {
        list.push_back(Json{{"id", player.id}, {"name", player.name}, {"amount", player.amount}});
    }
    out["players"] = std::move(list);
    return out;
}

// Without warnings the result is still an object, holding an empty array under its one key.
Json finishChecklistToJson(const std::vector<FinishWarning>& warnings) {
    Json list = Json::array();
    for (const FinishWarning& warning : warnings) {
        list.push_back(warning.toJson());
    }
    return Json{{"warnings", std::move(list)}};
}
