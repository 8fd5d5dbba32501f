/*
 * Returns a copy of a tournament config whose money, chip, percentage and count fields have gone
 * through usableValue under the matching Quantity, while the config passed in is left alone.
 */
#include "ui/game/UsableConfig.h"

#include "ui/core/AmountCheck.h"

TournamentConfig usableConfig(const TournamentConfig& config) {
    TournamentConfig usable = config;
    for (double* money :
         {&usable.buyIn, &usable.rebuyAmount, &usable.addonAmount, &usable.bountyAmount, &usable.guarantee}) {
        *money = usableValue(*money, Quantity::Money);
    }
    usable.startingChips = usableValue(usable.startingChips, Quantity::Chips);
    usable.clubPercent = usableValue(usable.clubPercent, Quantity::Percentage);
    usable.lateRegistrationLevels =
        static_cast<int>(usableValue(usable.lateRegistrationLevels, Quantity::Count));
    // Taken by reference: a loop variable by value would receive the held numbers and leave the
    // list in usable as it was.
    for (RebuyType& type : usable.rebuyTypes) {
        type.price = usableValue(type.price, Quantity::Money);
        type.chips = usableValue(type.chips, Quantity::Chips);
    }
    return usable;
}
