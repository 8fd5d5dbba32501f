#pragma once

#include <QFrame>
#include <vector>

#include "ui/reports/views/ReportRatingRows.h"

class QLabel;

// A rating on the reports page: the period's ("Rating (December 2026)") or the club's overall one.
class ReportRatingCard final : public QFrame {
    Q_OBJECT

public:
    ReportRatingCard(const QString& objectName, const TextLookup& texts, QWidget* parent = nullptr);

    void showRating(const QString& title, std::vector<ReportRatingRow> rows);

    QLabel* heading() const { return m_heading; }
    const std::vector<ReportRatingRow>& rows() const { return m_rows->rows(); }

private:
    QLabel* m_heading = nullptr;
    ReportRatingRows* m_rows = nullptr;
};
