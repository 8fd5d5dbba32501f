/*
 * Checks how stacks and prizes become equities, first on bare numbers and then on the texts typed
 * into the dialog. Up to eight players the exact model is expected, and it is compared with a slow
 * recursive statement of the same model on random tables; nine players go through the
 * approximation. Equities are rounded down to 50, so part of the prizes can stay undistributed,
 * and the dialog tests follow that part as the club remainder. The remaining tests cover where a
 * stack text comes from and when the calculation is offered at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "ui/prizes/Icm.h"
#include "ui/prizes/IcmStacks.h"

namespace {
using Numbers = std::vector<double>;

// In the first case the 3000 stack wins with probability 0.75 and is second with 0.25, so it gets
// 0.75 * 700 + 0.25 * 300 = 600. Percentages are taken from the rounded equities over all the
// prizes: with eight live stacks among nine, 9000 / 8 = 1125 becomes 1100, and 1100 / 9000 gives
// 12.2, not 12.5.
TEST(IcmTest, EquitiesAndPercentages) {
    const struct {
        const char* name;
        Numbers stacks, prizes, equities, percentages;
    } cases[] = {
        {"two players, already multiples of 50", {3000, 1000}, {700, 300}, {600, 400}, {60, 40}},
        {"equal stacks round down to 50", {5000, 5000, 5000}, {500, 300, 200}, {300, 300, 300}, {30, 30, 30}},
        {"fewer players than places: the lower prizes go to nobody",
         {4000, 4000, 2000},
         {400, 300, 150, 100, 50},
         {300, 300, 200},
         {30, 30, 20}},
        {"players without chips take no place", {1000, 0, 0}, {500, 300, 200}, {500, 0, 0}, {50, 0, 0}},
        {"nine players: the approximation, an empty stack gets 0",
         {1000, 1000, 1000, 0, 1000, 1000, 1000, 1000, 1000},
         {5000, 3000, 1000},
         {1100, 1100, 1100, 0, 1100, 1100, 1100, 1100, 1100},
         {12.2, 12.2, 12.2, 0, 12.2, 12.2, 12.2, 12.2, 12.2}},
        {"nine equal stacks: T / 9 rounded down",
         Numbers(9, 2500),
         {5000, 3000, 1000},
         Numbers(9, 1000),
         Numbers(9, 11.1)},
        {"one player takes everything", {1200}, {700, 300}, {1000}, {100}},
        {"prizes adding up to 0: nothing to share, no division by zero",
         {3000, 1000},
         {0, 0},
         {0, 0},
         {0, 0}},
        {"nine players and prizes of 0", Numbers(9, 1000), {0, 0, 0}, Numbers(9, 0), Numbers(9, 0)},
        {"no prizes at all", {3000, 1000}, {}, {0, 0}, {0, 0}},
        {"a negative stack counts as none", {3000, -1000, 1000}, {700, 300}, {600, 0, 400}, {60, 0, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IcmResult result = computeIcm(c.stacks, c.prizes);
        EXPECT_EQ(result.equities, c.equities);
        EXPECT_EQ(result.percentages, c.percentages);
        double total = 0;
        for (double prize : c.prizes) {
            total += prize;
        }
        // The total includes prizes that nobody can reach: three players with five prizes still
        // give 1000, although only 850 of it can be won.
        EXPECT_EQ(result.totalPrize, total);
    }
}

TEST(IcmTest, NoStacksOrNoChipsGiveAnEmptyResult) {
    for (const Numbers& stacks : {Numbers{}, Numbers{0, 0, 0}, Numbers(12, 0)}) {
        // Without chips the whole result is empty, unlike the case without prizes above, which
        // keeps a zero for each player. The twelve stacks check the same for a table too large for
        // the exact model.
        EXPECT_EQ(computeIcm(stacks, {500, 300}), IcmResult{}) << stacks.size();
        EXPECT_EQ(approximateIcm(stacks, {500, 300}), IcmResult{}) << stacks.size();
    }
}

TEST(IcmTest, ExactModelSharesEveryPrizeWhenEnoughPlayersRemain) {
    // Before rounding, the equities of the exact model add up to the prizes the players can reach; rounding
    // leaves less than 50 each.
    const Numbers stacks{12000, 8500, 31000, 4200, 15000, 9900, 22000, 700};
    // The first eight prizes add up to 10000 and all nine to 10300, which is where the two totals
    // below come from.
    const Numbers prizes{3300, 2000, 1400, 1000, 800, 600, 500, 400, 300};
    const IcmResult result = computeIcm(stacks, prizes);
    ASSERT_EQ(result.equities.size(), 8u);
    double distributed = 0;
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        EXPECT_EQ(std::fmod(result.equities[i], 50), 0) << i;
        distributed += result.equities[i];
    }
    // Eight players reach eight places; the ninth prize goes to nobody.
    EXPECT_LE(distributed, 10000);
    // Each of the eight equities loses less than 50 to rounding, so more than 9600 must remain.
    EXPECT_GT(distributed, 10000 - 8 * 50);
    EXPECT_EQ(result.totalPrize, 10300);
    // A bigger stack is worth more, but less than its share of the chips.
    EXPECT_GT(result.equities[2], result.equities[6]);
    // The stacks add up to 103300, so a purely proportional share of the reachable 10000 would be
    // about 3001. Second and lower places flatten the curve, which keeps the leader below that.
    EXPECT_LT(result.equities[2], 31000.0 / 103300 * 10000);
    EXPECT_GE(result.equities[7], 300) << "the shortest stack still reaches the last prize often enough";
}

// The exact model as it is stated, one set of players per visit, for checking the fast one against.
void statedVisit(const Numbers& stacks, const Numbers& prizes, const std::vector<std::size_t>& group,
                 std::size_t place, double probability, Numbers& equities) {
    if (place >= prizes.size() || group.empty()) {
        return;
    }
    double chips = 0;
    for (std::size_t j : group) {
        chips += stacks[j];
    }
    // When only empty stacks are left, the division below would be 0 / 0. Stopping here also
    // leaves the remaining prizes to nobody: {1000, 0, 0} with prizes 500, 300, 200 gives 500, 0,
    // 0.
    if (chips == 0) {
        return;
    }
    for (std::size_t j : group) {
        // This is the probability of the whole path so far with j in this place: `probability`
        // covers the places already given out, and j's share of the chips still in the group
        // covers this one. A player's equity is the sum over all paths that reach it.
        const double takesPlace = probability * stacks[j] / chips;
        equities[j] += takesPlace * prizes[place];
        if (place + 1 < prizes.size() && group.size() > 1) {
            std::vector<std::size_t> others;
            std::copy_if(group.begin(), group.end(), std::back_inserter(others),
                         [j](std::size_t k) { return k != j; });
            // For stacks 3000 and 1000, the path where the big stack wins goes on with 0.75 and
            // the small one alone, which adds 0.75 * 300 = 225 to its 0.25 * 700 = 175, making
            // 400. The number of paths grows factorially with the players, so this is usable for
            // small tables only.
            statedVisit(stacks, prizes, others, place + 1, takesPlace, equities);
        }
    }
}

TEST(IcmTest, ExactModelGivesWhatItsStatementGives) {
    // The fixed seed and plain remainders, instead of library distributions, give the same tables
    // on every run and with every standard library, so a failing round number can be reproduced.
    std::mt19937 random(20261216);
    for (int round = 0; round < 300; ++round) {
        // Two to eight players keep every round within the exact model, while one to nine places
        // cover both fewer and more prizes than players.
        const std::size_t players = 2 + random() % 7;
        const std::size_t places = 1 + random() % 9;
        Numbers stacks;
        for (std::size_t i = 0; i < players; ++i) {
            stacks.push_back(random() % 5 == 0 ? 0.0 : 100.0 * (1 + random() % 500));
        }
        Numbers prizes;
        for (std::size_t i = 0; i < places; ++i) {
            // Prizes are 0 to 9950 in no particular order, so a fast model that relied on
            // descending prizes would fail here.
            prizes.push_back(50.0 * (random() % 200));
        }
        if (std::all_of(stacks.begin(), stacks.end(), [](double s) { return s == 0; })) {
            continue;  // no chips: an empty result, not a table of zeros
        }
        std::vector<std::size_t> everyone(players);
        std::iota(everyone.begin(), everyone.end(), 0);
        Numbers stated(players, 0.0);
        statedVisit(stacks, prizes, everyone, 0, 1.0, stated);
        // Both sides are rounded before the comparison, so tiny floating-point differences
        // normally vanish. An equity lying right on a multiple of 50 is the exception: a
        // difference there can move it by a whole 50.
        EXPECT_EQ(computeIcm(stacks, prizes).equities, floorTo50(stated)) << "round " << round;
    }
}

TEST(IcmTest, FloorTo50) {
    // Rounding goes towards minus infinity, not towards zero, so -1 becomes -50.
    EXPECT_EQ(floorTo50({0, 49.99, 50, 333.33, 1125, -1}), (Numbers{0, 0, 50, 300, 1100, -50}));
}

TEST(IcmStacksTest, WhatTheDialogShowsBelowThePlayers) {
    const struct {
        const char* name;
        std::vector<QString> texts;
        Numbers prizes;
        bool result;
        double totalChips, distributed, remainder;
    } cases[] = {
        {"equal stacks leave a club remainder",
         {"5000", "5000", "5000"},
         {500, 300, 200},
         true,
         15000,
         900,
         100},
        {"unparseable and refused stacks count as 0, in the model and in the total",
         {"3000", "abc", "-500", "1000"},
         {700, 300},
         true,
         4000,
         1000,
         0},
        {"a 20-digit stack is refused, not an overflow",
         {"12345678901234567890", "1000"},
         {600, 400},
         true,
         1000,
         600,
         400},
        {"all stacks 0: no result", {"0", "", "-5"}, {500, 300}, false, 0, 0, 0},
        {"no prizes: no result", {"1000", "2000"}, {}, false, 3000, 0, 0},
        {"prizes of 0: a result of zeros and no remainder", {"1000", "2000"}, {0, 0, 0}, true, 3000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The remainder is the prizes less the rounded equities: three equal stacks get 300 each
        // of 1000, which leaves 100. Chips are added up even when there is no result, as the case
        // without prizes shows with 3000.
        const IcmOutcome outcome = computeIcmOutcome(c.texts, c.prizes);
        EXPECT_EQ(outcome.result.has_value(), c.result);
        EXPECT_EQ(outcome.totalChips, c.totalChips);
        EXPECT_EQ(outcome.distributed, c.distributed);
        EXPECT_EQ(outcome.clubRemainder, c.remainder);
    }
    // A refused stack keeps its position with 0 chips instead of being dropped; otherwise the
    // equities would shift against the players' lines.
    const IcmOutcome huge = computeIcmOutcome({"99999999999999999999", "1000"}, {600, 400});
    ASSERT_TRUE(huge.result);
    EXPECT_EQ(huge.result->equities, (Numbers{0, 600})) << "the huge stack has no chips in the model";
}

TEST(IcmStacksTest, ReadingATypedStack) {
    const struct {
        const char16_t* text;
        std::optional<double> value;
        bool refused;     // the field says why and the line keeps its last stack
        bool unreadable;  // typed, yet no number: counts as 0, marked
        const char16_t* shownOnLeaving;
    } cases[] = {
        {u"15000", 15000, false, false, u"15000"},
        {u"15000 chips", 15000, false, false, u"15000"},
        {u"1e6", 1, false, false, u"1"},
        {u" -200", std::nullopt, true, false, u""},
        {u"", std::nullopt, false, false, u""},
        {u"x1", std::nullopt, false, true, u"0"},
        {u"1000000000000", 1e12, false, false, u"1000000000000"},
        {u"1000000000001", std::nullopt, true, false, u""},
        {u"12345678901234567890", std::nullopt, true, false, u""},
    };
    for (const auto& c : cases) {
        const std::string text = QString::fromUtf16(c.text).toStdString();
        const TypedNumber typed = checkStackText(c.text);
        EXPECT_EQ(typed.value, c.value) << text;
        EXPECT_EQ(typed.isRefused(), c.refused) << text;
        EXPECT_EQ(isUnreadableStackText(c.text), c.unreadable) << text;
        // For a refused text the last column is only a filler, because the field does not take the
        // text over.
        if (!c.refused) {
            EXPECT_EQ(takenStackText(c.text), QString::fromUtf16(c.shownOnLeaving)) << text;
        }
    }
}

TEST(IcmStacksTest, DefaultStackCountsRebuysAndBonusButNotAddons) {
    TournamentConfig config;
    config.startingChips = 15000;
    Player player;
    player.rebuys = 2;
    player.addons = 1;
    player.bonusChips = 5000;
    // The expected text is 15000 * (1 + 2 rebuys) + 5000 bonus = 50000. Neither the add-on nor the
    // 40000 in this typed entry shows up in it.
    player.rebuyEntries = {RebuyEntry{QStringLiteral("rebuy_big"), 300, 40000, Json::object()}};
    EXPECT_EQ(defaultStackText(player, config), QStringLiteral("50000"));
}

TEST(IcmStacksTest, TheMemoryKeepsWhatWasTypedUnlessItWasLeftEmpty) {
    TournamentConfig config;
    config.startingChips = 10000;
    Player anna;
    anna.id = QStringLiteral("a");
    Player boris;
    boris.id = QStringLiteral("b");
    IcmStackMemory memory;
    memory.remember(anna.id, QStringLiteral("42000"));
    memory.remember(boris.id, QString());
    EXPECT_EQ(memory.textFor(anna, config), QStringLiteral("42000"));
    EXPECT_EQ(memory.textFor(boris, config), QStringLiteral("10000"));
    // The roster changes after the empty text was remembered, so the default has to be worked out
    // when it is read: 10000 for the start and 10000 for the rebuy.
    boris.rebuys = 1;
    EXPECT_EQ(memory.textFor(boris, config), QStringLiteral("20000")) << "the default follows the roster";
}

TEST(IcmStacksTest, OfferedWhileTwoPlayersAreInAGameUnderWay) {
    // Each state below differs from the fresh one in a single field, which shows that any one of
    // the three is enough to count as started.
    TimerState fresh;
    TimerState running = fresh;
    running.tournamentStartedAt = 1'000;
    TimerState pausedAfterPlay = fresh;
    pausedAfterPlay.totalElapsedBeforePause = 60'000;
    TimerState ticked = fresh;
    ticked.totalElapsedMs = 1;

    auto players = [](int in, int out) {
        Players list(static_cast<std::size_t>(in + out));
        // Eliminated players come first in the list, so the players still in must be counted by
        // their flag and not by position.
        for (int i = 0; i < out; ++i) {
            list[static_cast<std::size_t>(i)].isEliminated = true;
        }
        return list;
    };
    const struct {
        const char* name;
        Players roster;
        TimerState timer;
        bool offered;
    } cases[] = {
        {"two in, started", players(2, 0), running, true},
        {"two in after a pause", players(2, 3), pausedAfterPlay, true},
        {"elapsed time alone", players(3, 0), ticked, true},
        {"never started", players(5, 0), fresh, false},
        {"one left", players(1, 4), running, false},
        {"nobody registered", players(0, 0), running, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isIcmOffered(c.roster, c.timer), c.offered) << c.name;
    }
}

}  // namespace
