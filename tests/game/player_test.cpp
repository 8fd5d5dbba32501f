/*
 * Checks how player records are stored, what a player owes, when registration closes and how
 * PlayersStore changes its roster. The JSON tests compare whole serialized texts, so member order
 * and written-out nulls are part of what they pin. The debt and registration tests run tables of
 * cases through free functions. The store tests share a fixture in which a fake clock feeds the
 * store and a counter follows its changed signal; they act on players by id and then read the
 * state back.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "src/base/Json.h"
#include "tests/support/FakeClock.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/Registration.h"
#include "ui/game/TotalOwed.h"
#include "ui/game/records/Player.h"

namespace {
// Failures use EXPECT because ASSERT macros cannot stand in a function that returns a value. A
// text that does not parse is reported and the test goes on with a default Json.
Json parsedPlayerJson(const char* text) {
    auto json = parseJson(std::string(text));
    EXPECT_TRUE(json.has_value()) << text;
    return json.value_or(Json());
}

RebuyEntry entry(const char* typeId, double price, double chips = 10000) {
    return RebuyEntry{typeId, price, chips, Json::object()};
}

// Registration cases depend only on the order of level types, so the other members keep their
// defaults.
Level ofType(LevelType type) {
    Level l;
    l.type = type;
    return l;
}
}  // namespace

TEST(PlayerJson, FullRoundTripKeepsOrderNullsAndUnknownMembers) {
    const char* text =
        R"({"id":"p1","name":"Олег","dbPlayerId":"db-7","rebuys":2,"addons":1,"bountyWins":3,"paidAmount":850,)"
        R"("isEliminated":true,"eliminatedAt":1700000000000,"finishPosition":4,"paymentMethod":"card",)"
        R"("bonusChips":-500,"extras":[{"category":"drinks","amount":2.5},{"category":"hookah","amount":300}],)"
        R"("comment":"стол 2","rebuyEntries":[{"rebuyTypeId":"addon_a1","price":150,"chips":10000}],)"
        R"("eliminatedBy":"p9","seat":5})";
    EXPECT_EQ(toJsonText(Player::fromJson(parsedPlayerJson(text)).toJson()), text);

    // Null is written out for dbPlayerId, eliminatedAt and finishPosition, while eliminatedBy is
    // left out altogether when there is none.
    const char* fresh =
        R"({"id":"p2","name":"Игрок 2","dbPlayerId":null,"rebuys":0,"addons":0,"bountyWins":0,"paidAmount":0,)"
        R"("isEliminated":false,"eliminatedAt":null,"finishPosition":null,"paymentMethod":"none","bonusChips":0,)"
        R"("extras":[],"comment":"","rebuyEntries":[]})";
    EXPECT_EQ(toJsonText(Player::fromJson(parsedPlayerJson(fresh)).toJson()), fresh)
        << "a player nobody knocked out is written as before";
    // The text comparison would also pass if eliminatedBy were merely carried along as an unknown
    // member, so the parsed field is checked on its own.
    EXPECT_EQ(Player::fromJson(parsedPlayerJson(text)).eliminatedBy, QStringLiteral("p9"));
}

TEST(PlayerJson, OlderStoredPlayerGetsEmptyExtrasEntriesCommentAndBonus) {
    const Player p = Player::fromJson(parsedPlayerJson(
        R"({"id":"p","name":"Анна","dbPlayerId":null,"rebuys":1,"addons":0,"bountyWins":0,"paidAmount":400,)"
        R"("isEliminated":false,"eliminatedAt":null,"finishPosition":null,"paymentMethod":"cash"})"));
    EXPECT_EQ(p.rebuys, 1);
    EXPECT_EQ(p.paidAmount, 400);
    EXPECT_EQ(p.paymentMethod, PaymentMethod::Cash);
    EXPECT_TRUE(p.extras.empty());
    EXPECT_TRUE(p.rebuyEntries.empty());
    EXPECT_EQ(p.comment, "");
    EXPECT_EQ(p.bonusChips, 0);
    EXPECT_FALSE(p.dbPlayerId.has_value());
    EXPECT_TRUE(p.extra.empty());
}

// With rebuy types configured, the debt is the buy-in, plus the price of each typed entry, plus
// the configured amount for each rebuy or add-on that has no entry. With none configured, entries
// are ignored and each counted purchase costs the configured amount. Extras and bounty wins add
// nothing.
TEST(ComputeTotalOwed, TypedPricesOnlyWhileTypesAreConfigured) {
    TournamentConfig withTypes = defaultTournamentConfig();  // buy-in, rebuy and add-on 200 each
    withTypes.addonAmount = 100;
    withTypes.rebuyTypes = {RebuyType{"r", "Ребай", 300, 20000, false, Json::object()}};
    TournamentConfig withoutTypes = withTypes;
    withoutTypes.rebuyTypes.clear();

    // One plain rebuy taken before types existed, then a typed rebuy at 300 and a typed add-on at 150.
    Player mixed;
    // One of the two rebuys has an entry, so one is plain, and the add-on is fully covered: 200 +
    // 300 + 150 + 200 = 850. Without types the counts alone give 200 + 400 + 100 = 700.
    mixed.rebuys = 2;
    mixed.addons = 1;
    mixed.rebuyEntries = {entry("rebuy_r", 300), entry("addon_a", 150)};
    mixed.extras = {ExtraSale{"drinks", 90, Json::object()}};
    mixed.bountyWins = 4;

    Player plain;
    plain.rebuys = 1;
    plain.addons = 2;

    // More typed entries than counts (a hand-edited record) never gives a negative plain count.
    Player odd;
    // Both counts are 0 here, so the plain rebuys would come to 0 - 2. Held at 0, the debt is 200
    // + 600 = 800; a count of -2 would take 400 off it.
    odd.rebuyEntries = {entry("rebuy_r", 300), entry("rebuy_r", 300)};

    // The prefix alone decides: "addon" without the underscore is still an add-on.
    Player prefixes;
    // Each count is matched by one entry, giving 200 + 50 + 70 = 320. Reading "addonx" as a rebuy
    // would leave one add-on uncovered and add 100.
    prefixes.rebuys = 1;
    prefixes.addons = 1;
    prefixes.rebuyEntries = {entry("addonx", 50), entry("rebuy_addon", 70)};

    const struct {
        const char* name;
        // The last row binds this reference to a temporary Player{}; brace-initialising the array
        // extends its life to that of cases.
        const Player& player;
        const TournamentConfig& config;
        double owed;
    } cases[] = {
        {"typed and plain", mixed, withTypes, 200 + 300 + 150 + 200},
        {"types removed", mixed, withoutTypes, 200 + 2 * 200 + 1 * 100},
        {"no entries", plain, withTypes, 200 + 200 + 2 * 100},
        {"entries beyond counts", odd, withTypes, 200 + 600},
        {"prefix decides", prefixes, withTypes, 200 + 50 + 70},
        {"fresh player", Player{}, withTypes, 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(computeTotalOwed(c.player, c.config), c.owed) << c.name;
    }
}

// The marker level itself is still open: with the first marker at index 5, index 5 is open and 6
// is closed. The second marker at 7 changes nothing. Without a marker registration stays open,
// even for an index past the end or an empty list.
TEST(Registration, ClosesOnlyOncePastTheFirstMarker) {
    const Levels withMarkers{ofType(LevelType::Blind), ofType(LevelType::Blind),
                             ofType(LevelType::Break), ofType(LevelType::Blind),
                             ofType(LevelType::Blind), ofType(LevelType::RegistrationClose),
                             ofType(LevelType::Blind), ofType(LevelType::RegistrationClose),
                             ofType(LevelType::Blind)};
    const Levels noMarker{ofType(LevelType::Blind), ofType(LevelType::Break), ofType(LevelType::Blind)};
    const struct {
        const Levels& levels;
        int index;
        bool closed;
    } cases[] = {
        {withMarkers, 0, false}, {withMarkers, 4, false}, {withMarkers, 5, false}, {withMarkers, 6, true},
        {withMarkers, 8, true},  {noMarker, 2, false},    {noMarker, 50, false},   {Levels{}, 3, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isRegistrationClosed(c.levels, c.index), c.closed) << c.index;
    }
    EXPECT_EQ(firstRegistrationCloseIndex(withMarkers), 5);
}

namespace {
// googletest builds a new fixture for each test, so players, clock time and the signal count do
// not carry over.
class PlayersStoreTest : public ::testing::Test {
protected:
    PlayersStoreTest() {
        // Without a context object the lambda runs directly during the emit, so changes is current
        // without an event loop.
        QObject::connect(&store, &PlayersStore::changed, [this] { ++changes; });
    }

    QStringList addPlayers(int n) {
        QStringList ids;
        for (int i = 1; i <= n; ++i) {
            ids << store.addPlayer(QStringLiteral("Игрок %1").arg(i));
        }
        // Setup signals are dropped so that a test counts only the operations it performs itself.
        changes = 0;
        return ids;
    }

    // The id must be in the store, because the lookup result is dereferenced without a check.
    const Player& player(const QString& id) const { return *store.findPlayer(id); }

    // Must stay declared before store: members are initialised in declaration order, and store is
    // built from the clock and reads it later.
    FakeClock clock;
    PlayersStore store{clock};
    int changes = 0;
};
}  // namespace

TEST_F(PlayersStoreTest, PlacesComeFromThePlayersLeftAndAreNeverRenumbered) {
    const QStringList ids = addPlayers(10);
    // The place is the number of players still in just before the elimination, so ten players give
    // 10, 9 and 8 in turn.
    store.eliminatePlayer(ids[0]);
    clock.advance(1000);
    store.eliminatePlayer(ids[1]);
    clock.advance(1000);
    store.eliminatePlayer(ids[2]);
    EXPECT_EQ(player(ids[0]).finishPosition, 10);
    EXPECT_EQ(player(ids[1]).finishPosition, 9);
    EXPECT_EQ(player(ids[2]).finishPosition, 8);
    EXPECT_EQ(player(ids[2]).eliminatedAt, clock.nowMs());

    // Seven players are left after three eliminations; the restore makes it eight, which is why
    // the next one out also gets place 8.
    store.restorePlayer(ids[1]);
    EXPECT_FALSE(player(ids[1]).isEliminated);
    EXPECT_FALSE(player(ids[1]).finishPosition.has_value());
    EXPECT_FALSE(player(ids[1]).eliminatedAt.has_value());

    store.eliminatePlayer(ids[3]);
    EXPECT_EQ(player(ids[3]).finishPosition, 8);  // two players now hold place 8
    EXPECT_EQ(player(ids[2]).finishPosition, 8);
    EXPECT_EQ(player(ids[0]).finishPosition, 10);

    // Eliminating someone already out must not hand out a second, smaller place.
    store.eliminatePlayer(ids[0]);
    EXPECT_EQ(player(ids[0]).finishPosition, 10);
    // Three eliminations, one restore and one more elimination signal once each; the repeated
    // elimination signals nothing.
    EXPECT_EQ(changes, 5);
}

TEST_F(PlayersStoreTest, PaymentIsDueAgainAfterARebuy) {
    const TournamentConfig config = defaultTournamentConfig();
    const QString id = addPlayers(1).front();
    auto due = [&] { return computeTotalOwed(player(id), config) - player(id).paidAmount; };

    store.markPaid(id, computeTotalOwed(player(id), config), PaymentMethod::Cash);
    EXPECT_EQ(due(), 0);
    store.addRebuy(id);
    EXPECT_EQ(due(), 200);
    // markPaid records the total paid so far instead of adding to it: 200 followed by 400 leaves
    // 400, and the payment method is replaced too.
    store.markPaid(id, computeTotalOwed(player(id), config), PaymentMethod::Card);
    EXPECT_EQ(player(id).paidAmount, 400);
    EXPECT_EQ(player(id).paymentMethod, PaymentMethod::Card);
}

// One call raises the matching counter and appends the entry. computeTotalOwed relies on the two
// moving together when it works out how many purchases are plain. Equal entries are kept, in the
// order bought.
TEST_F(PlayersStoreTest, TypedPurchasesCountByTheirPrefix) {
    const QString id = addPlayers(1).front();
    store.addRebuyTyped(id, entry("addon_a", 150));
    store.addRebuyTyped(id, entry("rebuy_r", 300));
    store.addRebuyTyped(id, entry("rebuy_r", 300));
    EXPECT_EQ(player(id).addons, 1);
    EXPECT_EQ(player(id).rebuys, 2);
    EXPECT_EQ(player(id).rebuyEntries,
              (std::vector<RebuyEntry>{entry("addon_a", 150), entry("rebuy_r", 300), entry("rebuy_r", 300)}));
}

// Two things are checked: the state equals a copy taken beforehand, and changed is not emitted for
// a call that had no effect.
TEST_F(PlayersStoreTest, EveryOperationOnAnUnknownIdChangesNothing) {
    addPlayers(2);
    const PlayersState before = store.state();
    const QString ghost = QStringLiteral("ghost");
    store.removePlayer(ghost);
    store.addRebuy(ghost);
    store.addAddon(ghost);
    store.addRebuyTyped(ghost, entry("rebuy_r", 300));
    store.eliminatePlayer(ghost);
    store.restorePlayer(ghost);
    store.markPaid(ghost, 200, PaymentMethod::Cash);
    store.addBountyWin(ghost);
    store.setBonusChips(ghost, 5000);
    store.addExtra(ghost, ExtraSale{"food", 100, Json::object()});
    store.setComment(ghost, "x");
    EXPECT_EQ(store.state(), before);
    EXPECT_EQ(changes, 0);
}

TEST_F(PlayersStoreTest, AddAndEditKeepRosterOrder) {
    const QString a = store.addPlayer("Анна");
    const QString b = store.addPlayer("Борис", QStringLiteral("db-1"));
    EXPECT_EQ(player(a).dbPlayerId, std::nullopt);
    EXPECT_EQ(player(b).dbPlayerId, QString("db-1"));
    EXPECT_NE(a, b);

    store.addAddon(b);
    // Removing the first player moves the second to index 0, where the add-on must still be
    // attached to it; the newcomer goes to the end.
    store.removePlayer(a);
    store.addPlayer("Вера");
    ASSERT_EQ(store.state().players.size(), 2u);
    EXPECT_EQ(store.state().players[0].name, "Борис");
    EXPECT_EQ(store.state().players[0].addons, 1);
    EXPECT_EQ(store.state().players[1].name, "Вера");

    store.resetPlayers();
    EXPECT_TRUE(store.state().players.empty());
}

TEST_F(PlayersStoreTest, ExtrasCommentAndBonusAreRecorded) {
    const QString a = addPlayers(1).front();
    store.setBonusChips(a, 2500);
    store.addExtra(a, ExtraSale{"drinks", 45.5, Json::object()});
    store.addExtra(a, ExtraSale{"food", 120, Json::object()});
    store.setComment(a, "VIP");
    store.addBountyWin(a);
    EXPECT_EQ(player(a).bonusChips, 2500);
    EXPECT_EQ(player(a).extras,
              (std::vector<ExtraSale>{{"drinks", 45.5, Json::object()}, {"food", 120, Json::object()}}));
    EXPECT_EQ(player(a).comment, "VIP");
    EXPECT_EQ(player(a).bountyWins, 1);
    EXPECT_EQ(changes, 5);
}
