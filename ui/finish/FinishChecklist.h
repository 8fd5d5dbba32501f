#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "src/base/Json.h"
#include "ui/finish/FinishPlaces.h"
#include "ui/game/records/Payouts.h"
#include "ui/game/records/Player.h"
#include "ui/game/records/TournamentConfig.h"

// What to look at before an evening goes into the records. Every line is a warning, never a refusal: the
// operator reads them and finishes all the same. The finish dialog and the command line show the same lines.

enum class FinishWarningKind {
    MoneyOwed,            // players who have not paid all they owe; each with the amount still due
    BountiesUnawarded,    // bounties of the pool that nobody has collected yet
    PayoutsNotFinalized,  // the recorded payouts will be the suggested ones
    PayoutRemainder,      // the recorded payouts do not add up to the main pool
    PlayersWithoutPlace,  // players who would be recorded without a finishing place
};

// "moneyOwed", "bountiesUnawarded", "payoutsNotFinalized", "payoutRemainder", "playersWithoutPlace".
QString finishWarningKindText(FinishWarningKind kind);

struct FinishWarningPlayer {
    QString id;
    QString name;
    double amount = 0;  // what this player still owes, or (the winner) the bounties that would go to them

    friend bool operator==(const FinishWarningPlayer&, const FinishWarningPlayer&) = default;
};

struct FinishWarning {
    FinishWarningKind kind = FinishWarningKind::MoneyOwed;
    // Owed: the total still due; bounties: the money of the uncollected ones; remainder: the main pool less
    // the recorded payouts (positive: money left over, negative: more paid out than there is).
    double amount = 0;
    int bounties = 0;  // uncollected bounties
    // Owed and without a place: those players, in roster order; bounties: the winner, once known.
    std::vector<FinishWarningPlayer> players;

    Json toJson() const;

    friend bool operator==(const FinishWarning&, const FinishWarning&) = default;
};

// The warnings for finishing now with the places of `assignment`, in the order of the kinds above; empty
// when all is in order.
std::vector<FinishWarning> finishChecklist(const TournamentConfig& config, const Players& players,
                                           const PayoutStructure& payoutStructure,
                                           const PayoutFinalization& finalization,
                                           const PlaceAssignment& assignment);

// The winner as finishing now would record them: the entry given place 1 in `assignment`, or an eliminated
// entry holding place 1; none while first place is not decided.
std::optional<QString> finishingWinner(const Players& players, const PlaceAssignment& assignment);

Json finishChecklistToJson(const std::vector<FinishWarning>& warnings);
