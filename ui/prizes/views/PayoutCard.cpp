/*
 * Shows the payout structure and turns the operator's choices into calls on the tournament store.
 * State comes in through showPayouts, which copies the pool, currency and finalised flag, matches
 * the rows to the paid places and asks m_amounts which final amounts stand. Typed amounts go from
 * a row to m_amounts and the footer, and reach the store only in finalize. The constructor leaves
 * the rows, the footer and the button's text empty, so the card needs a showPayouts call before it
 * has anything to show.
 */
#include "ui/prizes/views/PayoutCard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/Plural.h"
#include "ui/i18n/TextLookup.h"
#include "ui/prizes/FinalizationCheck.h"
#include "ui/prizes/views/FigureLabel.h"
#include "ui/prizes/views/PayoutMismatchConfirm.h"
#include "ui/prizes/views/PayoutRow.h"

PayoutCard::PayoutCard(const AppContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("payoutCard"));
    setStyleProperty(this, "card", QStringLiteral("true"));
    const TextLookup& texts = *context.texts;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* title = new QLabel(texts.text(u"prizes.payoutStructure"), this);
    setStyleProperty(title, "role", QStringLiteral("section"));
    header->addWidget(title);
    m_finalizedPill = new QLabel(texts.text(u"prizes.finalized"), this);
    m_finalizedPill->setObjectName(QStringLiteral("payoutFinalizedPill"));
    setStyleProperty(m_finalizedPill, "pill", QStringLiteral("green"));
    header->addWidget(m_finalizedPill, 0, Qt::AlignVCenter);
    header->addStretch(1);
    m_selector = new QComboBox(this);
    m_selector->setObjectName(QStringLiteral("payoutPlaceSelector"));
    for (const auto& [places, percentages] : payoutPresets()) {
        // The place count travels as the item's data, so showSelector and choosePlaces work with
        // the number and not with the translated text.
        m_selector->addItem(countText(texts, u"plural.prizePlaces", places), places);
    }
    header->addWidget(m_selector);
    column->addLayout(header);

    column->addWidget(buildHeads());
    m_rowsColumn = new QVBoxLayout;
    m_rowsColumn->setSpacing(4);
    column->addLayout(m_rowsColumn);

    auto* rule = new QFrame(this);
    setStyleProperty(rule, "separator", QStringLiteral("true"));
    rule->setFixedHeight(1);
    column->addWidget(rule);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(14, 0, 10, 0);
    footer->setSpacing(8);
    m_poolLabel = new QLabel(this);
    m_poolLabel->setObjectName(QStringLiteral("payoutPoolLabel"));
    m_totalLabel = figureLabel(this, QStringLiteral("payoutTotal"));
    m_remainderLabel = figureLabel(this, QStringLiteral("payoutRemainder"));
    footer->addWidget(m_poolLabel, 1);
    footer->addWidget(m_totalLabel);
    footer->addWidget(m_remainderLabel);
    column->addLayout(footer);

    m_action = new Button(QString(), Button::Variant::Primary, Button::Size::Medium, this);
    m_action->setObjectName(QStringLiteral("payoutAction"));
    column->addWidget(m_action, 0, Qt::AlignRight);
    column->addStretch(1);

    // activated is sent for the operator's choice but not for setCurrentIndex, so showSelector can
    // follow the state without writing a structure back to the store.
    connect(m_selector, &QComboBox::activated, this, &PayoutCard::choosePlaces);
    connect(m_action, &Button::clicked, this, &PayoutCard::finalizeOrEdit);
}

QWidget* PayoutCard::buildHeads() {
    auto* heads = new QWidget(this);
    heads->setObjectName(QStringLiteral("payoutHeads"));
    QLabel* cells[4];
    // The order of the keys is the order of the columns, since the cells are handed to
    // layOutPayoutColumns by position.
    const char16_t* keys[] = {u"prizes.place", u"prizes.percent", u"prizes.suggestedAmount",
                              u"prizes.finalAmount"};
    for (int i = 0; i < 4; ++i) {
        cells[i] = new QLabel(m_context.texts->text(keys[i]), heads);
        setStyleProperty(cells[i], "role", QStringLiteral("hint"));
    }
    layOutPayoutColumns(heads, cells[0], cells[1], cells[2], cells[3]);
    return heads;
}

void PayoutCard::showPayouts(const PrizePoolSummary& summary, const TournamentState& tournament) {
    const PayoutFinalization& finalization = tournament.payoutFinalization;
    m_mainPool = summary.mainPool;
    m_currency = tournament.config.currency;
    m_finalized = finalization.isFinalized;

    m_finalizedPill->setVisible(m_finalized);
    showSelector(summary.payouts.size(), m_finalized);
    // Makes m_rows as long as summary.payouts, which the loop below relies on when it indexes the
    // payouts without a check.
    ensureRows(summary.payouts.size());
    // Must come before the loop, which reads the amounts it settles. The input fields are
    // rewritten only when it reports a replacement; doing so on every refresh would overwrite what
    // the operator is typing.
    const bool replaced = m_amounts.follow(summary, finalization);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        PayoutRow* row = m_rows[i];
        row->showLine(summary.payouts[i], m_currency);
        const double amount = m_amounts.amounts().at(i);
        if (replaced) {
            row->setInputAmount(amount);
        }
        row->showFinal(amount, m_finalized, m_currency);
    }

    const TextLookup& texts = *m_context.texts;
    m_action->setText(texts.text(m_finalized ? u"prizes.editPayouts" : u"prizes.finalize"));
    m_action->setVariant(m_finalized ? Button::Variant::Secondary : Button::Variant::Primary);
    m_action->setIconName(m_finalized ? QStringLiteral("pencil") : QStringLiteral("check"));
    showFooter();
}

