#pragma once

#include <QFrame>
#include <array>

#include "ui/reports/ReportFigures.h"

class QLabel;
class TextLookup;

// The four figures at the top of a report: games, players, profit (green from 0 up, red below, with a line
// saying what it counts) and the club fee in the accent colour.
class ReportTiles final : public QFrame {
    Q_OBJECT

public:
    enum Tile { Games, Players, Profit, ClubFee, TileCount };

    explicit ReportTiles(const TextLookup& texts, QWidget* parent = nullptr);

    void showReport(const Report& report);

    QLabel* value(Tile tile) const { return m_values[tile]; }
    QLabel* profitCaption() const { return m_profitCaption; }

private:
    std::array<QLabel*, TileCount> m_values{};
    QLabel* m_profitCaption = nullptr;
};
