/*
 * Checks the editing operations of TournamentStore on levels, configuration and payouts. The
 * fixture counts changed signals, and the tests compare this count with the resulting state: an
 * edit that alters something signals once, while one that misses its target or repeats a value is
 * silent. Set-up goes through the same store, so tests that first install their own levels set the
 * counter back to zero before the part they measure.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "tests/support/FakeClock.h"
#include "ui/game/DefaultStructure.h"
#include "ui/game/TournamentStore.h"

namespace {
// Leaves the type and label at their defaults and sets only what tells one blind level from
// another.
Level blind(const QString& id, double sb, double bb, double duration = 900) {
    Level l;
    l.id = id;
    l.smallBlind = sb;
    l.bigBlind = bb;
    l.duration = duration;
    return l;
}

// The default duration of 600 differs from the 900 used in the update test, so the patch there is
// a real change.
Level pause(const QString& id, double duration = 600) {
    Level l;
    l.id = id;
    l.type = LevelType::Break;
    l.duration = duration;
    l.label = QStringLiteral("Перерва");
    return l;
}

class TournamentStoreTest : public ::testing::Test {
protected:
    TournamentStoreTest() {
        QObject::connect(&store, &TournamentStore::changed, [this] { ++changes; });
    }

    // The levels differ only in id, so the order of ids is enough to describe the list. The
    // counter is cleared last, which keeps this set-up out of the test's count.
    void useLevels(const QStringList& ids) {
        Levels levels;
        for (const QString& id : ids) {
            levels.push_back(blind(id, 100, 200));
        }
        store.setLevels(levels);
        changes = 0;
    }

    QStringList ids() const {
        QStringList out;
        for (const Level& l : store.state().levels) {
            out << l.id;
        }
        return out;
    }

    // Members are constructed in the order they are declared, and the store takes the clock when
    // it is built, so the clock has to come first.
    FakeClock clock;
    TournamentStore store{clock};
    int changes = 0;
};
}  // namespace

TEST_F(TournamentStoreTest, StartsWithTheDefaultsAndItsOwnFreshStructure) {
    const TournamentState& s = store.state();
    EXPECT_EQ(s.levels.size(), 20u);
    EXPECT_TRUE(s.customTemplates.empty());
    EXPECT_EQ(s.config, defaultTournamentConfig());
    EXPECT_EQ(s.cashConfig, defaultCashConfig());
    EXPECT_EQ(s.payoutStructure, defaultPayoutStructure());
    EXPECT_EQ(s.payoutFinalization, PayoutFinalization{});

    TournamentStore other(clock);
    // The ids must differ between two stores, which shows that the default levels are generated
    // anew for each store instead of being shared.
    EXPECT_NE(other.state().levels.front().id, s.levels.front().id);
}

TEST_F(TournamentStoreTest, MoveLevelInsertsIntoTheShortenedList) {
    // The level is taken out first, and the target index then counts in the list without it. For 0
    // to 2, removing A leaves B, C, D, and inserting at index 2 gives B, C, A, D.
    const struct {
        int from;
        int to;
        QStringList result;
    } cases[] = {
        {0, 2, {"B", "C", "A", "D"}},  {3, 0, {"D", "A", "B", "C"}},
        {1, 3, {"A", "C", "D", "B"}},  {0, 10, {"B", "C", "D", "A"}},  // past the end appends
        {-1, 0, {"A", "B", "C", "D"}},                                 // from outside: unchanged
        {4, 0, {"A", "B", "C", "D"}},  {2, 2, {"A", "B", "C", "D"}},
    };
    for (const auto& c : cases) {
        useLevels({"A", "B", "C", "D"});
        store.moveLevel(c.from, c.to);
        EXPECT_EQ(ids(), c.result) << c.from << " -> " << c.to;
        // The signal count depends on the resulting order, so a source outside the list and a move
        // onto the same place must both be silent.
        EXPECT_EQ(changes, ids() == QStringList({"A", "B", "C", "D"}) ? 0 : 1) << c.from << " -> " << c.to;
    }
}

TEST_F(TournamentStoreTest, DraggingRowTwoOntoRowFiveOfTen) {
    useLevels({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    // Row two has index 1 and row five index 4. Without "2" the list starts 1, 3, 4, 5, so index 4
    // lies just after "5".
    store.moveLevel(1, 4);
    EXPECT_EQ(ids(), QStringList({"1", "3", "4", "5", "2", "6", "7", "8", "9", "10"}));
}

TEST_F(TournamentStoreTest, UpdateLevelChangesOnlyTheGivenFieldsOfThatLevel) {
    store.setLevels({blind("a", 25, 50), pause("p"), blind("b", 50, 100)});
    const Levels before = store.state().levels;
    changes = 0;

    // Only the duration is set; fields left unset in the patch mean that the level keeps its own
    // value.
    LevelPatch patch;
    patch.duration = 900;
    store.updateLevel("p", patch);

    Level expected = before[1];
    expected.duration = 900;
    EXPECT_EQ(store.state().levels, (Levels{before[0], expected, before[2]}));
    EXPECT_EQ(store.state().levels[1].type, LevelType::Break);
    EXPECT_EQ(store.state().levels[1].label, QString("Перерва"));
    EXPECT_EQ(changes, 1);

    store.updateLevel("nobody", patch);
    store.updateLevel("p", patch);  // same value again: nothing to tell the views
    EXPECT_EQ(changes, 1);
}

TEST_F(TournamentStoreTest, AddRemoveAndAnEmptyListAreAllValid) {
    useLevels({"A", "B"});
    store.addLevel(pause("C"));
    store.removeLevel("A");
    store.removeLevel("missing");
    EXPECT_EQ(ids(), QStringList({"B", "C"}));
    // Adding and removing give two signals. Removing an unknown id gives none and leaves the list
    // as it is.
    EXPECT_EQ(changes, 2);
    store.setLevels({});
    EXPECT_TRUE(store.state().levels.empty());
    // On an empty list even index 0 is out of range, so the move does nothing and the third signal
    // comes from emptying the list.
    store.moveLevel(0, 0);
    EXPECT_EQ(changes, 3);
}

TEST_F(TournamentStoreTest, ConfigPatchesReplaceOnlyTheGivenFields) {
    TournamentConfigPatch patch;
    patch.buyIn = 500;
    patch.currency = QStringLiteral("₴");
    // The list in a patch replaces the stored one as a whole and is not merged with it.
    patch.rebuyTypes = std::vector<RebuyType>{RebuyType{"t", "Ребай", 300, 20000, false, Json::object()}};
    store.updateConfig(patch);

    TournamentConfig expected = defaultTournamentConfig();
    expected.buyIn = 500;
    expected.currency = QStringLiteral("₴");
    expected.rebuyTypes = *patch.rebuyTypes;
    EXPECT_EQ(store.state().config, expected);

    CashConfigPatch cash;
    // Zero is a value like any other here: the patch tells a given 0 apart from a field that was
    // not set.
    cash.breakIntervalMin = 0;
    store.updateCashConfig(cash);
    CashConfig expectedCash = defaultCashConfig();
    expectedCash.breakIntervalMin = 0;
    EXPECT_EQ(store.state().cashConfig, expectedCash);
    EXPECT_EQ(changes, 2);

    // A patch with no fields set changes nothing and therefore does not signal.
    store.updateConfig(TournamentConfigPatch{});
    EXPECT_EQ(changes, 2);
}

TEST_F(TournamentStoreTest, FinalisationKeepsAmountsAndTakesTheTimeFromTheClock) {
    const std::vector<FinalPayout> amounts{{1, 6000, Json::object()}, {2, 4000, Json::object()}};
    store.setFinalPayouts(amounts);
    EXPECT_FALSE(store.state().payoutFinalization.isFinalized);

    clock.set(1'700'000'123'456);
    store.finalizePrizes();
    EXPECT_TRUE(store.state().payoutFinalization.isFinalized);
    EXPECT_EQ(store.state().payoutFinalization.finalizedAt, 1'700'000'123'456);

    // Replacing the amounts neither lifts the finalisation nor moves its time.
    const std::vector<FinalPayout> corrected{{1, 6500, Json::object()}, {2, 3500, Json::object()}};
    // Moves the clock so that a finalisation time taken again while the amounts are replaced would
    // differ and be noticed.
    clock.advance(60'000);
    store.setFinalPayouts(corrected);
    EXPECT_TRUE(store.state().payoutFinalization.isFinalized);
    EXPECT_EQ(store.state().payoutFinalization.finalizedAt, 1'700'000'123'456);

    // Lifting the finalisation clears its flag and time together but keeps the corrected amounts.
    store.unfinalizePrizes();
    EXPECT_FALSE(store.state().payoutFinalization.isFinalized);
    EXPECT_FALSE(store.state().payoutFinalization.finalizedAt.has_value());
    EXPECT_EQ(store.state().payoutFinalization.finalPayouts, corrected);
    // One signal each for the two replacements of the amounts, the finalisation and its lifting.
    EXPECT_EQ(changes, 4);
}

// Replacing the state swaps levels and payouts in one step, so listeners get a single signal and
// do not see a half-restored state.
TEST_F(TournamentStoreTest, ReplaceStateInstallsARestoredState) {
    TournamentState restored = TournamentState::defaults();
    restored.levels = {blind("x", 10, 20)};
    restored.payoutStructure.places = 2;
    restored.payoutStructure.percentages = {65, 35};
    store.replaceState(restored);
    EXPECT_EQ(store.state(), restored);
    EXPECT_EQ(changes, 1);
}
