#include <gtest/gtest.h>

#include <QStringList>

#include "ui/players/NewPlayerNames.h"
#include "ui/players/PlayerSuggestions.h"
#include "ui/players/RosterView.h"

namespace {

Player player(const QString& id, bool eliminated = false, std::optional<qint64> at = std::nullopt) {
    Player p;
    p.id = id;
    p.name = QStringLiteral("Name ") + id;
    p.isEliminated = eliminated;
    p.eliminatedAt = at;
    return p;
}

// The ids down the list, with "|N" where the divider stands.
QStringList listOrder(const RosterView& view) {
    QStringList order;
    for (const RosterItem& item : view.items) {
        if (const auto* row = std::get_if<PlayerRowModel>(&item)) {
            order << row->id;
        } else {
            order << QStringLiteral("|%1").arg(std::get<EliminatedDivider>(item).count);
        }
    }
    return order;
}

RebuyType rebuyType(const QString& id, double price, bool addon) {
    RebuyType type;
    type.id = id;
    type.name = id;
    type.price = price;
    type.chips = 10000;
    type.isAddon = addon;
    return type;
}

TEST(RosterOrder, PlayersInGameKeepRosterOrderAndTheEliminatedFollowLatestFirst) {
    const struct {
        const char* what;
        Players players;
        QStringList order;
        int remaining;
    } cases[] = {
        {"nobody out: no divider", {player("a"), player("b")}, {"a", "b"}, 2},
        {"out players leave their roster place",
         {player("a", true, 100), player("b"), player("c", true, 300), player("d"), player("e", true, 200)},
         {"b", "d", "|3", "c", "e", "a"},
         2},
        {"a missing time counts as 0, equal times keep roster order",
         {player("a", true), player("b", true, 50), player("c", true, 50), player("d", true, 0)},
         {"|4", "b", "c", "a", "d"},
         0},
    };
    for (const auto& c : cases) {
        const RosterView view = buildRosterView(c.players, TournamentConfig{}, false);
        EXPECT_EQ(listOrder(view), c.order) << c.what;
        EXPECT_EQ(view.total, static_cast<int>(c.players.size())) << c.what;
        EXPECT_EQ(view.remaining, c.remaining) << c.what;
    }
}

TEST(RosterRow, PaymentFollowsOwedAndPaid) {
    TournamentConfig config;  // buy-in 200, rebuy 200, add-on 200
    const struct {
        const char* what;
        double buyIn;
        int rebuys;
        double paid;
        PaymentMethod method;
        PaymentState state;
        double due;
    } cases[] = {
        {"nothing paid", 200, 0, 0, PaymentMethod::None, PaymentState::Due, 200},
        {"paid by cash, then a rebuy: due again", 200, 1, 200, PaymentMethod::Cash, PaymentState::Due, 200},
        {"paid by card", 200, 1, 400, PaymentMethod::Card, PaymentState::PaidCard, 0},
        {"paid by cash", 200, 0, 200, PaymentMethod::Cash, PaymentState::PaidCash, 0},
        {"settled without a method shows as cash", 200, 0, 200, PaymentMethod::None, PaymentState::PaidCash,
         0},
        {"paid more than owed (a rebuy type removed)", 200, 0, 500, PaymentMethod::Card,
         PaymentState::PaidCard, -300},
        {"a free game owes nothing", 0, 0, 0, PaymentMethod::None, PaymentState::Nothing, 0},
    };
    for (const auto& c : cases) {
        config.buyIn = c.buyIn;
        Player p = player("p");
        p.rebuys = c.rebuys;
        p.paidAmount = c.paid;
        p.paymentMethod = c.method;
        const PlayerRowModel row = makePlayerRowModel(p, config, false);
        EXPECT_EQ(row.payment, c.state) << c.what;
        EXPECT_EQ(row.due, c.due) << c.what;
    }
}

TEST(RosterRow, TypedPurchasesCountAtTheirPriceOnlyWhileTypesExist) {
    TournamentConfig config;
    config.rebuyTypes = {rebuyType("big", 300, false), rebuyType("add", 150, true)};
    Player p = player("p");
    p.rebuys = 2;  // one typed, one plain from before the types existed
    p.addons = 1;
    p.rebuyEntries = {rebuyEntryFor(config.rebuyTypes[0]), rebuyEntryFor(config.rebuyTypes[1])};
    EXPECT_EQ(makePlayerRowModel(p, config, false).due, 850);
    config.rebuyTypes.clear();
    EXPECT_EQ(makePlayerRowModel(p, config, false).due, 200 + 2 * 200 + 200);
}

TEST(RosterRow, BadgesAndActionsFollowTheTournament) {
    TournamentConfig config;
    Player p = player("p");
    p.bountyWins = 2;
    p.bonusChips = 5000;
    p.extras = {{QStringLiteral("drinks"), 40.5}, {QStringLiteral("food"), 120}};

    PlayerRowModel row = makePlayerRowModel(p, config, false);
    EXPECT_EQ(row.bounties, 0) << "no bounty badge while bounties are off";
    EXPECT_FALSE(row.bountyButton);
    EXPECT_FALSE(row.bonusButton) << "with a bonus its badge opens the editor instead";
    EXPECT_EQ(row.extrasTotal, 160.5);
    EXPECT_FALSE(row.typedRebuys);

    config.bountyEnabled = true;
    p.bonusChips = 0;
    row = makePlayerRowModel(p, config, false);
    EXPECT_EQ(row.bounties, 2);
    EXPECT_TRUE(row.bountyButton);
    EXPECT_TRUE(row.bonusButton);

    p.bonusChips = -100;  // stored as typed; not a bonus to show
    EXPECT_TRUE(makePlayerRowModel(p, config, false).bonusButton);
}

TEST(RosterRow, ThePlaceShowsOnlyForAnEliminatedPlayer) {
    Player p = player("p");
    p.finishPosition = 4;  // left over: a restored player has none, but an edited file might
    EXPECT_FALSE(makePlayerRowModel(p, TournamentConfig{}, false).place);
    p.isEliminated = true;
    EXPECT_EQ(makePlayerRowModel(p, TournamentConfig{}, false).place, 4);
    p.finishPosition.reset();
    EXPECT_FALSE(makePlayerRowModel(p, TournamentConfig{}, false).place);
}

TEST(RegistrationGate, ClosedRegistrationRefusesRebuysButNotAddons) {
    const RebuyType rebuy = rebuyType("r", 200, false);
    const RebuyType addon = rebuyType("a", 300, true);
    const struct {
        const char* what;
        std::vector<RebuyType> types;
        bool closed;
        bool plainRebuy;
        bool menu;
        std::vector<bool> lines;
    } cases[] = {
        {"open, no types", {}, false, true, true, {}},
        {"closed, no types", {}, true, false, false, {}},
        {"open, both kinds", {rebuy, addon}, false, true, true, {true, true}},
        {"closed, both kinds: only the add-on line", {rebuy, addon}, true, false, true, {false, true}},
        {"closed, add-ons only: everything usable", {addon, addon}, true, false, true, {true, true}},
        {"closed, rebuys only: the menu is refused", {rebuy}, true, false, false, {false}},
    };
    for (const auto& c : cases) {
        TournamentConfig config;
        config.rebuyTypes = c.types;
        const PlayerRowModel row = makePlayerRowModel(player("p"), config, c.closed);
        EXPECT_EQ(row.rebuyEnabled, c.plainRebuy) << c.what;
        EXPECT_EQ(row.typedMenuEnabled, c.menu) << c.what;
        std::vector<bool> lines;
        for (const RebuyMenuLine& line : rebuyMenuLines(c.types, c.closed)) {
            lines.push_back(line.enabled);
        }
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST(RegistrationGate, ATypedPurchaseCopiesTheTypeWithItsKindPrefix) {
    RebuyType type = rebuyType("x1", 250, true);
    type.chips = 12000;
    RebuyEntry entry = rebuyEntryFor(type);
    EXPECT_EQ(entry.rebuyTypeId, QStringLiteral("addon_x1"));
    EXPECT_EQ(entry.price, 250);
    EXPECT_EQ(entry.chips, 12000);
    EXPECT_TRUE(entry.isAddon());
    type.isAddon = false;
    EXPECT_EQ(rebuyEntryFor(type).rebuyTypeId, QStringLiteral("rebuy_x1"));
}

TEST(NewPlayerNames, NumbersRunOnFromTheRosterLength) {
    const QString base = QStringLiteral("Игрок");
    EXPECT_EQ(quickAddName(base, 0), QStringLiteral("Игрок 1"));
    EXPECT_EQ(quickAddName(base, 6), QStringLiteral("Игрок 7"))
        << "after removing one of seven: a second Игрок 7";
    EXPECT_EQ(bulkAddNames(base, 4, 3), QStringList({"Игрок 5", "Игрок 6", "Игрок 7"}));
    EXPECT_TRUE(bulkAddNames(base, 4, 0).isEmpty());
}

TEST(NewPlayerNames, BulkCountIsRaisedToOneAndHeldBelowTheLimit) {
    const struct {
        const char* typed;
        int count;
    } cases[] = {{"", 1},
                 {"abc", 1},
                 {"0", 1},
                 {"-5", 1},
                 {"7", 7},
                 {"12abc", 12},
                 {"250", 250},
                 {" 3", 3},
                 {"1000", kBulkCountLimit},
                 {"99999999999999", kBulkCountLimit}};
    for (const auto& c : cases) {
        EXPECT_EQ(bulkCountFromText(QString::fromLatin1(c.typed)), c.count) << c.typed;
    }
    EXPECT_EQ(bulkCountStepped(5, 1), 6);
    EXPECT_EQ(bulkCountStepped(100, 1), 100);
    EXPECT_EQ(bulkCountStepped(1, -1), 1);
    EXPECT_EQ(bulkCountStepped(250, 1), 100) << "the spinner brings a typed count back into its range";
}

TEST(PlayerSuggestions, ADatabasePlayerOnTheRosterIsNotOfferedAgain) {
    const auto db = [](const char* id) {
        DbPlayer p;
        p.id = QString::fromLatin1(id);
        p.name = QStringLiteral("Name ") + p.id;
        return p;
    };
    Players roster = {player("r1"), player("r2")};
    roster[0].dbPlayerId = QStringLiteral("d2");
    const std::vector<DbPlayer> offered = offerableDbPlayers({db("d1"), db("d2"), db("d3")}, roster);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].id, QStringLiteral("d1"));
    EXPECT_EQ(offered[1].id, QStringLiteral("d3"));
    EXPECT_TRUE(isOnRoster(QStringLiteral("d2"), roster));
    EXPECT_FALSE(isOnRoster(QStringLiteral("d1"), roster));
}

TEST(PlayerSuggestions, TheDropDownNeedsTextEngagementOpenRegistrationAndResults) {
    const struct {
        const char* typed;
        bool engaged;
        bool closed;
        std::size_t offered;
        bool shows;
    } cases[] = {
        {"Ан", true, false, 2, true}, {"  ", true, false, 2, false}, {"Ан", false, false, 2, false},
        {"Ан", true, true, 2, false}, {"Ан", true, false, 0, false}, {" a ", true, false, 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(showsSuggestions(QString::fromUtf8(c.typed), c.engaged, c.closed, c.offered), c.shows)
            << c.typed << " engaged " << c.engaged << " closed " << c.closed << " offered " << c.offered;
    }
    EXPECT_EQ(suggestionInitial(QStringLiteral("иван")), QStringLiteral("И"));
    EXPECT_EQ(suggestionInitial(QString()), QString());
}

}  // namespace
