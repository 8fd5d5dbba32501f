#pragma once

#include <QtGlobal>
#include <vector>

#include "src/base/Json.h"
#include "ui/game/records/Payouts.h"
#include "ui/game/records/Player.h"
#include "ui/game/records/TournamentConfig.h"

// The money of the running tournament, worked out from the roster and the settings. Every amount is in whole
// units of the tournament's currency; computed amounts are rounded to the nearest unit, halves up.

struct RebuyAddonPools {
    double rebuyPool = 0;
    double addonPool = 0;
};

// Typed purchases count at their own price while rebuy types are configured; counts beyond the typed entries
// (taken before types existed) are priced plainly.
RebuyAddonPools computeRebuyAddonPools(const Players& players, const TournamentConfig& config);

// The suggested prize of one paid place.
struct PayoutLine {
    int place = 1;
    double percent = 0;
    double amount = 0;

    friend bool operator==(const PayoutLine&, const PayoutLine&) = default;
};

struct PrizePoolSummary {
    qint64 totalEntries = 0;  // everyone on the roster, eliminated players included
    qint64 totalRebuys = 0;
    qint64 totalAddons = 0;
    double grossPool = 0;   // buy-ins, rebuys and add-ons
    double clubFee = 0;     // the club's share of the gross pool
    double netPool = 0;     // gross pool less the club fee
    double bountyPool = 0;  // one bounty per entry while bounties are on
    double mainPool = 0;    // what is paid out by place; never below 0
    double guarantee = 0;
    double overlay = 0;  // how far the net pool falls short of the guarantee; only reported
    std::vector<PayoutLine> payouts;

    // The fields in the order above.
    Json toJson() const;

    friend bool operator==(const PrizePoolSummary&, const PrizePoolSummary&) = default;
};

PrizePoolSummary computePrizePool(const TournamentConfig& config, const Players& players,
                                  const PayoutStructure& payoutStructure);

// The prize of every paid place, first place first, as the consumers of the payouts read them: the fixed
// amounts while the payouts are finalised, the suggested ones otherwise.
std::vector<double> prizesByPlace(const PrizePoolSummary& summary, const PayoutFinalization& finalization);
