/*
 * Checks the club report's arithmetic on small hand-made data: money, staff pay, ratings, the
 * assembled report, its JSON and the trend bars. The helpers at the top build sessions, shifts and
 * players with just the fields a figure depends on, and the tests pass them to the compute
 * functions. Months and weeks are bounded in local time, so the time zone is set while the program
 * starts, before a test asks for a date. Several functions take or return pointers into the
 * vectors built here, which therefore have to outlive the results.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "tests/support/HistorySessions.h"
#include "tests/support/LocalTime.h"
#include "ui/reports/ReportFigures.h"

namespace {
// Initialised before main runs the tests, so each localMs() call in them already uses Kyiv time.
// The first money test asserts the result.
const bool kFiguresKyivTime = useKyivTime();

constexpr qint64 kHour = 3'600'000;

// The end is inclusive: 23:59 plus 59'999 ms is the last millisecond of 31 December, and 1 January
// begins one later.
ReportPeriod december2026() {
    return {localMs(2026, 12, 1), localMs(2026, 12, 31, 23, 59) + 59'999, QStringLiteral("Декабрь 2026")};
}

// A game finished at `finishedAt` with this gross pool, these payouts and these staff earnings.
Session moneySession(const char* id, qint64 finishedAt, double grossPool,
                     std::initializer_list<double> payouts,
                     std::initializer_list<double> staffEarnings = {}) {
    Session session = testSession(id, {});
    session.finishedAt = finishedAt;
    session.summary.grossPool = grossPool;
    // Payouts are listed from first place down, so {3000, 1500} gives 3000 to place 1 and 1500 to
    // place 2.
    int place = 1;
    for (double amount : payouts) {
        session.finalPayouts.push_back({place++, amount, Json::object()});
    }
    for (double earnings : staffEarnings) {
        StaffRecord record;
        record.earnings = earnings;
        // One record per amount; its other fields keep their defaults because the money figures
        // need just the earnings.
        session.staffRecords.push_back(record);
    }
    return session;
}

ExtraSale sale(const char* category, double amount) {
    ExtraSale extra;
    extra.category = QString::fromUtf8(category);
    extra.amount = amount;
    return extra;
}

// Points into the caller's vector without copying. The vector must outlive the result and must not
// grow meanwhile, since growing can move its elements.
std::vector<const Session*> pointersTo(const std::vector<Session>& sessions) {
    std::vector<const Session*> pointers;
    for (const Session& session : sessions) {
        pointers.push_back(&session);
    }
    return pointers;
}

StaffMember member(const char* id, const char* name, StaffRole role) {
    StaffMember m;
    m.id = QString::fromUtf8(id);
    m.name = QString::fromUtf8(name);
    m.role = role;
    return m;
}

// Without endedAt the shift is still open. Typed hours, when given, replace the time between start
// and end.
Shift shift(const char* staffId, qint64 startedAt, std::optional<qint64> endedAt, double earnings,
            std::optional<double> manualHours = std::nullopt) {
    Shift s;
    // Made of the member and the start time, so two shifts of one member get different ids when
    // they start at different times.
    s.id = QStringLiteral("sh-%1-%2").arg(QString::fromUtf8(staffId)).arg(startedAt);
    s.staffId = QString::fromUtf8(staffId);
    s.startedAt = startedAt;
    s.endedAt = endedAt;
    s.earnings = earnings;
    s.manualHours = manualHours;
    return s;
}

DbPlayer dbPlayer(const char* id, const char* name, qint64 adjustment = 0) {
    DbPlayer player;
    player.id = QString::fromUtf8(id);
    player.name = QString::fromUtf8(name);
    player.ratingAdjustment = adjustment;
    return player;
}

// A session player linked to the database player `dbId` (none for nullptr) at `place`.
SessionPlayer linked(const char* dbId, std::optional<int> place) {
    // The name in the game differs from the one in the database on purpose: a rating line that
    // took its name from the session would be caught.
    SessionPlayer entry = testSessionPlayer({"roster-id", "Имя в игре", place, 400, 0});
    if (dbId != nullptr) {
        entry.player.dbPlayerId = QString::fromUtf8(dbId);
    }
    return entry;
}
}  // namespace

TEST(ReportMoneyTest, ProfitIsThePoolLessPrizesAndStaffCosts) {
    ASSERT_TRUE(kFiguresKyivTime);
    const std::vector<Session> sessions{
        moneySession("b", localMs(2026, 12, 12), 6000, {3000, 1500}),
        moneySession("a", localMs(2026, 12, 5), 4000, {2000, 1000}, {400, 200}),
    };
    // Prizes are 3000 + 1500 + 2000 + 1000 = 7500 and staff 400 + 200 = 600, which leaves 10000 -
    // 7500 - 600 = 1900.
    const ReportMoney money = computeReportMoney(pointersTo(sessions));
    EXPECT_EQ(money.grossPool, 10000);
    EXPECT_EQ(money.prizesPaid, 7500);
    EXPECT_EQ(money.staffCosts, 600);
    EXPECT_EQ(money.bountiesPaid, 0);
    EXPECT_EQ(money.profit, 1900);
}

TEST(ReportMoneyTest, BountiesPaidOutLowerTheProfit) {
    Session session = moneySession("k", localMs(2026, 12, 5), 4000, {2500});
    // Bounties of 300 and 100 are paid on top of the 2500 prize, leaving 1100 of the 4000.
    session.players = {testSessionPlayer({"a", "A", 1, 2000, 2500, PaymentMethod::Cash, 300}),
                       testSessionPlayer({"b", "B", 2, 2000, 0, PaymentMethod::Cash, 100})};
    const ReportMoney money = computeReportMoney({&session});
    EXPECT_EQ(money.bountiesPaid, 400);
    EXPECT_EQ(money.profit, 4000 - 2500 - 400);
}

TEST(ReportMoneyTest, TakingsCountOnlyPositiveAmountsByTheirMethod) {
    Session session = moneySession("t", localMs(2026, 12, 5), 0, {});
    // Each row after the first three has a reason to be left out: no payment method, nothing paid,
    // or a negative amount.
    session.players = {
        testSessionPlayer({"c1", "Cash", 1, 400, 0, PaymentMethod::Cash}),
        testSessionPlayer({"c2", "Cash", 2, 800, 0, PaymentMethod::Cash}),
        testSessionPlayer({"k1", "Card", 3, 600, 0, PaymentMethod::Card}),
        testSessionPlayer({"n1", "Unpaid", 4, 1000, 0, PaymentMethod::None}),
        testSessionPlayer({"z1", "Free seat", 5, 0, 0, PaymentMethod::Card}),
        testSessionPlayer({"r1", "Refunded", 6, -200, 0, PaymentMethod::Cash}),
    };
    // A record written without a payment method reads as none.
    Json noMethod = session.players[1].toJson();
    // Made from the 800 cash player, so reading a missing method as cash would raise the cash
    // takings from 1200 to 2000.
    noMethod.erase("paymentMethod");
    session.players.push_back(SessionPlayer::fromJson(noMethod));

    const ReportMoney money = computeReportMoney({&session});
    // 400 + 800. Counting the refund of 200 would give 1000.
    EXPECT_EQ(money.cashTakings, 1200);
    EXPECT_EQ(money.cardTakings, 600);
}

TEST(ReportMoneyTest, ExtraSalesAddUpByCategoryAndStayOutOfTheProfit) {
    Session first = moneySession("x1", localMs(2026, 12, 5), 1000, {800});
    first.players = {testSessionPlayer({"a", "A", 1, 500, 800}), testSessionPlayer({"b", "B", 2, 500, 0})};
    // Drinks are sold twice to one player, and the second player's sales are of other categories,
    // so the sums have to run over both sales and players.
    first.players[0].player.extras = {sale("drinks", 120), sale("food", 200), sale("drinks", 30)};
    first.players[1].player.extras = {sale("hookah", 350), sale("cigars", 70)};
    first.summary.totalPlayers = 2;
    first.summary.totalRebuys = 3;
    first.summary.totalAddons = 1;
    Session second = moneySession("x2", localMs(2026, 12, 6), 0, {});
    second.summary.totalPlayers = 5;
    second.summary.totalRebuys = 2;

    // The player, rebuy and add-on counts come from the summaries of both games: 2 + 5 players
    // although only two are listed, and 3 + 2 rebuys.
    const ReportMoney money = computeReportMoney({&second, &first});
    EXPECT_EQ(money.drinks, 150);
    EXPECT_EQ(money.food, 200);
    EXPECT_EQ(money.hookah, 350);
    EXPECT_EQ(money.extrasTotal, 770) << "a sale of another category counts in the total only";
    // Pool less prizes, 1000 - 800. Adding the 770 of sales would give 970.
    EXPECT_EQ(money.profit, 200);
    EXPECT_EQ(money.players, 7);
    EXPECT_EQ(money.rebuys, 5);
    EXPECT_EQ(money.addons, 1);
}

TEST(ReportStaffTest, MembersAreGroupedAndListedByPayWithDeletedMembersAsQuestionMarks) {
    const std::vector<StaffMember> staff{member("d1", "Дилер Аня", StaffRole::Dealer),
                                         member("m1", "Менеджер Олег", StaffRole::Manager),
                                         member("a1", "Админ Ира", StaffRole::Admin)};
    const qint64 day = localMs(2026, 12, 10, 18);
    const std::vector<Shift> shifts{
        shift("d1", day, day + 80 * 60'000, 200),      // 1 h 20 min
        shift("gone", day, day + 2 * kHour, 300),      // the member was deleted since
        shift("a1", day, day + 3 * kHour, 300),        // ties with "gone", whose first shift came first
        shift("m1", day, day + 2 * kHour, 1000, 5.0),  // typed hours count, not the clock
        shift("d1", day + kHour, day + kHour + 80 * 60'000, 200),
    };
    std::vector<const Shift*> selected;
    // By reference: a copy in the loop would leave each pointer aimed at a variable that is gone
    // after its turn.
    for (const Shift& s : shifts) {
        selected.push_back(&s);
    }

    const ReportStaff report = computeReportStaff(selected, staff);
    EXPECT_EQ(report.shifts, 5);
    // Each shift rounded first: 1.3 + 2 + 3 + 5 + 1.3, not the 12.67 of the unrounded hours.
    EXPECT_DOUBLE_EQ(report.hours, 12.6);
    // Pay is 200 + 300 + 300 + 1000 + 200 over the five shifts, including the deleted member's.
    EXPECT_EQ(report.pay, 2000);

    ASSERT_EQ(report.members.size(), 4u);
    // The manager leads with 1000, then the dealer with 400 from two shifts, then the two members
    // with 300 each.
    EXPECT_EQ(report.members[0].name, QStringLiteral("Менеджер Олег"));
    EXPECT_EQ(report.members[0].role, StaffRole::Manager);
    EXPECT_DOUBLE_EQ(report.members[0].hours, 5.0);
    EXPECT_EQ(report.members[1].staffId, QStringLiteral("d1"));
    EXPECT_EQ(report.members[1].shifts, 2);
    EXPECT_DOUBLE_EQ(report.members[1].hours, 160.0 / 60.0) << "a member's hours are summed unrounded";
    EXPECT_EQ(report.members[1].pay, 400);
    // A member who is no longer on the staff list keeps their id, hours and pay in the report. The
    // name becomes "?" and the role reads as dealer, since there is nobody to take them from.
    EXPECT_EQ(report.members[2], (ReportStaffLine{"gone", "?", StaffRole::Dealer, 1, 2.0, 300}));
    EXPECT_EQ(report.members[3].name, QStringLiteral("Админ Ира"));
}

// Selection goes by the closing time alone. A shift begun in one month and ended in the next
// belongs wholly to the second and is not split.
TEST(ReportStaffTest, AShiftCountsInThePeriodItWasClosedInAndOpenShiftsNever) {
    const ReportPeriod december = december2026();
    // Starts one millisecond after december2026() ends, so the shift over New Year has exactly one
    // period to fall into.
    const ReportPeriod january{localMs(2027, 1, 1), localMs(2027, 1, 31, 23, 59) + 59'999, {}};
    const std::vector<Shift> shifts{
        shift("d1", localMs(2026, 12, 31, 20), localMs(2027, 1, 1, 4), 800),  // over New Year's Eve
        shift("d1", localMs(2026, 12, 20, 18), std::nullopt, 0),              // still open
        shift("d1", localMs(2026, 11, 30, 20), localMs(2026, 12, 1, 2), 500),
    };
    const std::vector<const Shift*> inDecember = shiftsIn(shifts, december);
    ASSERT_EQ(inDecember.size(), 1u);
    // Compares addresses, not values: the result points at the caller's shifts instead of copies.
    EXPECT_EQ(inDecember[0], &shifts[2]);
    const std::vector<const Shift*> inJanuary = shiftsIn(shifts, january);
    ASSERT_EQ(inJanuary.size(), 1u);
    EXPECT_EQ(inJanuary[0], &shifts[0]);
}

TEST(ReportRatingTest, PeriodPointsGoToPlayersStillInTheDatabaseUnderTheirCurrentName) {
    const std::vector<DbPlayer> database{dbPlayer("p1", "Иван Петрович"), dbPlayer("p2", "Ольга"),
                                         dbPlayer("p3", "Пётр"), dbPlayer("p4", "Мария", 500)};
    Session newer = moneySession("n", localMs(2026, 12, 12), 0, {});
    // Two of the four entries can earn nothing: one names a player who is not in the database, the
    // other is not linked to a player at all.
    newer.players = {linked("p3", 1), linked("p1", 2), linked("deleted", 3), linked(nullptr, 4)};
    Session older = moneySession("o", localMs(2026, 12, 5), 0, {});
    // A linked player without a place still gets a line, with one point and one game.
    older.players = {linked("p1", 3), linked("p2", 1), linked("p4", std::nullopt)};

    // p1: 8 + 6. p3 and p2 tie at 10: p3 was met first (the newer game comes first), whatever the database
    // order. p4 without a place: 1, its hand adjustment is no game result. The deleted player earns nothing.
    const std::vector<ReportRatingLine> expected{
        {"p1", "Иван Петрович", 14, 2}, {"p3", "Пётр", 10, 1}, {"p2", "Ольга", 10, 1}, {"p4", "Мария", 1, 1}};
    // The order of the two sessions matters because it breaks the tie at 10 points. With the older
    // game first, p2 would be met before p3.
    EXPECT_EQ(computePeriodRating({&newer, &older}, database), expected);
}

TEST(ReportTest, GathersThePeriodsGamesNewestFirstWithTheirCurrencyAndTheWholeLeaderboard) {
    // One minute before December. Its large pool, its payout and its euro sign would show at once
    // in the totals or the currency if it were let in.
    Session outside = moneySession("nov", localMs(2026, 11, 30, 23, 59), 9999, {9999});
    outside.config.currency = QStringLiteral("€");
    Session newest = moneySession("dec2", localMs(2026, 12, 20), 6000, {4500});
    newest.config.currency = QStringLiteral("$");
    newest.config.name = QStringLiteral("Воскресный");
    newest.date = QStringLiteral("2026-12-20");
    newest.summary.totalPlayers = 15;
    newest.summary.clubFee = 600;
    newest.players = {linked("p1", 1)};
    newest.players[0].player.extras = {sale("food", 250)};
    // The club's staff cost of 600 is in the game's own record, while the shift below has pay of
    // 500. The two differ so that the test can tell which of them the profit uses.
    Session older = moneySession("dec1", localMs(2026, 12, 3), 4000, {3000}, {600});
    older.config.currency = QStringLiteral("₴");
    const std::vector<Session> sessions{newest, older, outside};

    const std::vector<DbPlayer> database{dbPlayer("p1", "Иван"), dbPlayer("p2", "Ольга", 7),
                                         dbPlayer("p3", "Нет игр")};
    GameHistory history;
    GameRecord record;
    record.ratingPoints = 4;
    // The history is what the overall rating reads for p1, so its 4 points stand apart from the 10
    // that the December win earns in the period rating.
    history.append(QStringLiteral("p1"), record);
    const std::vector<StaffMember> staff;
    const std::vector<Shift> shifts{shift("d1", localMs(2026, 12, 3, 18), localMs(2026, 12, 3, 23), 500)};

    const Report report = computeReport(december2026(), {sessions, staff, shifts, database, history});
    EXPECT_EQ(report.period, december2026());
    ASSERT_EQ(report.games.size(), 2u);
    EXPECT_EQ(report.currency, QStringLiteral("$")) << "the currency of the newest game of the period";
    // Each game line carries its own figures: 15 players, a pool of 6000, a club fee of 600, no
    // staff cost and 250 of extra sales.
    EXPECT_EQ(report.games[0], (ReportGameLine{"dec2", "Воскресный", "2026-12-20", 15, 6000, 600, 0, 250}));
    EXPECT_EQ(report.games[1].sessionId, QStringLiteral("dec1"));
    EXPECT_EQ(report.games[1].staffCosts, 600);
    EXPECT_EQ(report.money.profit, 10000 - 7500 - 600);
    EXPECT_EQ(report.staff.pay, 500) << "shifts are reported, but only game staff records cost the profit";
    ASSERT_EQ(report.periodRating.size(), 1u);
    // First place in the one game with a linked player; the 4 points of the history do not count
    // here.
    EXPECT_EQ(report.periodRating[0].points, 10);

    // The overall rating is the database leaderboard: points of records plus adjustment, the idle dropped.
    ASSERT_EQ(report.overallRating.size(), 2u);
    // p2 leads with 7 from the adjustment alone, ahead of p1 with 4 from one recorded game. p3 has
    // neither and is left out.
    EXPECT_EQ(report.overallRating[0].player.id, QStringLiteral("p2"));
    EXPECT_EQ(report.overallRating[0].rating, 7);
    EXPECT_EQ(report.overallRating[1].player.id, QStringLiteral("p1"));
    EXPECT_EQ(report.overallRating[1].games, 1);
}

TEST(ReportTest, AnEmptyPeriodHasNoGamesNoCurrencyAndZeroMoney) {
    // There is a game, but in November, so the period is empty through selection and not for lack
    // of data.
    const std::vector<Session> sessions{moneySession("nov", localMs(2026, 11, 15), 5000, {4000})};
    const std::vector<StaffMember> staff;
    const std::vector<Shift> shifts;
    const std::vector<DbPlayer> database;
    const GameHistory history;
    const Report report = computeReport(december2026(), {sessions, staff, shifts, database, history});
    EXPECT_TRUE(report.games.empty());
    EXPECT_TRUE(report.currency.isEmpty());
    // The whole structure is compared with a default one, so an amount leaking in from November
    // would fail here whichever field it reached.
    EXPECT_EQ(report.money, ReportMoney{});
}

TEST(ReportJsonTest, EveryFigureIsWrittenUnderItsPlainNameWithWholeAmountsAsIntegers) {
    Session session = moneySession("s", localMs(2026, 12, 5), 4000, {3000}, {600});
    // Paid by card with a bounty of 50, so the JSON shows the payment method and the bounty in
    // separate fields.
    session.players = {testSessionPlayer({"a", "A", 1, 400, 0, PaymentMethod::Card, 50})};
    const std::vector<Session> sessions{session};
    const std::vector<StaffMember> staff{member("d1", "Аня", StaffRole::Admin)};
    const std::vector<Shift> shifts{shift("d1", localMs(2026, 12, 5, 18), localMs(2026, 12, 5, 20, 30), 375)};
    const std::vector<DbPlayer> database;
    const GameHistory history;
    const Report report = computeReport(december2026(), {sessions, staff, shifts, database, history});

    // Parsing keeps whole numbers and fractions apart, so comparing dumps catches an amount
    // written as 4000.0. The profit is 4000 - 3000 - 50 - 600 = 350. The player count is 0 because
    // it comes from the summary, which is left unset here.
    const Json json = Json::parse(toJsonText(report.toJson()));
    EXPECT_EQ(
        json.at("money").dump(),
        R"({"grossPool":4000,"clubFee":0,"prizesPaid":3000,"bountiesPaid":50,"players":0,"rebuys":0,)"
        R"("addons":0,"cashTakings":0,"cardTakings":400,"drinks":0,"food":0,"hookah":0,"extrasTotal":0,)"
        R"("staffCosts":600,"profit":350})");
    // Hours keep their fraction (18:00 to 20:30 is 2.5) while the pay next to them is a whole
    // number.
    EXPECT_EQ(json.at("staff").dump(),
              R"({"shifts":1,"hours":2.5,"pay":375,"members":[{"staffId":"d1","name":"Аня","role":"admin",)"
              R"("shifts":1,"hours":2.5,"pay":375}]})");
    EXPECT_EQ(json.at("period").at("label"), "Декабрь 2026");
    for (const char* key : {"currency", "periodRating", "overallRating", "games"}) {
        EXPECT_TRUE(json.contains(key)) << key;
    }
    // The game's own staff cost, not the 375 of the shift.
    EXPECT_EQ(json.at("games")[0].at("staffCosts"), 600);
}

TEST(ReportTrendTest, TwelveMonthsEndingWithThePeriodsMonthWithZerosForEmptyMonths) {
    // Two sessions sit on the edges: the first moment of January 2026 belongs to the oldest bar,
    // and the last minute of December 2025 falls just before it.
    const std::vector<Session> sessions{
        moneySession("dec", localMs(2026, 12, 31, 23, 59), 3000, {2000}),
        moneySession("oct", localMs(2026, 10, 10), 1000, {400}, {100}),
        moneySession("jan", localMs(2026, 1, 1), 500, {100}),            // the first bar's first minute
        moneySession("dec25", localMs(2025, 12, 31, 23, 59), 9000, {}),  // thirteen months back: left out
    };
    const std::vector<TrendBar> bars = computeTrend(ReportPeriodKind::Month, december2026(), sessions);
    ASSERT_EQ(bars.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(bars[i].start, localMs(2026, i + 1, 1)) << i;
        // The expected end is found through the calendar, because months differ in length and two
        // of them contain a clock change. Adding a fixed number of days in milliseconds would
        // miss.
        const QDate nextFirst = QDate(2026, i + 1, 1).addMonths(1);
        EXPECT_EQ(bars[i].end, nextFirst.startOfDay().toMSecsSinceEpoch() - 1) << i;
    }
    // 500 - 100 for January, 1000 - 400 - 100 for October and 3000 - 2000 for December; the index
    // is the month less one.
    EXPECT_EQ(bars[0].profit, 400);
    EXPECT_EQ(bars[9].profit, 500);
    EXPECT_EQ(bars[11].profit, 1000);
    // February to September and November. An empty month keeps its place with zeros, so the chart
    // always has twelve bars.
    for (int empty : {1, 2, 3, 4, 5, 6, 7, 8, 10}) {
        EXPECT_EQ(bars[empty], (TrendBar{bars[empty].start, bars[empty].end, 0, 0})) << empty;
    }
}

TEST(ReportTrendTest, TheWeekViewHasTwelveWeeksAndAllTimeEndsWhenItWasSet) {
    const qint64 sunday = localMs(2026, 12, 20, 12);
    const ReportPeriod week{localMs(2026, 12, 14), localMs(2026, 12, 20, 23, 59) + 59'999, {}};
    std::vector<Session> sessions{moneySession("w", sunday, 700, {200})};
    sessions[0].summary.clubFee = 70;

    const std::vector<TrendBar> weeks = computeTrend(ReportPeriodKind::Week, week, sessions);
    ASSERT_EQ(weeks.size(), 12u);
    // Eleven weeks (77 days) before Monday 14 December. Kyiv's clocks go back in late October, so
    // one week in between is an hour longer than the others and a fixed step in milliseconds would
    // drift.
    EXPECT_EQ(weeks.front().start, localMs(2026, 9, 28));
    EXPECT_EQ(weeks.back().start, localMs(2026, 12, 14));
    EXPECT_EQ(weeks.back().end, week.end);
    EXPECT_EQ(weeks.back().profit, 500);
    EXPECT_EQ(weeks.back().clubFee, 70);
    for (std::size_t i = 1; i < weeks.size(); ++i) {
        EXPECT_EQ(weeks[i].start, weeks[i - 1].end + 1) << "no gap and no overlap between weeks";
    }

    // All time starts at 0, so the bars cannot be counted from the start; they go back twelve
    // months from the period's end, here 3 February 2027.
    const ReportPeriod allTime{0, localMs(2027, 2, 3, 10), {}};
    const std::vector<TrendBar> months = computeTrend(ReportPeriodKind::All, allTime, sessions);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.back().start, localMs(2027, 2, 1));
    EXPECT_EQ(months.front().start, localMs(2026, 3, 1));
    // With March 2026 at index 0, December is index 9: the same 700 - 200 as in the week view.
    EXPECT_EQ(months[9].profit, 500);
}
