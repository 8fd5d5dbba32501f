/*
 * Turns the roster and the tournament's settings into plain values for the players page.
 * buildRosterView() splits the players into those in the game and those out, and has
 * makePlayerRowModel() fill a row for each. That function takes the debt from computeTotalOwed()
 * and has paymentState() sort it into a state. The menu functions apply one rule between them:
 * closing registration stops rebuys but not add-ons.
 */
#include "ui/players/RosterView.h"

#include <algorithm>
#include <numeric>

#include "ui/game/Knockouts.h"
#include "ui/game/TotalOwed.h"

namespace {

// The order of the tests matters: any open debt wins over the payment method. Owed 50 with 20 paid
// leaves 30, so Due; owed 50 with 60 paid leaves -10, which counts as settled.
PaymentState paymentState(const Player& player, double owed, double due) {
    if (due > 0) {
        return PaymentState::Due;
    }
    if (owed <= 0) {
        return PaymentState::Nothing;
    }
    return player.paymentMethod == PaymentMethod::Card ? PaymentState::PaidCard : PaymentState::PaidCash;
}

}  // namespace

double extrasTotal(const Player& player) {
    // The start value is 0.0 because its type is the type of the running sum; an int 0 would cut
    // the fraction off after each sale.
    return std::accumulate(player.extras.begin(), player.extras.end(), 0.0,
                           [](double sum, const ExtraSale& sale) { return sum + sale.amount; });
}

PlayerRowModel makePlayerRowModel(const Player& player, const TournamentConfig& config,
                                  bool registrationClosed) {
    PlayerRowModel row;
    row.id = player.id;
    row.name = player.name;
    row.comment = player.comment;
    row.isEliminated = player.isEliminated;
    row.linkedToDatabase = player.dbPlayerId.has_value();
    if (player.isEliminated) {
        row.place = player.finishPosition;
    }

    row.owed = computeTotalOwed(player, config);
    row.due = row.owed - player.paidAmount;
    row.payment = paymentState(player, row.owed, row.due);

    row.rebuys = player.rebuys;
    row.addons = player.addons;
    row.bounties = config.bountyEnabled ? player.bountyWins : 0;
    row.bonusChips = player.bonusChips;
    row.extrasTotal = extrasTotal(player);

    row.typedRebuys = !config.rebuyTypes.empty();
    row.rebuyEnabled = !registrationClosed;
    row.typedMenuEnabled = isRebuyMenuEnabled(config.rebuyTypes, registrationClosed);
    row.bountyButton = config.bountyEnabled;
    row.bonusButton = !(player.bonusChips > 0);
    return row;
}

RosterView buildRosterView(const Players& players, const TournamentConfig& config, bool registrationClosed) {
    RosterView view;
    view.total = static_cast<int>(players.size());
    // Pointers into `players`, good for this call only; the rows put into the view are copies.
    std::vector<const Player*> out;
    // The extra place is for the divider.
    view.items.reserve(players.size() + 1);
    for (const Player& player : players) {
        if (player.isEliminated) {
            out.push_back(&player);
        } else {
            view.items.emplace_back(makePlayerRowModel(player, config, registrationClosed));
        }
    }
    view.remaining = view.total - static_cast<int>(out.size());
    if (out.empty()) {
        return view;
    }
    // The comparison has to stay strict (">"), as the sort requires. Times 100, none and 300 come
    // out as 300, 100, none.
    std::stable_sort(out.begin(), out.end(), [](const Player* a, const Player* b) {
        return a->eliminatedAt.value_or(0) > b->eliminatedAt.value_or(0);
    });
    view.items.emplace_back(EliminatedDivider{static_cast<int>(out.size())});
    for (const Player* player : out) {
        PlayerRowModel row = makePlayerRowModel(*player, config, registrationClosed);
        // Filled in here because finding the name takes the whole roster, which
        // makePlayerRowModel() does not get.
        row.knockedOutBy = knockerName(*player, players);
        view.items.emplace_back(std::move(row));
    }
    return view;
}

std::vector<RebuyMenuLine> rebuyMenuLines(const std::vector<RebuyType>& types, bool registrationClosed) {
    std::vector<RebuyMenuLine> lines;
    lines.reserve(types.size());
    for (const RebuyType& type : types) {
        // Keep this in step with isRebuyMenuEnabled(): after closing, the button is usable exactly
        // when some line here is enabled.
        lines.push_back({type, type.isAddon || !registrationClosed});
    }
    return lines;
}

bool isRebuyMenuEnabled(const std::vector<RebuyType>& types, bool registrationClosed) {
    return !registrationClosed ||
           std::any_of(types.begin(), types.end(), [](const RebuyType& type) { return type.isAddon; });
}

RebuyEntry rebuyEntryFor(const RebuyType& type) {
    RebuyEntry entry;
    // The kind goes into the id as a prefix: a type with id "x" is recorded as "addon_x" or
    // "rebuy_x".
    entry.rebuyTypeId = (type.isAddon ? QStringLiteral("addon_") : QStringLiteral("rebuy_")) + type.id;
    entry.price = type.price;
    entry.chips = type.chips;
    return entry;
}
