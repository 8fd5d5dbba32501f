#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "ui/i18n/TextLookup.h"
#include "ui/reports/ReportFigures.h"

// The painted lines of the games card: the game's name over its date and players on the left; on the
// right small labelled columns pool, fee (accent), staff (red) and extras (pink), the last two
// only for games that have them. A column no game of the period has takes no room. Painted, as a long
// "all" report may list hundreds of games and only the lines in view are drawn.
class ReportGameRows final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 62;

    ReportGameRows(const TextLookup& texts, QColor accent, QWidget* parent = nullptr);

    void setGames(std::vector<ReportGameLine> games, const QString& currency);
    void setAccent(QColor accent);
    const std::vector<ReportGameLine>& games() const { return m_games; }

    // The texts a line shows, left to right, the empty columns left out: for tests and the tour.
    QStringList lineTexts(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Column {
        QString caption;
        QColor color;
        qreal width = 0;
    };
    // The column's text for a game, empty when the game has nothing there.
    QString cellText(const ReportGameLine& game, int column) const;
    void measureColumns();

    std::vector<ReportGameLine> m_games;
    QString m_currency;
    std::vector<Column> m_columns;
    // "2026-12-11 · 9 игроков"
    QString detailText(const ReportGameLine& game) const;

    TextLookup m_texts;
    QColor m_accent;
};
