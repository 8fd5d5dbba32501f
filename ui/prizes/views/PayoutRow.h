#pragma once

#include <QFrame>
#include <QString>

#include "ui/core/AmountCheck.h"
#include "ui/prizes/PrizePool.h"

class FieldRefusal;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class TextLookup;

// One paid place of the payout card: "#" and the place, the percentage, the suggested amount and the final
// amount, an input while the payouts are open and plain money once they are finalised. The first place is
// marked in gold.
class PayoutRow final : public QFrame {
    Q_OBJECT

public:
    PayoutRow(const TextLookup& texts, QWidget* parent = nullptr);

    void showLine(const PayoutLine& line, const QString& currency);
    // Shows the input (open) or the fixed amount (finalised); the input's text is left as typed.
    void showFinal(double amount, bool finalized, const QString& currency);
    // Replaces the input's text with the amount, and lifts a refusal.
    void setInputAmount(double amount);
    // What became of the typed text: a refusal says why under the input; text that reads as no number at
    // all (and so counts as 0) marks the input.
    void showCheck(const TypedNumber& typed);
    // Once the operator has left the input: the amount the row took ("7.9" shows 7, a refused number the
    // amount kept). A refusal's line stays until the next edit.
    void showTaken(double amount);

    QLabel* placeLabel() const { return m_place; }
    QLabel* percentLabel() const { return m_percent; }
    QLabel* suggestedLabel() const { return m_suggested; }
    QLineEdit* input() const { return m_input; }
    QLabel* finalLabel() const { return m_final; }
    FieldRefusal* refusal() const { return m_refusal; }

Q_SIGNALS:
    void typed(const QString& text);
    // The operator has left the input.
    void left();

private:
    QLabel* m_place = nullptr;
    QLabel* m_percent = nullptr;
    QLabel* m_suggested = nullptr;
    QLineEdit* m_input = nullptr;
    QLabel* m_final = nullptr;
    FieldRefusal* m_refusal = nullptr;
};

// Lays out the four columns of the payout table in `row`, so that the heads and every row line up: each cell
// takes its share of the width whatever its content.
QHBoxLayout* layOutPayoutColumns(QWidget* row, QWidget* place, QWidget* percent, QWidget* suggested,
                                 QWidget* finalAmount);
