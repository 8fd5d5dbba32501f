#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <vector>

#include "ui/core/AppContext.h"
#include "ui/prizes/FinalAmounts.h"
#include "ui/prizes/PrizePool.h"
#include "ui/prizes/views/PayoutMismatchConfirm.h"

class Button;
class QComboBox;
class QLabel;
class QVBoxLayout;
class PayoutRow;
struct TournamentState;

// The payout structure: the place-count selector, one row per paid place with its suggested and final
// amount, the main pool against the sum of the final amounts, and Finalize / Edit. Finalising freezes the
// final amounts and the selector; everything else keeps following the pool. Amounts that do not add up to
// the main pool are finalised only after the operator confirms the difference.
class PayoutCard final : public QFrame {
    Q_OBJECT

public:
    explicit PayoutCard(const AppContext& context, QWidget* parent = nullptr);

    void showPayouts(const PrizePoolSummary& summary, const TournamentState& tournament);

    QComboBox* placeSelector() const { return m_selector; }
    QLabel* finalizedPill() const { return m_finalizedPill; }
    Button* actionButton() const { return m_action; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    PayoutRow* row(int index) const { return m_rows.at(static_cast<std::size_t>(index)); }
    QLabel* poolLabel() const { return m_poolLabel; }
    QLabel* totalLabel() const { return m_totalLabel; }
    QLabel* remainderLabel() const { return m_remainderLabel; }
    const FinalAmounts& finalAmounts() const { return m_amounts; }
    // The question before finalising amounts that miss the main pool, while it is open; else null.
    PayoutMismatchConfirm* mismatchConfirm() const { return m_mismatchConfirm; }

private:
    QWidget* buildHeads();
    void showSelector(std::size_t places, bool finalized);
    void ensureRows(std::size_t count);
    void showFooter();
    void choosePlaces(int index);
    void finalizeOrEdit();
    void finalize();

    const AppContext& m_context;
    FinalAmounts m_amounts;
    double m_mainPool = 0;
    QString m_currency;
    bool m_finalized = false;

    QComboBox* m_selector = nullptr;
    QLabel* m_finalizedPill = nullptr;
    QVBoxLayout* m_rowsColumn = nullptr;
    std::vector<PayoutRow*> m_rows;
    QLabel* m_poolLabel = nullptr;
    QLabel* m_totalLabel = nullptr;
    QLabel* m_remainderLabel = nullptr;
    Button* m_action = nullptr;
    QPointer<PayoutMismatchConfirm> m_mismatchConfirm;
};
