#pragma once

#include <QStringView>
#include <optional>
#include <vector>

#include "ui/core/AmountCheck.h"
#include "ui/game/records/Payouts.h"
#include "ui/prizes/PrizePool.h"

// The final amounts the payout card edits, one per payout row. While the payouts are not finalised the list
// starts over from the suggested amounts whenever the main pool, the number of places or the finalisation
// changes, so the operator always types over suggestions that match the pool as it is (typed amounts are
// lost then). While finalised it shows the fixed amounts.
class FinalAmounts final {
public:
    // Brings the list up to date; true when it was replaced (inputs showing it must be rewritten).
    bool follow(const PrizePoolSummary& summary, const PayoutFinalization& finalization);

    // The row's input as typed: a base-10 integer, 0 when nothing can be parsed. A number the check refuses
    // (negative, beyond the largest amount) puts back the amount the row held when the operator began typing
    // in it (the digits typed on the way were taken as they came); a row outside the list changes nothing.
    // Returns the check, which says why.
    TypedNumber setTyped(std::size_t row, QStringView text);
    // The operator has left the row's input: the next edit begins from the amount it holds now.
    void endTyping();

    const std::vector<double>& amounts() const { return m_amounts; }
    double total() const;
    // The list as the store keeps it: place = row + 1.
    std::vector<FinalPayout> toFinalPayouts() const;

private:
    struct Basis {
        double mainPool = 0;
        std::size_t places = 0;
        bool finalized = false;

        friend bool operator==(const Basis&, const Basis&) = default;
    };

    std::optional<Basis> m_basis;
    std::vector<double> m_amounts;
    // The amount of the row being typed in, as it was before the typing began.
    std::optional<std::pair<std::size_t, double>> m_before;
};

// Typed text that reads as no number at all (and so counts as 0); the input is marked.
bool isUnreadableAmount(QStringView text);

// The fixed amount of each payout row while finalised; a row without one shows 0. An amount an older state
// holds out of range (negative, say) is shown and used as held within it.
std::vector<double> fixedAmountsByRow(const PrizePoolSummary& summary,
                                      const PayoutFinalization& finalization);
