/*
 * Builds one row of the payout table and turns edits of its input into signals. Typing emits
 * typed() and finishing the edit emits left(); the row parses nothing and stores no amount, so its
 * owner answers through showCheck(), showTaken() and showFinal(). The same column helper serves
 * the rows and whatever else must line up with them.
 */
#include "ui/prizes/views/PayoutRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/core/Format.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/core/views/Theme.h"
#include "ui/prizes/FinalAmounts.h"
#include "ui/prizes/views/FigureLabel.h"

PayoutRow::PayoutRow(const TextLookup& texts, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("payoutRow"));
    m_place = figureLabel(this, QStringLiteral("payoutPlace"));
    m_percent = figureLabel(this, QStringLiteral("payoutPercent"));
    m_suggested = figureLabel(this, QStringLiteral("payoutSuggested"));
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("payoutFinalInput"));
    setStyleProperty(m_input, "mono", true);
    m_input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_final = figureLabel(this, QStringLiteral("payoutFinal"));

    m_refusal = new FieldRefusal(m_input, texts, this);

    // The input or the fixed amount (never both), and under the input why it refused a number.
    auto* finalCell = new QWidget(this);
    auto* finalLayout = new QVBoxLayout(finalCell);
    finalLayout->setContentsMargins(0, 0, 0, 0);
    finalLayout->setSpacing(4);
    finalLayout->addWidget(m_input);
    finalLayout->addWidget(m_final);
    finalLayout->addWidget(m_refusal);
    QHBoxLayout* columns = layOutPayoutColumns(this, m_place, m_percent, m_suggested, finalCell);
    // Same left and right margins as the helper sets, so the columns still line up; the row adds 6
    // above and below.
    columns->setContentsMargins(14, 6, 10, 6);

    // textEdited follows the operator's typing but not setText(), so amounts written by the row
    // itself do not come back as typed().
    connect(m_input, &QLineEdit::textEdited, this, &PayoutRow::typed);
    connect(m_input, &QLineEdit::editingFinished, this, &PayoutRow::left);
}

void PayoutRow::showLine(const PayoutLine& line, const QString& currency) {
    m_place->setText(QLatin1Char('#') + QString::number(line.place));
    m_percent->setText(formatPlainNumber(line.percent) + QLatin1Char('%'));
    m_suggested->setText(formatMoney(line.amount, currency));
    setStyleProperty(this, "firstPlace", line.place == 1);
}

void PayoutRow::showFinal(double amount, bool finalized, const QString& currency) {
    m_final->setText(formatMoney(amount, currency));
    m_final->setVisible(finalized);
    m_input->setVisible(!finalized);
}

void PayoutRow::setInputAmount(double amount) {
    m_input->setText(formatPlainNumber(amount));
    m_refusal->clear();
}

void PayoutRow::showTaken(double amount) {
    const QString taken = formatPlainNumber(amount);
    // An equal text is left alone, because setText() would also reset the cursor and the undo
    // history.
    if (m_input->text() != taken) {
        m_input->setText(taken);
    }
    if (!m_refusal->isRefusing()) {
        setStyleProperty(m_input, "invalid", false);
    }
}

void PayoutRow::showCheck(const TypedNumber& typed) {
    // The mark is decided here when the refusal line returns true; otherwise it is left as it is.
    if (m_refusal->showCheck(typed)) {
        setStyleProperty(m_input, "invalid", isUnreadableAmount(m_input->text()));
    }
}

QHBoxLayout* layOutPayoutColumns(QWidget* row, QWidget* place, QWidget* percent, QWidget* suggested,
                                 QWidget* finalAmount) {
    auto* columns = new QHBoxLayout(row);
    columns->setContentsMargins(14, 0, 10, 0);
    columns->setSpacing(12);
    const std::pair<QWidget*, int> cells[] = {{place, 2}, {percent, 2}, {suggested, 3}, {finalAmount, 3}};
    for (const auto& [cell, share] : cells) {
        // Ignored drops the width hints, so the shares 2:2:3:3 alone decide. A row 360 wide loses
        // 24 to margins and 36 to gaps, and the other 300 splits into 60, 60, 90 and 90.
        cell->setSizePolicy(QSizePolicy::Ignored, cell->sizePolicy().verticalPolicy());
        columns->addWidget(cell, share);
    }
    return columns;
}
