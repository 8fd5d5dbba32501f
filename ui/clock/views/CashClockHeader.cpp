/*
 * Lays out the cash game figures in one row and keeps them current. The constructor creates the
 * tiles and dividers once, with their captions, and connects both stores to refresh, which then
 * rewrites the values and shows or hides the rake.
 */
#include "ui/clock/views/CashClockHeader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "ui/clock/views/StatTile.h"
#include "ui/core/Format.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"

namespace {
// The "/" and "|" between the tiles.
QLabel* makeDivider(const QString& text, QWidget* parent) {
    auto* divider = new QLabel(text, parent);
    // All dividers share this object name, so one style rule can cover them.
    divider->setObjectName(QStringLiteral("cashHeaderDivider"));
    return divider;
}
}  // namespace

CashClockHeader::CashClockHeader(const AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("cashClockHeader"));
    // The texts and both stores in the context must be set by now, since the constructor uses all
    // three.
    const TextLookup& texts = *context.texts;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);

    m_total = new StatTile(texts.text(u"players.total"), false, this);
    m_remaining = new StatTile(texts.text(u"players.remaining"), true, this);
    row->addWidget(m_total, 0, Qt::AlignBaseline);
    row->addWidget(makeDivider(QStringLiteral("/"), this), 0, Qt::AlignBaseline);
    row->addWidget(m_remaining, 0, Qt::AlignBaseline);
    // The stretch takes up the spare width, which keeps the player counts at one end of the row
    // and the stakes at the other.
    row->addStretch(1);

    m_blinds = new StatTile(
        texts.text(u"blindStructure.sb") + QLatin1Char('/') + texts.text(u"blindStructure.bb"), true, this);
    m_minBuyIn = new StatTile(texts.text(u"cash.minBuyIn"), false, this);
    // This divider is kept as a member because it has to disappear together with the rake tile;
    // otherwise a lone "|" would end the row.
    m_rakeDivider = makeDivider(QStringLiteral("|"), this);
    m_rake = new StatTile(texts.text(u"cash.rake"), false, this);
    row->addWidget(m_blinds, 0, Qt::AlignBaseline);
    row->addWidget(makeDivider(QStringLiteral("|"), this), 0, Qt::AlignBaseline);
    row->addWidget(m_minBuyIn, 0, Qt::AlignBaseline);
    row->addWidget(m_rakeDivider, 0, Qt::AlignBaseline);
    row->addWidget(m_rake, 0, Qt::AlignBaseline);

    connect(context.players, &PlayersStore::changed, this, &CashClockHeader::refresh);
    connect(context.tournament, &TournamentStore::changed, this, &CashClockHeader::refresh);
    // The signals only announce later changes, so the first values are filled in here, after all
    // the tiles exist.
    refresh();
}

bool CashClockHeader::showsRake() const {
    // isVisibleTo tells whether the tile would show if this header did, so the answer holds even
    // while the header itself is hidden.
    return m_rake->isVisibleTo(this);
}

void CashClockHeader::refresh() {
    const Players& players = m_context.players->state().players;
    // Eliminated players still count in the total: nine players with two eliminated give 9 and 7.
    const auto inGame =
        std::count_if(players.begin(), players.end(), [](const Player& p) { return !p.isEliminated; });
    m_total->setValue(QString::number(players.size()));
    m_remaining->setValue(QString::number(inGame));

    const CashConfig& cash = m_context.tournament->state().cashConfig;
    m_blinds->setValue(formatPlainNumber(cash.smallBlind) + QLatin1Char('/') +
                       formatPlainNumber(cash.bigBlind));
    m_minBuyIn->setValue(formatMoney(cash.minBuyIn, cash.currency));
    const bool hasRake = cash.rake > 0;
    m_rakeDivider->setVisible(hasRake);
    m_rake->setVisible(hasRake);
    // Without a rake the hidden tile keeps its old value, which is replaced as soon as a positive
    // rake shows it again.
    if (hasRake) {
        m_rake->setValue(formatPlainNumber(cash.rake) + QLatin1Char('%'));
    }
}
