/*
 * Adds up what a player owes, from the config as usableConfig() returns it. Typed purchases and
 * plain counts are reconciled, so a purchase present in both is charged once.
 */
#include "ui/game/TotalOwed.h"

#include <algorithm>

#include "ui/core/AmountCheck.h"
#include "ui/game/UsableConfig.h"

double computeTotalOwed(const Player& player, const TournamentConfig& stored) {
    const TournamentConfig config = usableConfig(stored);
    if (!config.rebuyTypes.empty() && !player.rebuyEntries.empty()) {
        double entryPrices = 0;
        int addonEntries = 0;
        for (const RebuyEntry& entry : player.rebuyEntries) {
            entryPrices += usableValue(entry.price, Quantity::Money);
            if (entry.isAddon()) {
                ++addonEntries;
            }
        }
        // With 3 rebuys counted, 2 of them typed at 25, a buy-in of 50 and a rebuy amount of 20,
        // the sum is 50 + 50 + 1 * 20 = 120.
        const int rebuyEntries = static_cast<int>(player.rebuyEntries.size()) - addonEntries;
        // Counts beyond the typed entries are plain purchases, e.g. taken before types existed.
        const int plainRebuys = std::max(0, player.rebuys - rebuyEntries);
        const int plainAddons = std::max(0, player.addons - addonEntries);
        return config.buyIn + entryPrices + plainRebuys * config.rebuyAmount +
               plainAddons * config.addonAmount;
    }
    return config.buyIn + player.rebuys * config.rebuyAmount + player.addons * config.addonAmount;
}
