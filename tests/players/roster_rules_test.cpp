/*
 * Covers the rules behind the player roster: the order and content of its rows, what registration
 * still allows, names for new players, database suggestions, knock-outs and name matching. The
 * rules are called as plain functions on small hand-built rosters, and most tests are tables of
 * cases. buildRosterView turns a roster and a TournamentConfig into rows, while
 * rosterAfterKnockout and rosterAfterRestore return a changed roster, so steps are chained by
 * passing one result into the next call. Times are given as plain numbers, with no clock involved.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <optional>

#include "ui/game/Knockouts.h"
#include "ui/players/NameMatch.h"
#include "ui/players/NewPlayerNames.h"
#include "ui/players/PlayerSuggestions.h"
#include "ui/players/RosterView.h"

namespace {

// The name is derived from the id, so a test can expect "Name b" for the player b. Without further
// arguments the player is still in and has no elimination time.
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
        // get_if gives null for anything but a player row; the rest is read as the divider, and
        // std::get would throw if it were something else.
        if (const auto* row = std::get_if<PlayerRowModel>(&item)) {
            order << row->id;
        } else {
            order << QStringLiteral("|%1").arg(std::get<EliminatedDivider>(item).count);
        }
    }
    return order;
}

// Chips are fixed because the price and kind are what most tests vary; a test that checks chips
// sets its own.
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
    // In the second case b and d stay in roster order, then "|3" counts the three who are out,
    // then c (300), e (200) and a (100) follow by falling time. In the third, b and c tie at 50
    // and come before a and d, which tie at 0; each pair keeps its roster order, so the sort must
    // be stable.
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
    // The amount due is what is owed minus what was paid, and it may go negative: 200 - 500 =
    // -300. Anything still due gives Due whatever the method, so a cash payment of 200 followed by
    // a rebuy is 200 + 200 - 200 = 200 and Due again. The method matters once nothing is due, and
    // a player who owes and paid nothing gets Nothing, not a paid state.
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
        // One config serves all cases, so the buy-in is set anew each time; the rebuy price stays
        // at its default.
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
    // 200 buy-in + 300 typed rebuy + 150 typed add-on + 200 for the second rebuy, which has no
    // entry, makes 850. The counters hold typed and plain purchases together, so the plain ones
    // are what remains after the entries are taken off: 2 - 1 rebuys and 1 - 1 add-ons.
    EXPECT_EQ(makePlayerRowModel(p, config, false).due, 850);
    config.rebuyTypes.clear();
    // With no types left the entries are ignored, though still on the player, and the counters are
    // charged at the plain prices: 800.
    EXPECT_EQ(makePlayerRowModel(p, config, false).due, 200 + 2 * 200 + 200);
}

TEST(RosterRow, BadgesAndActionsFollowTheTournament) {
    TournamentConfig config;
    Player p = player("p");
    p.bountyWins = 2;
    p.bonusChips = 5000;
    p.extras = {{QStringLiteral("drinks"), 40.5}, {QStringLiteral("food"), 120}};

    PlayerRowModel row = makePlayerRowModel(p, config, false);
    // The player keeps the two bounty wins; just the row hides them, so turning bounties on below
    // brings the 2 back.
    EXPECT_EQ(row.bounties, 0) << "no bounty badge while bounties are off";
    EXPECT_FALSE(row.bountyButton);
    EXPECT_FALSE(row.bonusButton) << "with a bonus its badge opens the editor instead";
    // Both sums can be held exactly in binary, so comparing doubles for equality is sound here.
    EXPECT_EQ(row.extrasTotal, 160.5);
    EXPECT_FALSE(row.typedRebuys);

    config.bountyEnabled = true;
    p.bonusChips = 0;
    row = makePlayerRowModel(p, config, false);
    EXPECT_EQ(row.bounties, 2);
    EXPECT_TRUE(row.bountyButton);
    EXPECT_TRUE(row.bonusButton);

    p.bonusChips = -100;  // stored as typed; not a bonus to show
    // The button gives way to the badge for a bonus above zero, not for any nonzero value.
    EXPECT_TRUE(makePlayerRowModel(p, config, false).bonusButton);
}

TEST(RosterRow, ThePlaceShowsOnlyForAnEliminatedPlayer) {
    Player p = player("p");
    p.finishPosition = 4;  // left over: a restored player has none, but an edited file might
    // Both conditions are needed: being eliminated and having a stored position. The place is an
    // optional, so a missing one stays distinct from a number.
    EXPECT_FALSE(makePlayerRowModel(p, TournamentConfig{}, false).place);
    p.isEliminated = true;
    EXPECT_EQ(makePlayerRowModel(p, TournamentConfig{}, false).place, 4);
    p.finishPosition.reset();
    EXPECT_FALSE(makePlayerRowModel(p, TournamentConfig{}, false).place);
}

TEST(RegistrationGate, ClosedRegistrationRefusesRebuysButNotAddons) {
    const RebuyType rebuy = rebuyType("r", 200, false);
    const RebuyType addon = rebuyType("a", 300, true);
    // plainRebuy follows registration alone. The menu stays usable as long as one of its lines
    // does: with a rebuy and an add-on after closing, the lines are {false, true} and the menu is
    // open; with just a rebuy, {false} shuts it. Without types, the menu flag is the same as the
    // plain rebuy's.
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
        // The lines come in the order of the types, which is what lets them be compared by
        // position.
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
    // The prefix carries the kind into the id, so the same type x1 gives "addon_x1" or "rebuy_x1"
    // depending on its flag at the time of purchase.
    EXPECT_EQ(entry.rebuyTypeId, QStringLiteral("addon_x1"));
    EXPECT_EQ(entry.price, 250);
    EXPECT_EQ(entry.chips, 12000);
    EXPECT_TRUE(entry.isAddon());
    type.isAddon = false;
    EXPECT_EQ(rebuyEntryFor(type).rebuyTypeId, QStringLiteral("rebuy_x1"));
}

TEST(NewPlayerNames, NumbersRunOnFromTheRosterLength) {
    const QString base = QStringLiteral("Игрок");
    // The number is the roster length plus one, with no look at the names in use, so names may
    // repeat.
    EXPECT_EQ(quickAddName(base, 0), QStringLiteral("Игрок 1"));
    EXPECT_EQ(quickAddName(base, 6), QStringLiteral("Игрок 7"))
        << "after removing one of seven: a second Игрок 7";
    // Four players already there and three to add give 5, 6 and 7; a count of 0 gives an empty
    // list.
    EXPECT_EQ(bulkAddNames(base, 4, 3), QStringList({"Игрок 5", "Игрок 6", "Игрок 7"}));
    EXPECT_TRUE(bulkAddNames(base, 4, 0).isEmpty());
}

TEST(NewPlayerNames, BulkCountIsRaisedToOneAndRefusedBeyondTheLimit) {
    // Reading stops at the first character that is not part of a whole number, so "12abc" is 12
    // and "1e6" is 1. No number at all and 0 both become 1, while a negative number or one above
    // the limit is refused and not clamped. The limit itself is accepted: "1000" passes, "1001"
    // does not. A number too long for an int must be refused as well, not wrapped round.
    const struct {
        const char* typed;
        std::optional<int> count;  // none: refused, the count stays
    } cases[] = {{"", 1},
                 {"abc", 1},
                 {"0", 1},
                 {"-5", std::nullopt},
                 {"7", 7},
                 {"12abc", 12},
                 {"250", 250},
                 {" 3", 3},
                 {"1e6", 1},
                 {"1000", kBulkCountLimit},
                 {"1001", std::nullopt},
                 {"99999999999999", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(bulkCountFromText(QString::fromLatin1(c.typed)), c.count) << c.typed;
    }
    EXPECT_EQ(checkBulkCount(u"1001").largest, kBulkCountLimit) << "the refusal names the bulk add's own bound";
    EXPECT_EQ(bulkCountStepped(5, 1), 6);
    // The spinner's range is 1 to 100, narrower than what may be typed. Stepping 250 up gives 251,
    // which is cut to 100.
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
    // The link is the database id and not the name: r1 is called "Name r1", so d2 can be left out
    // of the offers just through this field.
    roster[0].dbPlayerId = QStringLiteral("d2");
    const std::vector<DbPlayer> offered = offerableDbPlayers({db("d1"), db("d2"), db("d3")}, roster);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].id, QStringLiteral("d1"));
    EXPECT_EQ(offered[1].id, QStringLiteral("d3"));
    EXPECT_TRUE(isOnRoster(QStringLiteral("d2"), roster));
    EXPECT_FALSE(isOnRoster(QStringLiteral("d1"), roster));
}

TEST(PlayerSuggestions, TheDropDownNeedsTextEngagementOpenRegistrationAndResults) {
    // All four conditions must hold at once; each false case breaks a single one. Text made of
    // blanks counts as no text, but blanks around a letter do no harm.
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
    // The first letter is raised to upper case, Cyrillic included, and an empty name must give an
    // empty initial without reading a first character.
    EXPECT_EQ(suggestionInitial(QStringLiteral("иван")), QStringLiteral("И"));
    EXPECT_EQ(suggestionInitial(QString()), QString());
}

// A roster of four in play for the knock-out rules: a, b, c, d; b already holds one bounty.
Players knockoutTable() {
    Players players = {player(QStringLiteral("a")), player(QStringLiteral("b")), player(QStringLiteral("c")),
                       player(QStringLiteral("d"))};
    players[1].bountyWins = 1;
    return players;
}

// An id that is not on the roster gives -1, which cannot be mistaken for a player with no
// bounties.
int bountiesOf(const Players& players, const char* id) {
    for (const Player& p : players) {
        if (p.id == QLatin1String(id)) {
            return p.bountyWins;
        }
    }
    return -1;
}

TEST(Knockouts, TheKnockerIsRecordedAndCollectsTheBountyOnlyWhileBountiesAreOn) {
    // A knocker who is the player itself or is not on the roster is treated as nobody, so neither
    // the record nor the bounty is made. With bounties off the knocker is still recorded, but b
    // stays at 1.
    const struct {
        const char* what;
        std::optional<QString> knocker;
        bool bountiesOn;
        std::optional<QString> recorded;
        int knockerBounties;  // of b afterwards
    } cases[] = {
        {"b with bounties", QStringLiteral("b"), true, QStringLiteral("b"), 2},
        {"b without bounties", QStringLiteral("b"), false, QStringLiteral("b"), 1},
        {"nobody named", std::nullopt, true, std::nullopt, 1},
        {"the player itself", QStringLiteral("a"), true, std::nullopt, 1},
        {"not on the roster", QStringLiteral("zz"), true, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Players after =
            rosterAfterKnockout(knockoutTable(), QStringLiteral("a"), c.knocker, c.bountiesOn, 500);
        EXPECT_TRUE(after[0].isEliminated);
        // The place equals the number of players still in before the knock-out, here all four.
        EXPECT_EQ(after[0].finishPosition, 4);
        EXPECT_EQ(after[0].eliminatedAt, 500);
        EXPECT_EQ(after[0].eliminatedBy, c.recorded);
        EXPECT_EQ(bountiesOf(after, "b"), c.knockerBounties);
        // The bounty must reach nobody else; a sum of 0 would also reveal one of the three missing
        // from the roster.
        EXPECT_EQ(bountiesOf(after, "a") + bountiesOf(after, "c") + bountiesOf(after, "d"), 0);
    }

    // A knocker already out counts as nobody named: an eliminated player cannot knock anyone out.
    Players players = rosterAfterKnockout(knockoutTable(), QStringLiteral("c"), std::nullopt, true, 100);
    // c went out in the line before, so naming c here leaves a without a knocker and c without a
    // bounty.
    players = rosterAfterKnockout(players, QStringLiteral("a"), QStringLiteral("c"), true, 200);
    EXPECT_FALSE(players[0].eliminatedBy);
    EXPECT_EQ(bountiesOf(players, "c"), 0);
    // Out already: a second knock-out changes nothing, not even the knocker's bounties.
    EXPECT_EQ(rosterAfterKnockout(players, QStringLiteral("a"), QStringLiteral("b"), true, 300), players);
}

TEST(Knockouts, RestoringTakesTheBountyBackFromTheKnockerWhereverTheKnockerIsNow) {
    // Normally b goes from 1 to 2 at the knock-out and back to 1 when a returns, even if b has
    // since gone out or come back. The count never drops below zero: cleared to 0 by hand, it
    // stays 0 and does not become -1. With bounties off nothing was added, so nothing is taken
    // away.
    const struct {
        const char* what;
        bool bountiesOn;
        // What happens to the knocker (b) between the knock-out of a and a's return.
        std::function<Players(Players)> meanwhile;
        int knockerBountiesAfterRestore;
    } cases[] = {
        {"knocker still in", true, [](Players p) { return p; }, 1},
        {"knocker knocked out since", true,
         [](Players p) {
             return rosterAfterKnockout(p, QStringLiteral("b"), QStringLiteral("c"), true, 600);
         },
         1},
        {"knocker out and back since", true,
         [](Players p) {
             p = rosterAfterKnockout(p, QStringLiteral("b"), std::nullopt, true, 600);
             return rosterAfterRestore(p, QStringLiteral("b"), true);
         },
         1},
        {"knocker's bounties cleared by hand", true,
         [](Players p) {
             p[1].bountyWins = 0;
             return p;
         },
         0},
        {"bounties off", false, [](Players p) { return p; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Players players =
            rosterAfterKnockout(knockoutTable(), QStringLiteral("a"), QStringLiteral("b"), c.bountiesOn, 500);
        // This has to run between the knock-out and the return, since the restore works from the
        // roster as it stands then, finding the knocker through a's eliminatedBy.
        players = c.meanwhile(players);
        players = rosterAfterRestore(players, QStringLiteral("a"), c.bountiesOn);
        EXPECT_FALSE(players[0].isEliminated);
        EXPECT_FALSE(players[0].finishPosition);
        EXPECT_FALSE(players[0].eliminatedAt);
        EXPECT_FALSE(players[0].eliminatedBy);
        EXPECT_EQ(bountiesOf(players, "b"), c.knockerBountiesAfterRestore);
    }

    // A knocker who has left the roster takes nothing back, and a restored player's place is not refilled.
    Players players =
        rosterAfterKnockout(knockoutTable(), QStringLiteral("a"), QStringLiteral("b"), true, 500);
    // Index 1 is b, the knocker; a stays at index 0. a's record still names b, but the name is
    // looked up in the present roster and so comes back empty.
    players.erase(players.begin() + 1);
    EXPECT_EQ(knockerName(players[0], players), QString());
    players = rosterAfterRestore(players, QStringLiteral("a"), true);
    EXPECT_FALSE(players[0].isEliminated);
}

TEST(Knockouts, ThePickerOffersEveryOtherPlayerStillInAndTheRowNamesTheKnocker) {
    Players players = knockoutTable();
    players = rosterAfterKnockout(players, QStringLiteral("d"), QStringLiteral("b"), true, 100);
    QStringList offered;
    for (const Player* candidate : knockoutCandidates(players, QStringLiteral("a"))) {
        offered << candidate->id;
    }
    // a is left out as the player being knocked out and d as already eliminated, which leaves b
    // and c in roster order.
    EXPECT_EQ(offered, (QStringList{"b", "c"}));
    EXPECT_EQ(knockerName(players[3], players), QStringLiteral("Name b"));

    players[2].dbPlayerId = QStringLiteral("db-c");
    // The items are a, b, c, the divider and d, so index 2 is the linked c and the last item is d.
    // A shift in that order would make std::get throw on the divider.
    const RosterView view = buildRosterView(players, TournamentConfig{}, false);
    EXPECT_TRUE(std::get<PlayerRowModel>(view.items[2]).linkedToDatabase);
    EXPECT_FALSE(std::get<PlayerRowModel>(view.items[1]).linkedToDatabase);
    const auto& out = std::get<PlayerRowModel>(view.items.back());
    EXPECT_EQ(out.id, QStringLiteral("d"));
    EXPECT_EQ(out.knockedOutBy, QStringLiteral("Name b"));
    EXPECT_TRUE(out.hasSecondLine());
    EXPECT_TRUE(std::get<PlayerRowModel>(view.items.front()).knockedOutBy.isEmpty());
}

TEST(NameMatch, NamesCompareIgnoringCaseBlanksAndYo) {
    // Case is folded, outer blanks are dropped, a run of inner blanks or a tab becomes one space,
    // and "ё" equals "е". The space between words still counts, so "ИванПетров" is another name,
    // and the whole name must match, not its beginning.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Иван Петров", "иван петров", true},
        {"  Иван   Петров ", "Иван Петров", true},
        {"Пётр", "Петр", true},
        {"СЕМЁН", "семен", true},
        {"Иван\tПетров", "Иван Петров", true},
        {"Иван Петров", "ИванПетров", false},
        {"Иван", "Иванна", false},
        {"Олена", "Олена ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(
            normalizedPersonName(QString::fromUtf8(c.a)) == normalizedPersonName(QString::fromUtf8(c.b)),
            c.same);
    }
    // The typed part is normalized too and may run across a word gap: "петр с" lies inside "петр
    // сидоренко". Blanks alone reduce to an empty text, which any name contains.
    EXPECT_TRUE(nameContainsTyped(QStringLiteral("Пётр Сидоренко"), QStringLiteral("петр с")));
    EXPECT_TRUE(nameContainsTyped(QStringLiteral("Пётр"), QStringLiteral("  ")));
}

TEST(NameMatch, ATypedNameLinksOnlyWhenExactlyOneDatabasePlayerBearsIt) {
    const auto dbPlayer = [](const char* id, const char* name) {
        DbPlayer p;
        p.id = QString::fromLatin1(id);
        p.name = QString::fromUtf8(name);
        return p;
    };
    // d2 and d3 differ just in case, so both bear the typed "Анна".
    const std::vector<DbPlayer> database = {dbPlayer("d1", "Иван Петров"), dbPlayer("d2", "Анна"),
                                            dbPlayer("d3", "анна"), dbPlayer("d4", "Семён Ткач"),
                                            dbPlayer("d5", "Ольга")};
    Players roster = {player(QStringLiteral("r1"))};
    roster[0].dbPlayerId = QStringLiteral("d5");
    // The function returns all bearers of the name in database order and leaves the decision to
    // the caller: one id, as for "иван  петров", can be linked, while two or none cannot. Blank
    // input must give no match, unlike in nameContainsTyped.
    const struct {
        const char* typed;
        QStringList matches;
    } cases[] = {
        {"иван  петров", {"d1"}},
        {"СЕМЕН ТКАЧ", {"d4"}},
        {"Анна", {"d2", "d3"}},
        {"Иван", {}},   // a part of a name is not the name
        {"Ольга", {}},  // on the roster already: a second Ольга is someone else
        {"   ", {}},
        {"Борис", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList ids;
        for (const DbPlayer& found : databasePlayersNamed(QString::fromUtf8(c.typed), database, roster)) {
            ids << found.id;
        }
        EXPECT_EQ(ids, c.matches);
    }
}

}  // namespace
