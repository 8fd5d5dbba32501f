/*
 * Works out a player's bill: the buy-in, the typed purchases at the prices recorded on them, and
 * the other counted purchases at the tournament's plain prices.
 */
#include "ui/players/TotalOwed.h"

#include <algorithm>

double computeTotalOwed(const Player& player, const TournamentConfig& config) {
    if (!config.rebuyTypes.empty() && !player.rebuyEntries.empty()) {
        double entryPrices = 0;
        int addonEntries = 0;
        for (const RebuyEntry& entry : player.rebuyEntries) {
            entryPrices += entry.price;
            if (entry.isAddon()) {
                ++addonEntries;
            }
        }
        // With 3 rebuys counted and typed entries for 1 rebuy and 1 add-on, 2 rebuys are charged
        // at the plain price. Below, a count smaller than its entries gives 0, not a deduction.
        const int rebuyEntries = static_cast<int>(player.rebuyEntries.size()) - addonEntries;
        // Counts beyond the typed entries are plain purchases, e.g. taken before types existed.
        const int plainRebuys = std::max(0, player.rebuys - rebuyEntries);
        const int plainAddons = std::max(0, player.addons - addonEntries);
        return config.buyIn + entryPrices + plainRebuys * config.rebuyAmount +
               plainAddons * config.addonAmount;
    }
    return config.buyIn + player.rebuys * config.rebuyAmount + player.addons * config.addonAmount;
}
