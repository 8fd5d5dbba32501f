/*
 * Turns a chosen period into figures and spreads them over a column of cards. The user's choices
 * arrive as signals from the period controls, each builds a changed selection, and select() stamps
 * it with the time and calls refresh(). Changes in the history, staff and database stores lead to
 * refresh() directly. It computes one Report, updates the controls and the count, and then either
 * shows the "no games" text or lets showCards() pass the report on to the cards.
 */
#include "ui/reports/views/ReportsPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "src/base/Clock.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/club/views/RowPainting.h"
#include "ui/club/views/SectionCard.h"
#include "ui/core/views/IconLabel.h"
#include "ui/core/views/ScrollingColumn.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/Plural.h"
#include "ui/i18n/TextLookup.h"
#include "ui/reports/views/ReportFinanceCard.h"
#include "ui/reports/views/ReportGameRows.h"
#include "ui/reports/views/ReportPeriodControls.h"
#include "ui/reports/views/ReportRatingCard.h"
#include "ui/reports/views/ReportStaffCard.h"
#include "ui/reports/views/ReportTiles.h"
#include "ui/reports/views/ReportTrendCard.h"

namespace {
constexpr int kMaxColumnWidth = 1100;

// Brings the period's lines into the row type that both rating cards take, keeping their order.
std::vector<ReportRatingRow> periodRatingRows(const std::vector<ReportRatingLine>& lines) {
    std::vector<ReportRatingRow> rows;
    rows.reserve(lines.size());
    for (const ReportRatingLine& line : lines) {
        rows.push_back({line.name, line.points, line.games});
    }
    return rows;
}

// Takes the first entries in the order given and sorts nothing. With a count of 15 and 8 entries
// it returns 8 rows.
std::vector<ReportRatingRow> overallRatingRows(const std::vector<LeaderboardEntry>& entries,
                                               std::size_t count) {
    std::vector<ReportRatingRow> rows;
    for (std::size_t index = 0; index < std::min(count, entries.size()); ++index) {
        rows.push_back({entries[index].player.name, entries[index].rating, entries[index].games});
    }
    return rows;
}
}  // namespace

