#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "ui/i18n/TextLookup.h"

// One line of a rating on the reports page.
struct ReportRatingRow {
    QString name;
    qint64 points = 0;
    int games = 0;
};

// The painted lines of a rating: the rank (medals for the first three), the name, the games and the points.
// Painted rather than built of labels: the period's rating of a long "all" report may hold hundreds of
// players, and only the lines in view are drawn.
class ReportRatingRows final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 42;

    explicit ReportRatingRows(const TextLookup& texts, QWidget* parent = nullptr);

    void setRows(std::vector<ReportRatingRow> rows);
    const std::vector<ReportRatingRow>& rows() const { return m_rows; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextLookup m_texts;
    std::vector<ReportRatingRow> m_rows;
};
