/*
 * Keeps the editable list of final amounts in step with the prize pool and the finalisation.
 * follow decides whether the list is refilled, setTyped changes one row on each edit, and
 * endTyping closes that edit. The three share m_before, which remembers what a row held before
 * typing, so a refused number can be undone.
 */
#include "ui/prizes/FinalAmounts.h"

#include <algorithm>
#include <numeric>

#include "src/base/NumberInput.h"

bool FinalAmounts::follow(const PrizePoolSummary& summary, const PayoutFinalization& finalization) {
    const Basis basis{summary.mainPool, summary.payouts.size(), finalization.isFinalized};
    // An empty m_basis equals no basis, so the first call always fills the list.
    if (!finalization.isFinalized && m_basis == basis) {
        return false;  // typed amounts stay while nothing they were typed against has moved
    }
    std::vector<double> next;
    if (finalization.isFinalized) {
        next = fixedAmountsByRow(summary, finalization);
    } else {
        for (const PayoutLine& line : summary.payouts) {
            next.push_back(line.amount);
        }
    }
    // Open: the basis moved, so the list starts over. Finalised: only a change of the fixed amounts counts.
    const bool replaced = !finalization.isFinalized || next != m_amounts;
    m_basis = basis;
    m_amounts = std::move(next);
    // The remembered amount belongs to the old list; kept, it could be put back into the new one
    // by a refused number.
    m_before.reset();
    return replaced;
}

TypedNumber FinalAmounts::setTyped(std::size_t row, QStringView text) {
    const TypedNumber typed = checkTypedNumber(text, Quantity::Money);
    if (row >= m_amounts.size()) {
        return typed;
    }
    // Taken only on the first edit of a row. If it held 500 and the operator types 7, then 70,
    // then something refused, the row returns to 500 and not to 70.
    if (!m_before || m_before->first != row) {
        m_before = std::pair{row, m_amounts[row]};
    }
    m_amounts[row] = typed.isRefused() ? m_before->second : typed.valueOrZero();
    return typed;
}

void FinalAmounts::endTyping() {
    m_before.reset();
}

double FinalAmounts::total() const {
    return std::accumulate(m_amounts.begin(), m_amounts.end(), 0.0);
}

std::vector<FinalPayout> FinalAmounts::toFinalPayouts() const {
    std::vector<FinalPayout> payouts;
    payouts.reserve(m_amounts.size());
    for (std::size_t row = 0; row < m_amounts.size(); ++row) {
        FinalPayout payout;
        payout.place = static_cast<int>(row + 1);
        payout.amount = m_amounts[row];
        payouts.push_back(payout);
    }
    return payouts;
}

bool isUnreadableAmount(QStringView text) {
    return !text.trimmed().isEmpty() && !tryParseWholeNumber(text);
}

std::vector<double> fixedAmountsByRow(const PrizePoolSummary& summary,
                                      const PayoutFinalization& finalization) {
    std::vector<double> amounts;
    amounts.reserve(summary.payouts.size());
    for (const PayoutLine& line : summary.payouts) {
        // Matched by place, not by position, so the stored order does not matter; if a place
        // occurs twice, the first entry counts.
        const auto fixed =
            std::find_if(finalization.finalPayouts.begin(), finalization.finalPayouts.end(),
                         [&](const FinalPayout& payout) { return payout.place == line.place; });
        amounts.push_back(
            fixed == finalization.finalPayouts.end() ? 0.0 : usableValue(fixed->amount, Quantity::Money));
    }
    return amounts;
}