// The context is kept by reference and used on every refresh, so it must outlive the page.
ReportsPage::ReportsPage(const AppContext& context, QWidget* parent)
    : QFrame(parent), m_context(context), m_selection(ReportSelection::startingAt(context.clock->nowMs())) {
    setObjectName(QStringLiteral("reportsPage"));
    const ScrollingColumn page =
        addScrollingCentredColumn(this, QStringLiteral("reports"), kMaxColumnWidth, QMargins(28, 24, 28, 32));
    m_scroll = page.scroll;
    QVBoxLayout* column = page.column;
    column->setSpacing(16);
    // The blocks below are made as children of the widget that carries the column, not of the page
    // itself.
    QWidget* columnBox = column->parentWidget();

    column->addWidget(buildHeader());
    m_controls = new ReportPeriodControls(*context.texts, columnBox);
    column->addWidget(m_controls);

    m_empty = new QLabel(context.texts->text(u"reports.noGames"), columnBox);
    m_empty->setObjectName(QStringLiteral("reportsEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    column->addWidget(m_empty);
    column->addWidget(buildContent());
    column->addStretch(1);

    connect(m_controls, &ReportPeriodControls::kindChosen, this, [this](ReportPeriodKind kind) {
        // Starting from a copy keeps the days chosen earlier when only the kind changes.
        ReportSelection next = m_selection;
        next.kind = kind;
        select(next);
    });
    connect(m_controls, &ReportPeriodControls::backRequested, this,
            [this] { select(steppedBack(m_selection)); });
    // Stepping forward is given the current time, as canStepForward is in refresh(); stepping back
    // needs no such bound.
    connect(m_controls, &ReportPeriodControls::forwardRequested, this,
            [this] { select(steppedForward(m_selection, m_context.clock->nowMs())); });
    connect(m_controls, &ReportPeriodControls::daysChosen, this,
            [this](std::optional<QDate> firstDay, std::optional<QDate> lastDay) {
                // Either day may be absent, and an absent one overwrites the stored day too, so a
                // limit can be taken away. The kind stays as it was.
                ReportSelection next = m_selection;
                next.firstDay = firstDay;
                next.lastDay = lastDay;
                select(next);
            });
    // These are the three stores refresh() reads. A change in one of them recomputes the whole
    // report, with the selection left alone.
    connect(context.history, &HistoryStore::changed, this, &ReportsPage::refresh);
    connect(context.staff, &StaffStore::changed, this, &ReportsPage::refresh);
    connect(context.database, &DatabaseStore::changed, this, &ReportsPage::refresh);
    // Must come last: it writes to the count, the controls, the empty text and the cards, which
    // all have to exist by now.
    refresh();
}

QWidget* ReportsPage::buildHeader() {
    // Made without a parent; adding it to the page's column gives it one.
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(iconLabel(QStringLiteral("document"), paintAccent(m_context.theme).accent, 26, header));
    auto* title = new QLabel(m_context.texts->text(u"nav.reports"), header);
    setStyleProperty(title, "role", QStringLiteral("title"));
    row->addWidget(title);
    row->addStretch(1);
    m_count = new QLabel(header);
    m_count->setObjectName(QStringLiteral("reportsCount"));
    setStyleProperty(m_count, "pill", QStringLiteral("grey"));
    row->addWidget(m_count, 0, Qt::AlignVCenter);
    return header;
}

QWidget* ReportsPage::buildContent() {
    // Like the header, it gets its parent when the constructor adds it to the column. One widget
    // around all the cards lets refresh() show or hide them together.
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("reportsBody"));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(16);
    const TextLookup& texts = *m_context.texts;
    m_tiles = new ReportTiles(texts, m_content);
    m_trend = new ReportTrendCard(texts, m_context.theme, m_context.makeTrendChart, m_content);
    m_finance = new ReportFinanceCard(texts, m_content);
    m_staff = new ReportStaffCard(texts, m_content);
    m_periodRating = new ReportRatingCard(QStringLiteral("reportPeriodRating"), texts, m_content);
    m_overallRating = new ReportRatingCard(QStringLiteral("reportOverallRating"), texts, m_content);
    m_gamesCard = new QFrame(m_content);
    const SectionCard games =
        setUpSectionCard(m_gamesCard, QStringLiteral("reportGamesCard"), texts.text(u"reports.gamesList"));
    m_gameRows = new ReportGameRows(texts, paintAccent(m_context.theme).accent, m_gamesCard);
    games.column->addWidget(m_gameRows);
    if (m_context.theme != nullptr) {
        // The rows got their colour when they were made, so a later accent has to be passed on.
        // With the rows as the receiver, the connection ends when they are destroyed.
        connect(m_context.theme, &Theme::accentChanged, m_gameRows,
                [this] { m_gameRows->setAccent(paintAccent(m_context.theme).accent); });
    }
    // The order of this list is the order on the page. The element type is spelled out because the
    // pointers have different classes and only QWidget in common.
    for (QWidget* block : std::initializer_list<QWidget*>{m_tiles, m_trend, m_finance, m_staff,
                                                          m_periodRating, m_overallRating, m_gamesCard}) {
        column->addWidget(block);
    }
    return m_content;
}

// The controls' signals all end here, so no change of period misses the time stamp or the refresh.
void ReportsPage::select(ReportSelection selection) {
    // The moment the period was set ends "all time", and is "today" for the week view.
    selection.setAtMs = m_context.clock->nowMs();
    m_selection = selection;
    refresh();
}

void ReportsPage::refresh() {
    // Read once, so that the step check and the controls' current day agree even if midnight
    // passes during the call.
    const qint64 now = m_context.clock->nowMs();
    const ReportPeriod period = reportPeriodOf(m_selection, *m_context.texts);
    const DatabaseState& database = m_context.database->state();
    const StaffState& staff = m_context.staff->state();
    const ReportSources sources{m_context.history->state().sessions, staff.staff, staff.shifts,
                                database.dbPlayers, database.gameHistory};
    // Computed before anything is shown, since its list of games decides between the cards and the
    // empty text, and showCards() reads it from the member.
    m_report = computeReport(period, sources);

    // Updated for an empty period as well, so the user can step or switch away from it.
    m_controls->showSelection(m_selection, period.label, canStepForward(m_selection, now), localDate(now));
    m_count->setText(
        countText(*m_context.texts, u"plural.games", static_cast<qint64>(m_report.games.size())));
    // Without a game in the period only the text shows, whatever shifts the period holds.
    const bool empty = m_report.games.empty();
    // Exactly one of the two is visible: the text or the cards.
    m_empty->setVisible(empty);
    m_content->setVisible(!empty);
    // For an empty period the hidden cards are not refilled; they are written again with the next
    // period that has games.
    if (!empty) {
        showCards(period);
    }
}

// Called from refresh() once m_report holds at least one game. The cards that depend on further
// data are shown or hidden here one by one.
void ReportsPage::showCards(const ReportPeriod& period) {
    const Report& report = m_report;
    m_tiles->showReport(report);
    // The trend is worked out from all the sessions and not from the report, because its bars
    // reach beyond the chosen period.
    m_trend->showTrend(computeTrend(m_selection.kind, period, m_context.history->state().sessions),
                       m_selection.kind, report.currency);
    m_finance->showReport(report);

    // A period can have games but no shifts; the card is then hidden and left unfilled.
    m_staff->setVisible(report.staff.shifts > 0);
    if (report.staff.shifts > 0) {
        m_staff->showReport(report);
    }
    m_periodRating->setVisible(!report.periodRating.empty());
    // "Рейтинг (декабрь 2026)": Russian writes a month in the middle of a phrase in lower case, English
    // keeps its capital.
    const QString periodName = m_context.texts->lang() == u"en" ? period.label : period.label.toLower();
    // Filled even when the list is empty, so a hidden card does not keep the rows of an earlier
    // period.
    m_periodRating->showRating(m_context.texts->text(u"reports.periodRating").arg(periodName),
                               periodRatingRows(report.periodRating));
    // One answer decides both the visibility and the rows, so the hidden card is given an empty
    // list.
    const bool overall = showsOverallRating(m_selection.kind, report);
    m_overallRating->setVisible(overall);
    m_overallRating->showRating(m_context.texts->text(u"reports.overallRating"),
                                overall ? overallRatingRows(report.overallRating, kOverallRatingLines)
                                        : std::vector<ReportRatingRow>{});
    m_gameRows->setGames(report.games, report.currency);
}
