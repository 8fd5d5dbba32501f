#pragma once

#include <QFrame>
#include <QString>

#include "ui/prizes/PrizePool.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;

// One paid place of the payout card: "#" and the place, the percentage, the suggested amount and the final
// amount, an input while the payouts are open and plain money once they are finalised. The first place is
// marked in gold.
class PayoutRow final : public QFrame {
    Q_OBJECT

public:
    explicit PayoutRow(QWidget* parent = nullptr);

    void showLine(const PayoutLine& line, const QString& currency);
    // Shows the input (open) or the fixed amount (finalised); the input's text is left as typed.
    void showFinal(double amount, bool finalized, const QString& currency);
    // Replaces the input's text with the amount.
    void setInputAmount(double amount);

    QLabel* placeLabel() const { return m_place; }
    QLabel* percentLabel() const { return m_percent; }
    QLabel* suggestedLabel() const { return m_suggested; }
    QLineEdit* input() const { return m_input; }
    QLabel* finalLabel() const { return m_final; }

Q_SIGNALS:
    void typed(const QString& text);

private:
    QLabel* m_place = nullptr;
    QLabel* m_percent = nullptr;
    QLabel* m_suggested = nullptr;
    QLineEdit* m_input = nullptr;
    QLabel* m_final = nullptr;
};

// Lays out the four columns of the payout table in `row`, so that the heads and every row line up: each cell
// takes its share of the width whatever its content.
QHBoxLayout* layOutPayoutColumns(QWidget* row, QWidget* place, QWidget* percent, QWidget* suggested,
                                 QWidget* finalAmount);
