/*
 * Works out a tournament's money from its settings and players. computePrizePool first brings the
 * stored settings into range, then goes from the gross pool through the club fee and the bounties
 * to the main pool, which it splits by percentage. Rebuys and add-ons are priced separately by
 * computeRebuyAddonPools. prizesByPlace then gives the prizes in order of place, from the fixed
 * payouts once finalised and from the suggested ones before that.
 */
#include "ui/prizes/PrizePool.h"

#include <algorithm>

#include "src/base/Rounding.h"
#include "ui/core/AmountCheck.h"
#include "ui/game/UsableConfig.h"

// Players carry both plain counters and, optionally, entries with their own price. The counters
// say how many rebuys and add-ons there were; the entries say what some of them cost.
RebuyAddonPools computeRebuyAddonPools(const Players& players, const TournamentConfig& stored) {
    const TournamentConfig config = usableConfig(stored);
    qint64 rebuys = 0;
    qint64 addons = 0;
    for (const Player& player : players) {
        rebuys += player.rebuys;
        addons += player.addons;
    }
    RebuyAddonPools pools;
    // Without configured types the flat amounts price every rebuy and add-on, and any entries the
    // players still hold are ignored.
    if (config.rebuyTypes.empty()) {
        pools.rebuyPool = static_cast<double>(rebuys) * config.rebuyAmount;
        pools.addonPool = static_cast<double>(addons) * config.addonAmount;
        return pools;
    }
    qint64 typedRebuys = 0;
    qint64 typedAddons = 0;
    for (const Player& player : players) {
        for (const RebuyEntry& entry : player.rebuyEntries) {
            const double price = usableValue(entry.price, Quantity::Money);
            if (entry.isAddon()) {
                pools.addonPool += price;
                ++typedAddons;
            } else {
                pools.rebuyPool += price;
                ++typedRebuys;
            }
        }
    }
    // Rebuys without an entry are charged at the flat amount. With 5 counted, three entries of
    // 300, 300 and 1000, and a flat amount of 500, the pool is 1600 + 2 * 500 = 2600. The floor at
    // 0 keeps surplus entries from subtracting money. Counts are compared across all players
    // together, not player by player.
    pools.rebuyPool += static_cast<double>(std::max<qint64>(0, rebuys - typedRebuys)) * config.rebuyAmount;
    pools.addonPool += static_cast<double>(std::max<qint64>(0, addons - typedAddons)) * config.addonAmount;
    return pools;
}

PrizePoolSummary computePrizePool(const TournamentConfig& stored, const Players& players,
                                  const PayoutStructure& payoutStructure) {
    // Older kept states may hold a negative buy-in or a 150 % share: the pool works with them in range.
    const TournamentConfig config = usableConfig(stored);
    PrizePoolSummary summary;
    summary.totalEntries = static_cast<qint64>(players.size());
    for (const Player& player : players) {
        summary.totalRebuys += player.rebuys;
        summary.totalAddons += player.addons;
    }
    const RebuyAddonPools pools = computeRebuyAddonPools(players, config);
    const double entries = static_cast<double>(summary.totalEntries);
    summary.grossPool = entries * config.buyIn + pools.rebuyPool + pools.addonPool;
    // Ten entries at 1000 plus 3000 in rebuys make 13000 gross; a 10 % fee takes 1300 and leaves
    // 11700 net. The fee is rounded before it is subtracted, so the net pool absorbs the rounding.
    summary.clubFee = roundHalfUp(summary.grossPool * config.clubPercent / 100);
    summary.netPool = summary.grossPool - summary.clubFee;
    summary.bountyPool = config.bountyEnabled ? entries * config.bountyAmount : 0;
    // Bounties are charged per entry, not per rebuy. At 200 each, ten of them take 2000 of the
    // 11700 and leave 9700; bounties larger than the net pool leave 0 and not a negative pool.
    summary.mainPool = std::max(0.0, summary.netPool - summary.bountyPool);
    summary.guarantee = config.guarantee;
    // Measured before bounties: the guarantee promises a pot, not what is left of it for the places.
    summary.overlay = std::max(0.0, summary.guarantee - summary.netPool);
    const std::vector<double>& percentages = payoutStructure.percentages;
    summary.payouts.reserve(percentages.size());
    for (std::size_t i = 0; i < percentages.size(); ++i) {
        // Each place is rounded on its own; no place takes up the difference.
        summary.payouts.push_back(
            {static_cast<int>(i + 1), percentages[i], roundHalfUp(summary.mainPool * percentages[i] / 100)});
    }
    return summary;
}

Json PrizePoolSummary::toJson() const {
    // Started as an array so that no payouts are written as an empty list; a default Json would be
    // null.
    Json payoutList = Json::array();
    for (const PayoutLine& line : payouts) {
        payoutList.push_back(Json{{"place", line.place}, {"percent", line.percent}, {"amount", line.amount}});
    }
    return Json{
        {"totalEntries", totalEntries},
        {"totalRebuys", totalRebuys},
        {"totalAddons", totalAddons},
        {"grossPool", grossPool},
        {"clubFee", clubFee},
        {"netPool", netPool},
        {"bountyPool", bountyPool},
        {"mainPool", mainPool},
        {"guarantee", guarantee},
        {"overlay", overlay},
        {"payouts", std::move(payoutList)},
    };
}

std::vector<double> prizesByPlace(const PrizePoolSummary& summary, const PayoutFinalization& finalization) {
    std::vector<double> prizes;
    if (finalization.isFinalized) {
        std::vector<FinalPayout> fixed = finalization.finalPayouts;
        // Sorts a copy, so the stored payouts keep their order. The returned list carries no place
        // numbers, only positions, so the order has to be right here; entries with the same place
        // stay in their stored order.
        std::stable_sort(fixed.begin(), fixed.end(),
                         [](const FinalPayout& a, const FinalPayout& b) { return a.place < b.place; });
        for (const FinalPayout& payout : fixed) {
            prizes.push_back(usableValue(payout.amount, Quantity::Money));
        }
        return prizes;
    }
    for (const PayoutLine& line : summary.payouts) {
        prizes.push_back(line.amount);
    }
    return prizes;
}
