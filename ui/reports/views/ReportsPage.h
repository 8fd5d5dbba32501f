#pragma once

#include <QFrame>

#include "ui/core/AppContext.h"
#include "ui/reports/ReportFigures.h"
#include "ui/reports/ReportPeriod.h"

class QLabel;
class QScrollArea;
class ReportFinanceCard;
class ReportGameRows;
class ReportPeriodControls;
class ReportRatingCard;
class ReportStaffCard;
class ReportTiles;
class ReportTrendCard;

// The "reports" tab in both game modes: the club's business over a chosen week, month, period or all time.
// It reads the history, the staff register and the player database and changes none of them; the figures
// are worked out afresh whenever a record or the period changes. Each opening of the tab starts at the
// current month (the frame builds the page anew).
class ReportsPage final : public QFrame {
    Q_OBJECT

public:
    // How many lines of the club's overall rating the page shows.
    static constexpr int kOverallRatingLines = 15;

    explicit ReportsPage(const AppContext& context, QWidget* parent = nullptr);

    const ReportSelection& selection() const { return m_selection; }
    const Report& report() const { return m_report; }
    // Works the figures out again from the stores and the clock.
    void refresh();

    ReportPeriodControls* controls() const { return m_controls; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QLabel* countLabel() const { return m_count; }
    QLabel* emptyText() const { return m_empty; }
    QWidget* content() const { return m_content; }
    ReportTiles* tiles() const { return m_tiles; }
    ReportTrendCard* trendCard() const { return m_trend; }
    ReportFinanceCard* financeCard() const { return m_finance; }
    ReportStaffCard* staffCard() const { return m_staff; }
    ReportRatingCard* periodRatingCard() const { return m_periodRating; }
    ReportRatingCard* overallRatingCard() const { return m_overallRating; }
    QFrame* gamesCard() const { return m_gamesCard; }
    ReportGameRows* gameRows() const { return m_gameRows; }

private:
    QWidget* buildHeader();
    QWidget* buildContent();
    void select(ReportSelection selection);
    void showCards(const ReportPeriod& period);

    const AppContext& m_context;
    ReportSelection m_selection;
    Report m_report;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_count = nullptr;
    ReportPeriodControls* m_controls = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_content = nullptr;
    ReportTiles* m_tiles = nullptr;
    ReportTrendCard* m_trend = nullptr;
    ReportFinanceCard* m_finance = nullptr;
    ReportStaffCard* m_staff = nullptr;
    ReportRatingCard* m_periodRating = nullptr;
    ReportRatingCard* m_overallRating = nullptr;
    QFrame* m_gamesCard = nullptr;
    ReportGameRows* m_gameRows = nullptr;
};
