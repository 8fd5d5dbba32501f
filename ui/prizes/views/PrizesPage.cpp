/*
 * Puts the pool card, the payout card and the pool-changed strip into one scrolling column and
 * keeps them current. A change in the players store or the tournament store leads to refresh(),
 * which computes one pool summary and hands it to all three. The page keeps no figures of its own,
 * so refresh() can be called at will.
 */
#include "ui/prizes/views/PrizesPage.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/core/views/CentredColumn.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/prizes/FinalizationCheck.h"
#include "ui/prizes/PrizePool.h"
#include "ui/prizes/views/PayoutCard.h"
#include "ui/prizes/views/PoolCard.h"
#include "ui/prizes/views/PoolChangedNotice.h"

namespace {
// Wide screens keep the two cards at a readable width instead of stretching the figures apart.
constexpr int kMaxColumnWidth = 1240;
}  // namespace

// The context is kept by reference and read on every refresh, so it has to outlive the page.
PrizesPage::PrizesPage(const AppContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("prizesPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("prizesScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);

    auto* content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("prizesContent"));
    QVBoxLayout* column = addCentredColumn(content, kMaxColumnWidth, QMargins(28, 24, 28, 32));
    QWidget* columnBox = column->parentWidget();
    m_poolChanged = new PoolChangedNotice(*context.texts, columnBox);
    column->addWidget(m_poolChanged);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(18);
    m_pool = new PoolCard(*context.texts, columnBox);
    m_payouts = new PayoutCard(context, columnBox);
    // The cards share the width 2 to 3; the top alignment lets each keep its own height when the
    // other is taller.
    cards->addWidget(m_pool, 2, Qt::AlignTop);
    cards->addWidget(m_payouts, 3, Qt::AlignTop);
    column->addLayout(cards);
    column->addStretch(1);
    // Set once the layout is in place, as QScrollArea asks; the scroll area then owns the content.
    m_scroll->setWidget(content);

    connect(context.players, &PlayersStore::changed, this, &PrizesPage::refresh);
    connect(context.tournament, &TournamentStore::changed, this, &PrizesPage::refresh);
    // The signals report later changes, so the first figures are filled in here.
    refresh();
}

void PrizesPage::refresh() {
    const TournamentState& tournament = m_context.tournament->state();
    const PrizePoolSummary summary =
        computePrizePool(tournament.config, m_context.players->state().players, tournament.payoutStructure);
    m_pool->showSummary(summary, tournament.config);
    m_payouts->showPayouts(summary, tournament);
    m_poolChanged->showChanged(poolChangedSinceFinalization(summary, tournament.payoutFinalization));
}
