/*
 * Checks the editable list of payouts by place: when it is refilled and when it keeps what was
 * typed. Each test first calls follow() with a pool and a finalisation state, because that fills
 * the rows; setTyped() then changes one row and the amounts are read back. The return value of
 * follow() tells whether the rows were filled anew. The first test keeps one object throughout, so
 * its later steps depend on the earlier ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/prizes/FinalAmounts.h"

namespace {

// A pool whose payouts are `percentages` of `mainPool`, as computePrizePool would give it.
PrizePoolSummary pool(double mainPool, std::vector<double> percentages = {50, 30, 20}) {
    // One entry at a buy-in equal to the wanted pool is enough, as the default config takes no fee
    // or bounties off: pool(1000) pays 500, 300 and 200.
    TournamentConfig config;
    config.buyIn = mainPool;
    Players one(1);
    return computePrizePool(config, one, {static_cast<int>(percentages.size()), percentages});
}

PayoutFinalization open() {
    return {};
}

PayoutFinalization finalized(std::vector<FinalPayout> payouts) {
    PayoutFinalization finalization;
    finalization.isFinalized = true;
    finalization.finalPayouts = std::move(payouts);
    return finalization;
}

TEST(FinalAmountsTest, StartOverFromTheSuggestionsWhenWhatTheyWereTypedAgainstMoves) {
    FinalAmounts amounts;
    EXPECT_TRUE(amounts.follow(pool(1000), open()));
    EXPECT_EQ(amounts.amounts(), (std::vector<double>{500, 300, 200})) << "opening shows the suggestions";

    amounts.setTyped(0, u"600");
    amounts.setTyped(2, u"100");
    EXPECT_FALSE(amounts.follow(pool(1000), open())) << "a change that leaves the main pool alone";
    EXPECT_EQ(amounts.amounts(), (std::vector<double>{600, 300, 100}));
    EXPECT_FALSE(amounts.follow(pool(1000, {60, 25, 15}), open())) << "new percentages, same count and pool";
    EXPECT_EQ(amounts.total(), 1000);

    // 50% of 1200 happens to equal the typed 600, so the last row is the telling one: 240 is 20%
    // of 1200, and the typed 100 is gone.
    EXPECT_TRUE(amounts.follow(pool(1200), open())) << "the main pool moved";
    EXPECT_EQ(amounts.amounts(), (std::vector<double>{600, 360, 240}));

    amounts.setTyped(1, u"400");
    EXPECT_TRUE(amounts.follow(pool(1200, {40, 25, 18, 10, 7}), open())) << "the place count changed";
    EXPECT_EQ(amounts.amounts(), (std::vector<double>{480, 300, 216, 120, 84}));

    // Finalised: the fixed amounts by place (a place without one shows 0); the suggestions no longer matter.
    const PayoutFinalization fixed = finalized({{2, 310, {}}, {1, 500, {}}, {3, 200, {}}, {4, 100, {}}});
    // The payouts are listed as 2, 1, 3, 4, so filling the rows by list position instead of by
    // place number would put 310 first.
    EXPECT_TRUE(amounts.follow(pool(1200, {40, 25, 18, 10, 7}), fixed));
    EXPECT_EQ(amounts.amounts(), (std::vector<double>{500, 310, 200, 100, 0}));
    EXPECT_FALSE(amounts.follow(pool(9000, {40, 25, 18, 10, 7}), fixed))
        << "a pool change does not touch them";
    EXPECT_EQ(amounts.total(), 1110);

    amounts.setTyped(0, u"1");
    // Pool and place count equal those of the previous call; leaving the finalised state is enough
    // to refill the rows, and it drops the typed 1 for 40% of 9000.
    EXPECT_TRUE(amounts.follow(pool(9000, {40, 25, 18, 10, 7}), open())) << "Edit: back to the suggestions";
    EXPECT_EQ(amounts.amounts(), (std::vector<double>{3600, 2250, 1620, 900, 630}));
}

TEST(FinalAmountsTest, TypedTextIsReadAsAWholeNumber) {
    const struct {
        const char16_t* typed;
        double stored;
        bool unreadable;  // marked in the input: it counts as 0 although something was typed
        bool refused;     // the row keeps its amount (300, the suggestion)
    } cases[] = {
        {u"750", 750, false, false},   {u"12abc", 12, false, false},         {u"7.9", 7, false, false},
        {u"-40", 300, false, true},    {u"", 0, false, false},               {u"abc", 0, true, false},
        {u"  25", 25, false, false},   {u" ", 0, false, false},              {u"1e6", 1, false, false},
        {u"1000000000001", 300, false, true},
    };
    // Each case needs a fresh object, so that a refused text is seen to leave the suggested 300
    // and not the result of the case before.
    for (const auto& c : cases) {
        FinalAmounts amounts;
        amounts.follow(pool(1000), open());
        const TypedNumber typed = amounts.setTyped(1, c.typed);
        EXPECT_EQ(amounts.amounts().at(1), c.stored) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(typed.isRefused(), c.refused) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(isUnreadableAmount(c.typed), c.unreadable) << QString::fromUtf16(c.typed).toStdString();
    }
    FinalAmounts amounts;
    amounts.follow(pool(1000), open());
    amounts.setTyped(7, u"5");
    EXPECT_EQ(amounts.amounts(), (std::vector<double>{500, 300, 200})) << "no such row";
}

TEST(FinalAmountsTest, BecomeFinalPayoutsNumberedByPlace) {
    FinalAmounts amounts;
    amounts.follow(pool(1000), open());
    amounts.setTyped(2, u"5");
    // Row index 2 becomes place 3, and the typed 5 goes out in place of the suggested 200.
    const std::vector<FinalPayout> payouts = amounts.toFinalPayouts();
    ASSERT_EQ(payouts.size(), 3u);
    EXPECT_EQ(payouts[0].place, 1);
    EXPECT_EQ(payouts[0].amount, 500);
    EXPECT_EQ(payouts[2].place, 3);
    EXPECT_EQ(payouts[2].amount, 5);
}

}  // namespace
