#pragma once

#include <QString>
#include <optional>

#include "ui/game/records/Payouts.h"
#include "ui/game/records/Player.h"
#include "ui/prizes/PrizePool.h"

class TextLookup;
struct TournamentState;

// What the operator is told about the final amounts against the pool they split.

// Before finalising: how far the final amounts miss the main pool, naming the difference ("Выплаты на 700₴
// больше фонда"); nothing when they add up to it exactly.
std::optional<QString> payoutMismatchText(double payoutsTotal, double mainPool, const QString& currency,
                                          const TextLookup& texts);

// After finalising: the main pool is no longer the one the fixed amounts were split from (a late entry, a
// rebuy, a changed setting). Payouts finalised without a recorded pool never count as changed.
bool poolChangedSinceFinalization(const PrizePoolSummary& summary, const PayoutFinalization& finalization);
bool poolChangedSinceFinalization(const TournamentState& tournament, const Players& players);
