/*
 * Lays out a row of equal tiles once and afterwards changes only their figures. The constructor
 * makes a caption and a value label for each entry of the Tile enum and keeps the value labels in
 * an array indexed by it. showReport writes into those labels through the same enum, so the enum's
 * order ties together the captions, the columns and the figures.
 */
#include "ui/reports/views/ReportTiles.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/Format.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/prizes/views/FigureLabel.h"

ReportTiles::ReportTiles(const TextLookup& texts, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("reportTiles"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    // The order must follow the Tile enum: captions[2] stands over the value that showReport
    // writes as Profit. A new tile needs its entry in both places.
    const QString captions[TileCount] = {texts.text(u"reports.games"), texts.text(u"reports.playersMetric"),
                                         texts.text(u"reports.trendProfit"),
                                         texts.text(u"reports.trendClubFee")};
    for (int tile = 0; tile < TileCount; ++tile) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("reportTile"));
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(16, 14, 16, 14);
        column->setSpacing(6);
        auto* caption = new QLabel(captions[tile], frame);
        setStyleProperty(caption, "role", QStringLiteral("label"));
        column->addWidget(caption);
        m_values[tile] = figureLabel(frame, QStringLiteral("reportTileValue"));
        column->addWidget(m_values[tile]);
        if (tile == Profit) {
            m_profitCaption = new QLabel(texts.text(u"reports.profitCaption"), frame);
            m_profitCaption->setObjectName(QStringLiteral("reportProfitCaption"));
            m_profitCaption->setWordWrap(true);
            column->addWidget(m_profitCaption);
        }
        column->addStretch(1);  // the figures stay in one line across the tiles, caption or not
        grid->addWidget(frame, 0, tile);
        // Equal stretch shares the spare width evenly among the tiles.
        grid->setColumnStretch(tile, 1);
    }
    // Set once, since this tone does not depend on the figures; the profit's tone is set with each
    // report.
    setStyleProperty(m_values[ClubFee], "tone", QStringLiteral("accent"));
}

void ReportTiles::showReport(const Report& report) {
    const ReportMoney& money = report.money;
    m_values[Games]->setText(QString::number(report.games.size()));
    m_values[Players]->setText(QString::number(money.players));
    m_values[Profit]->setText(formatPlainMoney(money.profit, report.currency));
    // The tone is chosen anew each time because the report shown before may have had the other
    // sign. A profit of 0 counts as green, -1 as red.
    setStyleProperty(m_values[Profit], "tone",
                     money.profit >= 0 ? QStringLiteral("green") : QStringLiteral("red"));
    m_values[ClubFee]->setText(formatPlainMoney(money.clubFee, report.currency));
}
