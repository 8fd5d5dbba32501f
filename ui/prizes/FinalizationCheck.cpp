/*
 * Compares payouts with the main pool, before finalising through the sum of the amounts and
 * afterwards through the pool recorded at the time.
 */
#include "ui/prizes/FinalizationCheck.h"

#include <cmath>

#include "ui/core/Format.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"

std::optional<QString> payoutMismatchText(double payoutsTotal, double mainPool, const QString& currency,
                                          const TextLookup& texts) {
    const double difference = payoutsTotal - mainPool;
    // The comparison is exact, with no tolerance. Payouts of 10700 against a pool of 10000 give
    // +700 and the "exceed" text; 9300 gives the "short" text with the same 700, as the sign only
    // picks the wording.
    if (difference == 0) {
        return std::nullopt;
    }
    const QString amount = formatMoney(std::abs(difference), currency);
    return texts.text(difference > 0 ? u"prizes.payoutsExceedPool" : u"prizes.payoutsShortOfPool")
        .arg(amount);
}

bool poolChangedSinceFinalization(const PrizePoolSummary& summary, const PayoutFinalization& finalization) {
    // The recorded pool is tested for presence before it is read; without one the answer is false.
    return finalization.isFinalized && finalization.finalizedMainPool &&
           *finalization.finalizedMainPool != summary.mainPool;
}

bool poolChangedSinceFinalization(const TournamentState& tournament, const Players& players) {
    if (!tournament.payoutFinalization.isFinalized) {
        return false;  // nothing to compare, and the pool need not be worked out
    }
    return poolChangedSinceFinalization(
        computePrizePool(tournament.config, players, tournament.payoutStructure),
        tournament.payoutFinalization);
}
