#pragma once

#include <QStringView>
#include <optional>
#include <vector>

#include "ui/core/records/Payouts.h"
#include "ui/prizes/PrizePool.h"

// The final amounts the payout card edits, one per payout row. While the payouts are not finalised the list
// starts over from the suggested amounts whenever the main pool, the number of places or the finalisation
// changes, so the operator always types over suggestions that match the pool as it is (typed amounts are
// lost then). While finalised it shows the fixed amounts.
class FinalAmounts final {
public:
    // Brings the list up to date; true when it was replaced (inputs showing it must be rewritten).
    bool follow(const PrizePoolSummary& summary, const PayoutFinalization& finalization);

    // The row's input as typed: a base-10 integer, 0 when nothing can be parsed, a negative number kept. A
    // row outside the list changes nothing.
    void setTyped(std::size_t row, QStringView text);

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
};

// Typed text that reads as no number at all (and so counts as 0); the input is marked.
bool isUnreadableAmount(QStringView text);

// The fixed amount of each payout row while finalised; a row without one shows 0.
std::vector<double> fixedAmountsByRow(const PrizePoolSummary& summary,
                                      const PayoutFinalization& finalization);