// The selector shows the number of rows: what is actually paid, also when a template brought a count that
// is not among the presets (then only as a placeholder; choosing a preset replaces it).
void PayoutCard::showSelector(std::size_t places, bool finalized) {
    // A count that is not among the presets gives -1, and setting that index clears the selection,
    // which is what makes the placeholder appear.
    const int index = m_selector->findData(static_cast<int>(places));
    m_selector->setPlaceholderText(
        countText(*m_context.texts, u"plural.prizePlaces", static_cast<qint64>(places)));
    m_selector->setCurrentIndex(index);
    m_selector->setEnabled(!finalized);
}

// Rows are added and removed at the end only, because each row's handlers keep its index. Going
// from 5 places to 3 deletes rows 4 and 3 and leaves 0 to 2 valid; going back creates 3 and 4
// anew.
void PayoutCard::ensureRows(std::size_t count) {
    while (m_rows.size() > count) {
        delete m_rows.back();
        m_rows.pop_back();
    }
    while (m_rows.size() < count) {
        const std::size_t index = m_rows.size();
        auto* row = new PayoutRow(*m_context.texts, this);
        connect(row, &PayoutRow::typed, this, [this, index, row](const QString& text) {
            // The row shows the verdict on its text, and the footer is redone because the total
            // may have moved.
            row->showCheck(m_amounts.setTyped(index, text));
            showFooter();
        });
        connect(row, &PayoutRow::left, this, [this, index, row] {
            // After typing ends the row shows the amount held in m_amounts, the one finalize would
            // store, whatever text was left in the field.
            m_amounts.endTyping();
            row->showTaken(m_amounts.amounts().at(index));
        });
        m_rowsColumn->addWidget(row);
        m_rows.push_back(row);
    }
}

void PayoutCard::showFooter() {
    const TextLookup& texts = *m_context.texts;
    m_poolLabel->setText(texts.text(u"prizes.mainPool") + QStringLiteral(": ") +
                         formatMoney(m_mainPool, m_currency));
    m_totalLabel->setText(formatMoney(m_amounts.total(), m_currency));
    // Positive means money still to hand out: a pool of 1000 against 600 + 300 leaves 100, shown
    // with a plus in yellow. Amounts adding up to 1100 give -100, shown in red without the plus.
    // At exactly 0 the label is hidden.
    const double remainder = m_mainPool - m_amounts.total();
    m_remainderLabel->setVisible(remainder != 0);
    m_remainderLabel->setText(QLatin1Char('(') + texts.text(u"prizes.remainder") + QStringLiteral(": ") +
                              (remainder > 0 ? QStringLiteral("+") : QString()) +
                              formatMoney(remainder, m_currency) + QLatin1Char(')'));
    setStyleProperty(m_remainderLabel, "tone",
                     remainder > 0 ? QStringLiteral("yellow") : QStringLiteral("red"));
}

// Replaces the count and the percentages together. activated is also sent when the current entry
// is picked again, so that puts the preset's percentages back over any others. A count without a
// preset changes nothing.
void PayoutCard::choosePlaces(int index) {
    const int places = m_selector->itemData(index).toInt();
    if (const std::optional<std::vector<double>> preset = payoutPreset(places)) {
        PayoutStructure structure;
        structure.places = places;
        structure.percentages = *preset;
        m_context.tournament->setPayoutStructure(structure);
    }
}

void PayoutCard::finalizeOrEdit() {
    TournamentStore& tournament = *m_context.tournament;
    // Asks the store rather than m_finalized, which is only a copy from the last showPayouts.
    if (tournament.state().payoutFinalization.isFinalized) {
        tournament.unfinalizePrizes();
        return;
    }
    const std::optional<QString> mismatch =
        payoutMismatchText(m_amounts.total(), m_mainPool, m_currency, *m_context.texts);
    if (!mismatch) {
        finalize();
        return;
    }
    // One question at a time: the pointer becomes null by itself once the closed dialog has been
    // deleted.
    if (m_mismatchConfirm) {
        return;
    }
    m_mismatchConfirm = new PayoutMismatchConfirm(this, *m_context.texts, *mismatch, m_mainPool,
                                                  m_amounts.total(), m_currency);
    PayoutMismatchConfirm* confirm = m_mismatchConfirm;
    // The dialog hands no amounts back; finalize reads the card's own amounts and pool when the
    // answer comes.
    connect(confirm, &PayoutMismatchConfirm::finalizeConfirmed, this, &PayoutCard::finalize);
    // The dialog is still emitting when this runs, so it is hidden now and deleted later from the
    // event loop.
    connect(confirm, &Modal::closeRequested, this, [confirm] {
        confirm->hide();
        confirm->deleteLater();
    });
    confirm->open();
    confirm->cancelButton()->setFocus(Qt::OtherFocusReason);
}

// The amounts as they stand now, and the pool they split, so a later change of the pool can be pointed out.
void PayoutCard::finalize() {
    TournamentStore& tournament = *m_context.tournament;
    // The amounts go in first, so the prizes are not finalised on top of the previous ones.
    tournament.setFinalPayouts(m_amounts.toFinalPayouts());
    tournament.finalizePrizes(m_mainPool);
}
