/*
 * Checks the arithmetic from entries, rebuys and add-ons to the amounts paid by place. Money flows
 * one way: gross pool, less the club fee, gives the net pool; less the bounties, it gives the main
 * pool, which the percentages divide. A guarantee is compared with the net pool and only produces
 * an overlay. Further tests cover typed purchases, the choice between computed and fixed prizes,
 * and the JSON form of the summary.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/prizes/PrizePool.h"

namespace {

// `count` players, each with `rebuys` plain rebuys and `addons` plain add-ons.
Players roster(int count, int rebuys = 0, int addons = 0) {
    Players players(static_cast<std::size_t>(count));
    for (Player& player : players) {
        player.rebuys = rebuys;
        player.addons = addons;
    }
    return players;
}

TournamentConfig terms(double buyIn, double clubPercent = 0, bool bounty = false, double bountyAmount = 0,
                       double guarantee = 0) {
    // Rebuys and add-ons cost 200 in every config made here, so the tests' gross pools can be
    // worked out from the buy-in and the counts alone.
    TournamentConfig config;
    config.buyIn = buyIn;
    config.rebuyAmount = 200;
    config.addonAmount = 200;
    config.clubPercent = clubPercent;
    config.bountyEnabled = bounty;
    config.bountyAmount = bountyAmount;
    config.guarantee = guarantee;
    return config;
}

std::vector<double> amounts(const PrizePoolSummary& summary) {
    std::vector<double> result;
    for (const PayoutLine& line : summary.payouts) {
        result.push_back(line.amount);
    }
    return result;
}

TEST(PrizePoolTest, PoolFiguresAndPayouts) {
    // 10 players with 4 rebuys and 2 add-ons between them.
    Players friday = roster(10);
    // Spread over single players, the purchases make a gross pool of 10 * 200 + 4 * 200 + 2 * 200
    // = 3200 in the first case.
    for (int i = 0; i < 4; ++i) {
        friday[static_cast<std::size_t>(i)].rebuys = 1;
    }
    friday[0].addons = friday[1].addons = 1;

    // The first case runs 3200 - 320 fee = 2880, less 10 * 50 bounties = 2380, of which 50% is
    // 1190; rebuys add no bounties. The overlay case compares 5000 with the net 4200, giving 800
    // and not the 1300 missing from the main pool. Places are rounded one by one: 1003 gives
    // 501.5, 300.9 and 200.6, so 502 + 301 + 201 = 1004, one more than the pool. Bounties of 300
    // against a net 250 stop the main pool at 0 instead of going negative.
    const struct {
        const char* name;
        TournamentConfig config;
        Players players;
        double gross, fee, net, bounty, main, overlay;
        std::vector<double> payouts;
    } cases[] = {
        {"club fee and bounties",
         terms(200, 10, true, 50),
         friday,
         3200,
         320,
         2880,
         500,
         2380,
         0,
         {1190, 714, 476}},
        {"a half rounds up, places do not absorb the difference",
         terms(1001),
         roster(1),
         1001,
         0,
         1001,
         0,
         1001,
         0,
         {501, 300, 200}},
        {"places may add up to more than the main pool",
         terms(1003),
         roster(1),
         1003,
         0,
         1003,
         0,
         1003,
         0,
         {502, 301, 201}},
        {"overlay against the net pool, payouts from the main pool",
         terms(420, 0, true, 50, 5000),
         roster(10),
         4200,
         0,
         4200,
         500,
         3700,
         800,
         {1850, 1110, 740}},
        {"bounties larger than the net pool leave nothing by place",
         terms(50, 0, true, 60),
         roster(5),
         250,
         0,
         250,
         300,
         0,
         0,
         {0, 0, 0}},
        {"the club fee rounds half up",
         terms(1005, 10),
         roster(1),
         1005,
         101,
         904,
         0,
         904,
         0,
         {452, 271, 181}},
        {"bounties off: nothing set aside, whatever the amount",
         terms(100, 0, false, 50),
         roster(3),
         300,
         0,
         300,
         0,
         300,
         0,
         {150, 90, 60}},
        {"a guarantee that is met",
         terms(200, 0, false, 0, 1000),
         roster(6),
         1200,
         0,
         1200,
         0,
         1200,
         0,
         {600, 360, 240}},
        {"nobody registered", terms(200, 10, true, 50, 3000), {}, 0, 0, 0, 0, 0, 3000, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The default structure has three places at 50, 30 and 20 percent, and its lines are kept
        // with amounts of 0 even when nobody is registered.
        const PrizePoolSummary summary = computePrizePool(c.config, c.players, defaultPayoutStructure());
        EXPECT_EQ(summary.totalEntries, static_cast<qint64>(c.players.size()));
        EXPECT_EQ(summary.grossPool, c.gross);
        EXPECT_EQ(summary.clubFee, c.fee);
        EXPECT_EQ(summary.netPool, c.net);
        EXPECT_EQ(summary.bountyPool, c.bounty);
        EXPECT_EQ(summary.mainPool, c.main);
        EXPECT_EQ(summary.guarantee, c.config.guarantee);
        EXPECT_EQ(summary.overlay, c.overlay);
        EXPECT_EQ(amounts(summary), c.payouts);
    }
}

TEST(PrizePoolTest, CountsEliminatedPlayersAndEveryRebuyAndAddon) {
    Players players = roster(3, 2, 1);
    players[1].isEliminated = true;
    // Elimination takes no money back out: 3 * 100 + 6 * 200 + 3 * 200 = 2100, and 35% of that is
    // the 735 expected for second place.
    const PrizePoolSummary summary = computePrizePool(terms(100), players, {2, {65, 35}});
    EXPECT_EQ(summary.totalEntries, 3);
    EXPECT_EQ(summary.totalRebuys, 6);
    EXPECT_EQ(summary.totalAddons, 3);
    EXPECT_EQ(summary.grossPool, 300 + 6 * 200 + 3 * 200);
    ASSERT_EQ(summary.payouts.size(), 2u);
    EXPECT_EQ(summary.payouts[1], (PayoutLine{2, 35, 735}));
}

TEST(PrizePoolTest, TypedPurchasesAtTheirPriceAndTheRestPricedPlainly) {
    RebuyType single;
    single.id = QStringLiteral("t1");
    single.price = 150;
    // Only the id and the price are set, so the "rebuy_" or "addon_" start of the id is all that
    // can tell the two kinds of entry apart.
    auto entry = [](const char* typeId, double price) {
        RebuyEntry e;
        e.rebuyTypeId = QString::fromLatin1(typeId);
        e.price = price;
        return e;
    };
    TournamentConfig config = terms(200);
    config.rebuyAmount = 100;
    config.addonAmount = 80;

    Players players = roster(2);
    // Anna: two typed rebuys, one typed add-on, and one rebuy counted before types existed.
    players[0].rebuys = 3;
    players[0].addons = 1;
    // Two of the three counted rebuys have an entry, so one is left at the plain 100: 150 + 300 +
    // 100 = 550. The single add-on is fully covered by its entry. The ids t2 and t3 are not among
    // the configured types, which shows that the price comes from the entry and not from the type
    // list.
    players[0].rebuyEntries = {entry("rebuy_t1", 150), entry("rebuy_t2", 300), entry("addon_t3", 250)};
    // Boris: one plain add-on.
    players[1].addons = 1;

    const struct {
        const char* name;
        std::vector<RebuyType> types;
        double rebuyPool, addonPool;
    } cases[] = {
        {"no types: every count at the plain price", {}, 3 * 100, 2 * 80},
        {"types: entries at their price, the counts beyond them plainly",
         {single},
         150 + 300 + 100,
         250 + 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entries stay the same in both cases; whether the type list is empty decides if they
        // are priced at all.
        config.rebuyTypes = c.types;
        const RebuyAddonPools pools = computeRebuyAddonPools(players, config);
        EXPECT_EQ(pools.rebuyPool, c.rebuyPool);
        EXPECT_EQ(pools.addonPool, c.addonPool);
    }

    // More typed entries than counted (a hand-edited roster) never takes money off.
    config.rebuyTypes = {single};
    // With a count of 0 and two entries the difference is -2. Taken at the plain price it would
    // lower 450 to 250, so the uncounted rest must stop at 0.
    players[0].rebuys = 0;
    EXPECT_EQ(computeRebuyAddonPools(players, config).rebuyPool, 450);
}

TEST(PrizePoolTest, ConsumersReadFixedAmountsOnlyWhileFinalised) {
    const PrizePoolSummary summary = computePrizePool(terms(1000), roster(1), defaultPayoutStructure());
    PayoutFinalization finalization;
    // The payouts are filled in before the flag is set, so the first check shows that their
    // presence alone does not replace the computed 500, 300, 200. Their order is mixed to make the
    // sorting by place visible.
    finalization.finalPayouts = {
        {3, 150, Json::object()}, {1, 600, Json::object()}, {2, 250, Json::object()}};
    EXPECT_EQ(prizesByPlace(summary, finalization), (std::vector<double>{500, 300, 200}));
    finalization.isFinalized = true;
    EXPECT_EQ(prizesByPlace(summary, finalization), (std::vector<double>{600, 250, 150}))
        << "in order of place";
}

TEST(PrizePoolTest, JsonHasTheFieldsInOrder) {
    // The figures are 2000 gross, 1800 after the fee and 1300 after ten bounties of 50. That gives
    // 845 and 455 by place, and an overlay of 5000 - 1800 = 3200.
    const Json json = computePrizePool(terms(200, 10, true, 50, 5000), roster(10), {2, {65, 35}}).toJson();
    std::vector<std::string> keys;
    // Walking the object itself tests the order of the keys, which a lookup by name would not
    // notice. A Json type that sorts its keys would fail here.
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"totalEntries", "totalRebuys", "totalAddons", "grossPool",
                                              "clubFee", "netPool", "bountyPool", "mainPool", "guarantee",
                                              "overlay", "payouts"}));
    EXPECT_EQ(json.at("payouts"), Json::parse(R"([{"place":1,"percent":65,"amount":845},
                                                  {"place":2,"percent":35,"amount":455}])"));
    EXPECT_EQ(json.at("overlay"), 3200);
}

}  // namespace
