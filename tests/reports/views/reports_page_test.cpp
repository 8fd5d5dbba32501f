/*
 * Drives the reports page through its real controls, over real history, staff and database stores
 * whose files are faked. A test usually loads the stores, shows the page, then clicks, picks dates
 * or changes a store, and reads back labels, visibility and values. The stores and the chart
 * factory reach the page through the shared context, so a test that replaces one does it before
 * the page is built. Later store changes must reach the page without a reload. The fake clock
 * fixes the current month as December 2026 and the current week as 14.12 to 20.12.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/HistorySessions.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/reports/views/ReportFinanceCard.h"
#include "ui/reports/views/ReportGameRows.h"
#include "ui/reports/views/ReportPeriodControls.h"
#include "ui/reports/views/ReportRatingCard.h"
#include "ui/reports/views/ReportStaffCard.h"
#include "ui/reports/views/ReportTiles.h"
#include "ui/reports/views/ReportTrendCard.h"
#include "ui/reports/views/ReportsPage.h"

namespace {
using Files = FakeRecordFiles;
constexpr qint64 kHour = 3'600'000;

// Amounts as the page writes them, in the machine's own digit grouping.
QString money(double amount) {
    return formatPlainMoney(amount, QStringLiteral("₴"));
}

// Local time, as the report counts days.
qint64 at(int year, int month, int day, int hour = 21) {
    // The default hour, 21:00, is one hour past the fixture's clock, so a game meant to have
    // finished already on 16 December needs an earlier hour.
    return QDateTime(QDate(year, month, day), QTime(hour, 0)).toMSecsSinceEpoch();
}

// A game of two entrants finished at `finishedAt`: a pool of 1 000, 700 paid to the winner.
Session gameAt(const char* id, qint64 finishedAt, const char* name = "Пятничный турнир") {
    // Two entrants put in 500 each, one by cash and one by card. The profit expected from such a
    // game is 1 000 − 700 = 300; the club fee of 100 is reported beside it and not subtracted.
    Session session = testSession(
        id, {{"w", "Иван", 1, 500, 700, PaymentMethod::Cash}, {"l", "Ольга", 2, 500, 0, PaymentMethod::Card}},
        name);
    session.finishedAt = finishedAt;
    // The date text is derived from the same instant as finishedAt, so the day printed in the
    // games list agrees with the period the game is counted in.
    session.date = QDateTime::fromMSecsSinceEpoch(finishedAt).toString(QStringLiteral("yyyy-MM-dd"));
    session.summary.clubFee = 100;
    session.finalPayouts = {{1, 700, Json::object()}};
    return session;
}

// A shift always lasts five hours here, so hour totals follow from the number of shifts; earnings
// are set directly and not worked out from a rate.
Shift closedShift(const char* id, const char* staffId, qint64 endedAt, double earnings) {
    Shift shift;
    shift.id = QString::fromUtf8(id);
    shift.staffId = QString::fromUtf8(staffId);
    shift.startedAt = endedAt - 5 * kHour;
    shift.endedAt = endedAt;
    shift.earnings = earnings;
    return shift;
}

// The reports page over the three record stores, their files answered by a host the test drives. The
// clock stands at 16 December 2026, 20:00, a Wednesday.
class ReportsPageTest : public ::testing::Test {
protected:
    ReportsPageTest() {
        // The context is taken from the services first, then its three store pointers are replaced
        // by the fixture's own stores, so that the page and the test look at the same objects.
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        context = services->context();
        context.history = &history;
        context.staff = &staff;
        context.database = &database;
        for (const RecordFile file :
             {RecordFile::GameHistory, RecordFile::StaffDatabase, RecordFile::PlayerDatabase}) {
            // Each record file gets a successful save reply in advance, for the tests that go on
            // to change a store.
            files.replySave(file, Files::saved());
        }
        window.resize(1280, 860);
    }

    // Fills the stores by way of their files: each state is written out with the store's own
    // stateToJson and read back by loadFromDisk. The replies must be in place before the loads ask
    // for them, and settle() comes last, before a test reads the stores. Staff and database
    // default to empty states, so load({}) stands for a club without records.
    void load(const std::vector<Session>& sessions, const StaffState& staffState = {},
              const DatabaseState& databaseState = {}) {
        HistoryState historyState;
        historyState.sessions = sessions;
        files.replyLoad(RecordFile::GameHistory,
                        Files::fileText(HistoryStore::stateToJson(historyState).dump()));
        files.replyLoad(RecordFile::StaffDatabase,
                        Files::fileText(StaffStore::stateToJson(staffState).dump()));
        files.replyLoad(RecordFile::PlayerDatabase,
                        Files::fileText(DatabaseStore::stateToJson(databaseState).dump()));
        history.loadFromDisk();
        staff.loadFromDisk();
        database.loadFromDisk();
        FakeRecordFiles::settle();
    }

    // The window has to be shown because isVisible() is false for a child of a hidden parent. The
    // page is sized by hand, as the window is given no layout. A failed ASSERT here ends only this
    // helper, not the test that called it.
    void showPage() {
        page = new ReportsPage(context, &window);
        page->resize(window.size());
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    ReportPeriodControls* controls() const { return page->controls(); }
    // Clicks the button a user would, so the path from the control to the page's selection is
    // covered as well.
    void choose(ReportPeriodKind kind) const {
        QTest::mouseClick(controls()->kindButton(kind), Qt::LeftButton);
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Two staff members, one of whom is later deleted from the register.
    static StaffState crew(std::vector<Shift> shifts) {
        StaffState state;
        StaffMember anna;
        anna.id = QStringLiteral("anna");
        anna.name = QStringLiteral("Анна");
        anna.role = StaffRole::Admin;
        StaffMember boris;
        boris.id = QStringLiteral("boris");
        boris.name = QStringLiteral("Борис");
        state.staff = {anna, boris};
        state.shifts = std::move(shifts);
        return state;
    }

    // The order of these members matters. The stores are built from files and clock, and the
    // services from data and clock, so those come first. Destruction runs in reverse: the window
    // goes before the stores, the context and the services that its page works with.
    TempDataDir data;
    FakeClock clock{at(2026, 12, 16, 20)};
    FakeRecordFiles files;
    std::unique_ptr<AppServices> services;
    AppContext context;
    HistoryStore history{files, clock};
    StaffStore staff{files, clock};
    DatabaseStore database{files, clock};
    QWidget window;
    // Owned by the window, its parent; null until showPage() has run.
    ReportsPage* page = nullptr;
};
}  // namespace

TEST_F(ReportsPageTest, APeriodWithoutGamesShowsOnlyTheTextWhateverShiftsItHolds) {
    // The only game is in November and the only shift in December, so the opening month holds a
    // shift but no game.
    load({gameAt("november", at(2026, 11, 20))}, crew({closedShift("sh", "anna", at(2026, 12, 10), 900)}));
    showPage();

    EXPECT_EQ(controls()->periodLabel()->text(), QStringLiteral("Декабрь 2026")) << "opens on this month";
    EXPECT_TRUE(controls()->kindButton(ReportPeriodKind::Month)->isChecked());
    EXPECT_TRUE(page->emptyText()->isVisible());
    EXPECT_EQ(page->emptyText()->text(), QStringLiteral("Нет игр за выбранный период"));
    EXPECT_FALSE(page->content()->isVisible()) << "no tile, card or chart, the staff card included";
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("0 игр"));

    // One step back reaches the month of the game, and the empty text and the content change
    // places. The count label also has to pick the Russian word form: 0 игр, 1 игра, 2 игры.
    click(controls()->backButton());
    EXPECT_EQ(controls()->periodLabel()->text(), QStringLiteral("Ноябрь 2026"));
    EXPECT_FALSE(page->emptyText()->isVisible());
    EXPECT_TRUE(page->content()->isVisible());
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("1 игра"));
}

TEST_F(ReportsPageTest, TheWeekForwardArrowIsDisabledAtTheCurrentWeekOnly) {
    load({});
    showPage();
    choose(ReportPeriodKind::Week);
    EXPECT_EQ(controls()->periodLabel()->text(), QStringLiteral("14.12 — 20.12"));
    EXPECT_TRUE(controls()->backButton()->isVisible());
    EXPECT_FALSE(controls()->forwardButton()->isEnabled());

    // Monday 14 December less seven days gives 07.12, and with a later week to return to, the
    // forward arrow must come alive.
    click(controls()->backButton());
    EXPECT_EQ(page->selection().weekOffset, -1);
    EXPECT_EQ(controls()->periodLabel()->text(), QStringLiteral("07.12 — 13.12"));
    EXPECT_TRUE(controls()->forwardButton()->isEnabled());

    click(controls()->forwardButton());
    EXPECT_EQ(page->selection().weekOffset, 0);
    EXPECT_FALSE(controls()->forwardButton()->isEnabled());
    // A disabled button ignores the click, so the offset stays at 0.
    click(controls()->forwardButton());
    EXPECT_EQ(page->selection().weekOffset, 0) << "never past the current week";
}

TEST_F(ReportsPageTest, TheMonthForwardArrowDoesNothingWhileTheCurrentMonthShows) {
    load({});
    showPage();
    const ReportSelection opened = page->selection();
    // There are two barriers at the current month: the arrow is disabled, and the page must also
    // refuse a forward request that reaches it by another way. The signal sent next tests the
    // second one.
    EXPECT_FALSE(controls()->forwardButton()->isEnabled());
    Q_EMIT controls()->forwardRequested();  // as a click would, were the arrow not disabled
    EXPECT_EQ(page->selection().month, opened.month);
    EXPECT_EQ(page->selection().year, opened.year);
    EXPECT_EQ(controls()->periodLabel()->text(), QStringLiteral("Декабрь 2026"));

    click(controls()->backButton());
    EXPECT_TRUE(controls()->forwardButton()->isEnabled());
    click(controls()->forwardButton());
    EXPECT_EQ(controls()->periodLabel()->text(), QStringLiteral("Декабрь 2026"));
    EXPECT_FALSE(controls()->forwardButton()->isEnabled());

    // Back across the year's turn and forward again.
    for (int step = 0; step < 12; ++step) {
        click(controls()->backButton());
    }
    // Twelve steps back from December 2026 end on December 2025. The step forward then has to wrap
    // the month to January and raise the year.
    EXPECT_EQ(controls()->periodLabel()->text(), QStringLiteral("Декабрь 2025"));
    click(controls()->forwardButton());
    EXPECT_EQ(controls()->periodLabel()->text(), QStringLiteral("Январь 2026"));
}

TEST_F(ReportsPageTest, EachKindShowsItsOwnControls) {
    load({});
    showPage();
    const struct {
        ReportPeriodKind kind;
        bool arrows;
        bool label;
        bool days;
    } cases[] = {
        {ReportPeriodKind::Week, true, true, false},
        {ReportPeriodKind::Month, true, true, false},
        {ReportPeriodKind::Custom, false, false, true},
        {ReportPeriodKind::All, false, true, false},
    };
    // The kinds are chosen one after another on the same page, so each pass also checks that the
    // controls of the kind before it are hidden again, such as the date fields on going from
    // Custom to All.
    for (const auto& expected : cases) {
        SCOPED_TRACE(reportPeriodKindText(expected.kind).toStdString());
        choose(expected.kind);
        EXPECT_EQ(page->selection().kind, expected.kind);
        EXPECT_TRUE(controls()->kindButton(expected.kind)->isChecked());
        EXPECT_EQ(controls()->backButton()->isVisible(), expected.arrows);
        EXPECT_EQ(controls()->forwardButton()->isVisible(), expected.arrows);
        EXPECT_EQ(controls()->periodLabel()->isVisible(), expected.label);
        EXPECT_EQ(controls()->firstDayField()->isVisible(), expected.days);
        EXPECT_EQ(controls()->lastDayField()->isVisible(), expected.days);
    }
    EXPECT_EQ(controls()->periodLabel()->text(), QStringLiteral("За всё время"));
}

TEST_F(ReportsPageTest, AChosenPeriodCountsItsDaysAndAMissingDayMeansAllTime) {
    // Ivan is given a record with rating points so that the overall rating has a row to show when
    // its card is checked below.
    DatabaseState players;
    DbPlayer ivan;
    ivan.id = QStringLiteral("db-ivan");
    ivan.name = QStringLiteral("Иван");
    players.dbPlayers = {ivan};
    GameRecord record;
    record.ratingPoints = 10;
    players.gameHistory.append(ivan.id, record);
    load({gameAt("dec", at(2026, 12, 5)), gameAt("oct", at(2026, 10, 3))}, {}, players);
    showPage();
    choose(ReportPeriodKind::Custom);

    // With one day missing, the period runs from the epoch to the moment the selection was set.
    // Both games, of 3 October and 5 December, lie before the clock's 16 December and are counted.
    controls()->firstDayField()->setDate(QDate(2026, 12, 1));
    EXPECT_EQ(page->report().period.label, QStringLiteral("За всё время")) << "only the first day chosen";
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("2 игры"));
    EXPECT_TRUE(page->overallRatingCard()->isVisible()) << "a custom period is not the all view";
    EXPECT_TRUE(controls()->clearFirstDayButton()->isVisible());
    EXPECT_FALSE(controls()->clearLastDayButton()->isVisible());

    // The second day completes the range, which now leaves out the October game.
    controls()->lastDayField()->setDate(QDate(2026, 12, 31));
    EXPECT_EQ(page->report().period.label, QStringLiteral("01.12 — 31.12"));
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("1 игра"));

    controls()->lastDayField()->setDate(QDate(2026, 11, 30));
    EXPECT_TRUE(page->emptyText()->isVisible()) << "a first day after the last holds nothing";

    // Clearing empties the optional day instead of setting some other date. Only the last day is
    // left, so the report goes back to all time and both games.
    click(controls()->clearFirstDayButton());
    EXPECT_FALSE(page->selection().firstDay.has_value());
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("2 игры"));
}

TEST_F(ReportsPageTest, TheFinanceCardShowsOptionalLinesOnlyAboveZero) {
    // Without a payment method on either entrant there is nothing to list as cash or card, so the
    // takings lines and their divider must stay hidden.
    Session plain = gameAt("plain", at(2026, 12, 2));
    plain.players[0].player.paymentMethod = PaymentMethod::None;
    plain.players[1].player.paymentMethod = PaymentMethod::None;
    Session rich = gameAt("rich", at(2026, 12, 9));
    // Each addition should bring out its own line: 200 of bounties, 120 + 300 = 420 of extra
    // sales, and 250 of staff costs. The entrants keep their cash and card payments, which brings
    // out the takings.
    rich.players[0].bountyEarnings = 200;
    rich.players[1].player.extras = {{QStringLiteral("drinks"), 120, Json::object()},
                                     {QStringLiteral("hookah"), 300, Json::object()}};
    // The cost comes from the session's own staff record; the staff store is not loaded in this
    // test.
    rich.staffRecords = {{QStringLiteral("anna"), QStringLiteral("Анна"), StaffRole::Admin,
                          QStringLiteral("sh"), 0, 0, PaymentType::Hourly, 5, 250, Json::object()}};

    const struct {
        const char* name;
        Session session;
        bool takings;
        bool bounties;
        bool staffCosts;
        bool extras;
        const char* profit;
    } cases[] = {
        {"nothing optional", plain, false, false, false, false, "+300₴"},
        // 1 000 − 700 prizes − 200 bounties − 250 staff; the extra sales stay out of the profit.
        {"everything", rich, true, true, true, true, "-150₴"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        // Each case gets a new store with a single game, and the context must point to it before
        // the page is built. The page is declared after the store, so it is destroyed first at the
        // end of the pass.
        HistoryStore fresh(files, clock);
        context.history = &fresh;
        HistoryState state;
        state.sessions = {expected.session};
        files.replyLoad(RecordFile::GameHistory, Files::fileText(HistoryStore::stateToJson(state).dump()));
        fresh.loadFromDisk();
        FakeRecordFiles::settle();
        // This page is never shown, so isVisible() would be false for its lines; the card's
        // isLineShown and isDividerShown are asked instead.
        ReportsPage shown(context);
        ReportFinanceCard* card = shown.financeCard();
        using Line = ReportFinanceCard::Line;
        EXPECT_TRUE(card->isLineShown(Line::GrossPool));
        EXPECT_TRUE(card->isLineShown(Line::PrizesPaid));
        // This line is not an optional one: it reads 0 / 0 when there were none.
        EXPECT_EQ(card->valueLabel(Line::RebuysAddons)->text(), QStringLiteral("0 / 0"));
        EXPECT_EQ(card->isDividerShown(ReportFinanceCard::TakingsDivider), expected.takings);
        EXPECT_EQ(card->isLineShown(Line::CashTakings), expected.takings);
        EXPECT_EQ(card->isLineShown(Line::BountiesPaid), expected.bounties);
        EXPECT_EQ(card->isLineShown(Line::StaffCosts), expected.staffCosts);
        EXPECT_EQ(card->isLineShown(Line::Extras), expected.extras);
        EXPECT_EQ(card->isLineShown(Line::Drinks), expected.extras);
        // Extra sales are split by category, and a category without sales stays hidden even while
        // the total and the other categories show.
        EXPECT_FALSE(card->isLineShown(Line::Food)) << "no food was sold";
        EXPECT_EQ(card->isLineShown(Line::Hookah), expected.extras);
        EXPECT_EQ(card->valueLabel(Line::Profit)->text(), QString::fromUtf8(expected.profit));
        // The profit tile takes its colour from the sign: red for −150, green for +300.
        EXPECT_EQ(
            shown.tiles()->value(ReportTiles::Profit)->property("tone").toString(),
            expected.session.id == QLatin1String("rich") ? QStringLiteral("red") : QStringLiteral("green"));
        if (expected.bounties) {
            EXPECT_EQ(card->valueLabel(Line::BountiesPaid)->text(), QStringLiteral("200₴"));
            EXPECT_EQ(card->valueLabel(Line::StaffCosts)->text(), QStringLiteral("-250₴"));
            EXPECT_EQ(card->valueLabel(Line::Extras)->text(), QStringLiteral("420₴"));
            EXPECT_EQ(card->valueLabel(Line::CardTakings)->text(), QStringLiteral("500₴"));
        }
    }
    // The store of the last pass is gone once the loop ends, so the pointer is set back to the
    // fixture's store.
    context.history = &history;
}

TEST_F(ReportsPageTest, TheStaffCardShowsOnlyWithShiftsOfThePeriod) {
    // Only the shifts that ended in December count: 900 + 1 200 + 900 = 3 000 and 3 × 5 = 15
    // hours. The November shift of 700 is left out.
    load({gameAt("dec", at(2026, 12, 5))}, crew({closedShift("old", "anna", at(2026, 11, 28), 700),
                                                 closedShift("a1", "anna", at(2026, 12, 3), 900),
                                                 closedShift("b1", "boris", at(2026, 12, 4), 1200),
                                                 closedShift("a2", "anna", at(2026, 12, 5), 900)}));
    showPage();
    ASSERT_TRUE(page->staffCard()->isVisible());
    // Lines are per person, not per shift: Anna's two December shifts share one line.
    EXPECT_EQ(page->staffCard()->lineCount(), 2);
    EXPECT_EQ(page->staffCard()->summaryLabel()->text(), QStringLiteral("3 смены · 15ч"));
    EXPECT_EQ(page->staffCard()->totalLabel()->text(), QStringLiteral("Итого: ") + money(3000));

    // A month with a game but no closed shift: no staff card.
    ASSERT_TRUE(staff.removeStaff(QStringLiteral("anna")));
    ASSERT_TRUE(staff.removeStaff(QStringLiteral("boris")));
    // The December game is still there, so the card disappears because of the staff and not
    // because the page is empty. Nothing is reloaded or clicked in between; the page follows the
    // staff store.
    EXPECT_FALSE(page->staffCard()->isVisible());
}

TEST_F(ReportsPageTest, TheRatingsFollowThePeriodAndTheOverallOneIsLeftOutOfTheAllView) {
    DatabaseState players;
    for (const char* id : {"db-ivan", "db-olga"}) {
        DbPlayer player;
        player.id = QString::fromUtf8(id);
        // Dropping the three characters of the db- prefix leaves the names ivan and olga.
        player.name = QString::fromUtf8(id).mid(3);
        players.dbPlayers.push_back(player);
        GameRecord record;
        record.ratingPoints = 5;
        players.gameHistory.append(player.id, record);
    }
    Session game = gameAt("dec", at(2026, 12, 5));
    // The ids tie the entrants of the game to the players in the database, which is what puts them
    // in the period's rating.
    game.players[0].player.dbPlayerId = QStringLiteral("db-ivan");
    game.players[1].player.dbPlayerId = QStringLiteral("db-olga");
    load({game}, {}, players);
    showPage();

    ASSERT_TRUE(page->periodRatingCard()->isVisible());
    // Inside the heading the Russian month is written in lower case, unlike in the period label,
    // where it starts with a capital.
    EXPECT_EQ(page->periodRatingCard()->heading()->text(), QStringLiteral("Рейтинг (декабрь 2026)"));
    ASSERT_EQ(page->periodRatingCard()->rows().size(), 2u);
    EXPECT_EQ(page->periodRatingCard()->rows()[0].name, QStringLiteral("ivan")) << "the winner first";
    EXPECT_TRUE(page->overallRatingCard()->isVisible());
    EXPECT_EQ(page->overallRatingCard()->rows().size(), 2u);

    choose(ReportPeriodKind::All);
    EXPECT_TRUE(page->periodRatingCard()->isVisible());
    EXPECT_EQ(page->periodRatingCard()->heading()->text(), QStringLiteral("Рейтинг (за всё время)"));
    // The overall card is hidden by the kind of view, not by the dates: a custom period that falls
    // back to all time still shows it.
    EXPECT_FALSE(page->overallRatingCard()->isVisible());

    // A player deleted from the database leaves the period's rating.
    choose(ReportPeriodKind::Month);
    // The game itself still names both entrants. The rating has to be filtered by the current
    // database, and again as soon as a player is removed.
    ASSERT_TRUE(database.removeDbPlayer(QStringLiteral("db-ivan")));
    ASSERT_EQ(page->periodRatingCard()->rows().size(), 1u);
    EXPECT_EQ(page->periodRatingCard()->rows()[0].name, QStringLiteral("olga"));
}

TEST_F(ReportsPageTest, TheOverallRatingShowsTheFirstFifteen) {
    DatabaseState players;
    for (int index = 0; index < 20; ++index) {
        DbPlayer player;
        player.id = QStringLiteral("db-%1").arg(index);
        player.name = QStringLiteral("Игрок %1").arg(index);
        players.dbPlayers.push_back(player);
        GameRecord record;
        // Points fall with the index, from 100 to 81, so the ranking follows the numbering. The
        // fifteenth row is player 14, with 86 points.
        record.ratingPoints = 100 - index;
        players.gameHistory.append(player.id, record);
    }
    load({gameAt("dec", at(2026, 12, 5))}, {}, players);
    showPage();
    ASSERT_EQ(page->overallRatingCard()->rows().size(), 15u);
    EXPECT_EQ(page->overallRatingCard()->rows().back().name, QStringLiteral("Игрок 14"));
    EXPECT_FALSE(page->periodRatingCard()->isVisible()) << "nobody of the period is in the database";
}

TEST_F(ReportsPageTest, TheGamesCardListsThePeriodsGamesNewestFirst) {
    // The games differ in name, day and extra sales, so a mixed-up order or column shows in the
    // texts.
    Session older = gameAt("older", at(2026, 12, 2), "Турбо четверг");
    Session newer = gameAt("newer", at(2026, 12, 9), "Main Event");
    newer.players[0].player.extras = {{QStringLiteral("food"), 80, Json::object()}};
    load({newer, older});
    showPage();
    ReportGameRows* rows = page->gameRows();
    ASSERT_EQ(rows->games().size(), 2u);
    // Row 0 is the game of 9 December. It has five texts: name, date with entrants, pool, fee and
    // the 80 of extra sales; the staff column is empty and adds no text.
    EXPECT_EQ(rows->lineTexts(0),
              (QStringList{QStringLiteral("Main Event"), QStringLiteral("2026-12-09 · 2 игрока"),
                           QStringLiteral("Фонд ") + money(1000), QStringLiteral("Сбор ") + money(100),
                           QStringLiteral("Доп ") + money(80)}));
    EXPECT_EQ(rows->lineTexts(1).size(), 4) << "no staff and no extra sales: those columns stay empty";
    // The list is exactly as tall as its rows, with nothing added for gaps or margins.
    EXPECT_EQ(rows->height(), 2 * ReportGameRows::kRowHeight);
}

TEST_F(ReportsPageTest, TheTrendHasTwelveMonthsEndingWithTheShownOneEmptyMonthsAtZero) {
    // The twelve bars run from January to December 2026, so index 11 is December, 10 is November
    // and 9 is October.
    load({gameAt("dec", at(2026, 12, 5)), gameAt("oct", at(2026, 10, 3))});
    showPage();
    ReportTrendCard* trend = page->trendCard();
    ASSERT_TRUE(trend->isVisible());
    const QList<qreal> profits = trend->profitValues();
    const QList<qreal> fees = trend->clubFeeValues();
    ASSERT_EQ(profits.size(), 12);
    ASSERT_EQ(fees.size(), 12);
    EXPECT_EQ(profits[11], 300);
    EXPECT_EQ(fees[11], 100);
    EXPECT_EQ(profits[10], 0) << "November had no game: a bar of 0";
    EXPECT_EQ(profits[9], 300);
    const QStringList labels = trend->periodLabels();
    ASSERT_EQ(labels.size(), 12);
    // The January label carries the year, while the December one is the month alone.
    EXPECT_EQ(labels.front(), QStringLiteral("Янв ’26"));
    EXPECT_EQ(labels.back(), QStringLiteral("Дек"));
    EXPECT_EQ(trend->heading()->text(), QStringLiteral("Последние 12 месяцев"));

    trend->showBarDetails(11);
    EXPECT_EQ(trend->detailsLabel()->text(),
              QStringLiteral("Декабрь 2026  ·  Прибыль 300₴  ·  Клубный сбор 100₴"));
    // A negative index means no bar is pointed at and must clear the text.
    trend->showBarDetails(-1);
    EXPECT_TRUE(trend->detailsLabel()->text().isEmpty());

    // Two weeks back from 14.12 is the week from 30.11, which holds the game of 5 December. The
    // trend always ends with the period on show, so its last bar has the profit of 300 and the
    // label of that Monday.
    choose(ReportPeriodKind::Week);
    click(controls()->backButton());
    click(controls()->backButton());  // the week of 30.11 — 06.12
    EXPECT_EQ(trend->heading()->text(), QStringLiteral("Последние 12 недель"));
    ASSERT_EQ(trend->profitValues().size(), 12);
    EXPECT_EQ(trend->profitValues()[11], 300);
    EXPECT_EQ(trend->periodLabels().back(), QStringLiteral("30.11"));
}

TEST_F(ReportsPageTest, WithoutTheChartModuleTheTrendCardSaysSoAndTheRestOfThePageStands) {
    // The factory has to be removed before showPage(), since the page is built from this context.
    context.makeTrendChart = nullptr;
    load({gameAt("dec", at(2026, 12, 5))});
    showPage();
    ReportTrendCard* trend = page->trendCard();
    EXPECT_EQ(trend->chart(), nullptr);
    auto* unavailable = trend->findChild<QLabel*>(QStringLiteral("reportTrendUnavailable"));
    ASSERT_NE(unavailable, nullptr);
    EXPECT_TRUE(unavailable->isVisible());
    EXPECT_EQ(unavailable->text(), QStringLiteral("График не показан: не загрузился его модуль."));
    EXPECT_EQ(trend->heading()->text(), QStringLiteral("Последние 12 месяцев"));
    // With no chart there are no bar values to read back, yet the tiles must still count the game.
    EXPECT_TRUE(trend->profitValues().isEmpty());
    EXPECT_EQ(page->tiles()->value(ReportTiles::Games)->text(), QStringLiteral("1"));

    // The details do not depend on the chart. Bar 0 of the twelve months that end with December
    // 2026 is January 2026, which had no game and gives zeros.
    trend->showBarDetails(0);
    EXPECT_EQ(trend->detailsLabel()->text(),
              QStringLiteral("Январь 2026  ·  Прибыль 0₴  ·  Клубный сбор 0₴"));
}

TEST_F(ReportsPageTest, AStoreChangeRefreshesThePage) {
    load({});
    showPage();
    EXPECT_TRUE(page->emptyText()->isVisible());

    // The store is changed after the page is shown, with no reload, so these checks pass only if
    // the page listens to it. The game ended at 19:00, an hour before the clock's time.
    ASSERT_TRUE(history.addSession(gameAt("new", at(2026, 12, 16, 19))));
    EXPECT_FALSE(page->emptyText()->isVisible());
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("1 игра"));
    EXPECT_EQ(page->tiles()->value(ReportTiles::Games)->text(), QStringLiteral("1"));
    EXPECT_FALSE(page->staffCard()->isVisible());

    const QString anna =
        staff.addStaff(QStringLiteral("Анна"), StaffRole::Admin, QString(), PaymentType::Hourly, 200)
            .value()
            .id;
    const Result<Shift, RecordChangeError> shift = staff.startShift(anna, QStringLiteral("Пятничный турнир"));
    ASSERT_TRUE(shift);
    EXPECT_FALSE(page->staffCard()->isVisible()) << "an open shift does not count";
    // The clock moves before the shift is closed, so that the shift lasts an hour; it then ends at
    // 21:00 on 16 December, inside the month on show.
    clock.advance(kHour);
    ASSERT_TRUE(staff.endShift(shift.value().id, std::nullopt));
    EXPECT_TRUE(page->staffCard()->isVisible());

    // The closed shift remains, but without a game the period falls back to the empty text.
    ASSERT_TRUE(history.deleteSession(QStringLiteral("new")));
    EXPECT_TRUE(page->emptyText()->isVisible());
}

TEST_F(ReportsPageTest, TheEnglishInterfaceShowsTheCardsInEnglish) {
    // The language is set before the page is built, so its texts are in English from the start.
    context.language->setLang(QStringLiteral("en"));
    load({gameAt("dec", at(2026, 12, 5))});
    showPage();
    EXPECT_EQ(controls()->periodLabel()->text(), QStringLiteral("December 2026"));
    EXPECT_EQ(controls()->kindButton(ReportPeriodKind::Custom)->text(), QStringLiteral("Period"));
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("1 game"));
    // The English month keeps its capital inside the heading, where the Russian one is put in
    // lower case.
    EXPECT_EQ(page->periodRatingCard()->heading()->text(), QStringLiteral("Rating (December 2026)"));
    EXPECT_EQ(page->overallRatingCard()->heading()->text(), QStringLiteral("Overall rating"));
    EXPECT_EQ(page->trendCard()->heading()->text(), QStringLiteral("Last 12 months"));
}
