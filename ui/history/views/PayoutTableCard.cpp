/*
 * Lists a game's payouts in a three-column grid: place, player and amount. Each showSession() call
 * lays out a new grid in the widget that replaceRows() returns, and m_grid then points at that
 * grid. The two reading methods take their answers from the grid itself, so they report what is
 * displayed and not what the session holds.
 */
#include "ui/history/views/PayoutTableCard.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "ui/club/SessionFigures.h"
#include "ui/club/views/SectionCard.h"
#include "ui/core/Format.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/prizes/views/FigureLabel.h"

PayoutTableCard::PayoutTableCard(const TextLookup& texts, QWidget* parent) : QFrame(parent) {
    m_column =
        setUpSectionCard(this, QStringLiteral("payoutTableCard"), texts.text(u"history.payoutTable")).column;
    m_rows = new QWidget(this);
    m_column->addWidget(m_rows);
    m_column->addStretch(1);
}

void PayoutTableCard::showSession(const Session& session) {
    QWidget* rows = replaceRows(m_column, m_rows);
    m_grid = new QGridLayout(rows);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(14);
    m_grid->setVerticalSpacing(10);
    // The name column takes the spare width, which keeps the amounts at the right edge.
    m_grid->setColumnStretch(1, 1);
    int row = 0;
    for (const FinalPayout& payout : session.finalPayouts) {
        auto* place = figureLabel(rows, QStringLiteral("payoutPlace"), QStringLiteral("muted"));
        place->setText(QStringLiteral("#%1").arg(payout.place));
        auto* name =
            new QLabel(playerNameAtPlace(session.players, payout.place).value_or(QStringLiteral("—")), rows);
        name->setObjectName(QStringLiteral("payoutName"));
        auto* amount = figureLabel(rows, QStringLiteral("payoutAmount"), QStringLiteral("gold"));
        amount->setText(formatMoney(payout.amount, session.config.currency));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(place, row, 0);
        m_grid->addWidget(name, row, 1);
        m_grid->addWidget(amount, row, 2);
        ++row;
    }
}

int PayoutTableCard::rowCount() const {
    // Every payout adds three items, so 12 items mean 4 rows; a fourth column would need a new
    // divisor here. Before the first showSession() there is no grid and the count is 0.
    return m_grid ? m_grid->count() / 3 : 0;
}

QStringList PayoutTableCard::rowTexts(int row) const {
    QStringList texts;
    // The result has three entries even for a row that does not exist; those are then empty
    // strings.
    for (int column = 0; column < 3; ++column) {
        QLayoutItem* item = m_grid ? m_grid->itemAtPosition(row, column) : nullptr;
        auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        texts.append(label ? label->text() : QString());
    }
    return texts;
}
