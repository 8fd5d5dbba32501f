/*
 * Runs the report query in-process through runQueryMode and checks its JSON answer, exit code and
 * error text. The usual path is a TempDataDir, then a small club's records written into it as
 * three files, then askReport, which captures the output streams. askReport is given no folder, so
 * the TempDataDir has to exist before the call. Expected figures come from computeReport on the
 * same records in memory, backed by a few numbers worked out by hand. The clock is fixed because
 * the default period and the week offsets count from the current moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <sstream>

#include "src/app/QueryMode.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HistorySessions.h"
#include "tests/support/LocalTime.h"
#include "tests/support/TempDataDir.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/reports/ReportFigures.h"

using ::testing::HasSubstr;

namespace {
// Initialised with the globals, so the call is made before a test body works out a local time; the
// first test asserts that it returned true.
const bool kKyivTime = useKyivTime();

struct ReportOutcome {
    int exitCode;
    std::string out;
    std::string err;

    // Parsing throws on empty text, and a failed query leaves `out` empty, so check exitCode first
    // to see the query's own error instead of a parse exception.
    Json json() const { return Json::parse(out); }
};

// The report question asked on 17 December 2026 at noon, local time.
ReportOutcome askReport(const std::string& arguments) {
    // Stays empty: the arguments travel as the last item of the argument list, not through the
    // input stream.
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const FakeClock clock(localMs(2026, 12, 17, 12));
    const int code = runQueryMode({"blindclock", "--query", "report", QString::fromStdString(arguments)}, in,
                                  out, err, &clock);
    return {code, out.str(), err.str()};
}

void writeFile(const QString& path, const std::string& text) {
    QFile file(path);
    // ASSERT_TRUE returns from this helper only: a failed open marks the test as failed, but the
    // caller carries on. WriteOnly truncates an existing file, so a second call for the same path
    // replaces the text.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// A finished two-player game: 2 × 400 comes in and 700 is paid out, which leaves 100 before staff
// costs. Only the second player is given a cash payment, so cash takings are 400 and not 800.
Session gameAt(const char* id, qint64 finishedAt, const char* dbPlayerId) {
    Session session =
        testSession(id, {{"w", "Иван", 1, 400, 700}, {"l", "Ольга", 2, 400, 0, PaymentMethod::Cash}});
    session.finishedAt = finishedAt;
    session.finalPayouts = {{1, 700, Json::object()}};
    // Only the winner is tied to a database player. The session itself names him "Иван" whatever
    // the id, so a rating that shows "Иван Иванов" must have taken the name from the database.
    session.players[0].player.dbPlayerId = QString::fromUtf8(dbPlayerId);
    return session;
}

// Records of a small club: a December and a November game, one December shift, two database players.
struct ClubRecords {
    HistoryState history;
    StaffState staff;
    DatabaseState database;

    ClubRecords() {
        history.sessions = {gameAt("dec", localMs(2026, 12, 12, 23), "p1"),
                            gameAt("nov", localMs(2026, 11, 20, 23), "p2")};
        // Only the December game carries a staff cost, so its profit is 50 while November's stays
        // at 100.
        history.sessions[0].staffRecords.push_back(StaffRecord{});
        history.sessions[0].staffRecords[0].earnings = 50;
        StaffMember dealer;
        dealer.id = QStringLiteral("d1");
        dealer.name = QStringLiteral("Аня");
        staff.staff = {dealer};
        Shift shift;
        shift.id = QStringLiteral("sh1");
        shift.staffId = QStringLiteral("d1");
        shift.startedAt = localMs(2026, 12, 12, 18);
        shift.endedAt = localMs(2026, 12, 12, 23);
        // Does not enter the profit: December's expected 50 takes off the session's staff earnings
        // of 50 and leaves this 750 alone.
        shift.earnings = 750;
        staff.shifts = {shift};
        DbPlayer ivan;
        ivan.id = QStringLiteral("p1");
        ivan.name = QStringLiteral("Иван Иванов");
        DbPlayer olga;
        olga.id = QStringLiteral("p2");
        olga.name = QStringLiteral("Ольга");
        olga.ratingAdjustment = 3;
        database.dbPlayers = {ivan, olga};
    }

    void writeTo(const TempDataDir& data) const {
        writeFile(data.filePath("game-history.json"), toJsonText(HistoryStore::stateToJson(history)));
        writeFile(data.filePath("staff-database.json"), toJsonText(StaffStore::stateToJson(staff)));
        writeFile(data.filePath("player-database.json"), toJsonText(DatabaseStore::stateToJson(database)));
    }

    // What the reports page computes for the same period, as the query should write it.
    Json reportJson(const ReportPeriod& period) const {
        // The trip through text gives the expected values the same conversion to JSON text and
        // back as the answer, so the two can be compared member by member.
        return Json::parse(toJsonText(computeReport(period, {history.sessions, staff.staff, staff.shifts,
                                                             database.dbPlayers, database.gameHistory})
                                          .toJson()));
    }
};
}  // namespace

TEST(ReportQueryTest, TheDefaultIsTheCurrentMonthWithEveryFigureTheSameFunctionsGive) {
    ASSERT_TRUE(kKyivTime);
    TempDataDir data;
    const ClubRecords club;
    club.writeTo(data);

    const ReportOutcome outcome = askReport("{}");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const Json answer = outcome.json();
    // Given "{}", the answer spells out the selection it settled on. Its months count from 0, so
    // 11 is December, while localMs takes 12 for the same month.
    EXPECT_EQ(answer.at("selection"), Json::parse(R"({"period":"month","weekOffset":0,"month":11,"year":2026,
        "firstDay":null,"lastDay":null,"now":)" + std::to_string(localMs(2026, 12, 17, 12)) +
                                                  "}"));
    // The end is inclusive: one millisecond before local midnight on 1 January.
    const ReportPeriod december{localMs(2026, 12, 1), localMs(2027, 1, 1) - 1,
                                QStringLiteral("Декабрь 2026")};
    const Json expected = club.reportJson(december);
    // Walks the expected members, so extra ones in the answer, such as "selection", do no harm,
    // while a missing one makes at() throw and fails the test.
    for (const auto& member : expected.items()) {
        EXPECT_EQ(answer.at(member.key()), member.value()) << member.key();
    }
    // Spot checks that the figures are the December ones.
    EXPECT_EQ(answer.at("period").at("label"), "Декабрь 2026");
    EXPECT_EQ(answer.at("games").size(), 1u);
    EXPECT_EQ(answer.at("money").at("profit"), 800 - 700 - 50);
    EXPECT_EQ(answer.at("money").at("cashTakings"), 400);
    EXPECT_EQ(answer.at("staff").at("members")[0].at("name"), "Аня");
    EXPECT_EQ(answer.at("periodRating")[0].at("name"), "Иван Иванов");
    EXPECT_TRUE(answer.at("showsOverallRating"));
    // Stops the test here if entries are missing, since the fixed indexes below would read past
    // the end. The months run oldest first: 11 is December, 10 is November and 9 is October, which
    // has no game and gives 0.
    ASSERT_EQ(answer.at("trend").size(), 12u);
    EXPECT_EQ(answer.at("trend")[11].at("start"), december.start);
    EXPECT_EQ(answer.at("trend")[11].at("profit"), 50);
    EXPECT_EQ(answer.at("trend")[10].at("profit"), 100) << "November's game";
    EXPECT_EQ(answer.at("trend")[9].at("profit"), 0);
}

TEST(ReportQueryTest, EachKindOfPeriodPicksItsGames) {
    TempDataDir data;
    ClubRecords().writeTo(data);
    // Weeks run Monday to Sunday: 17 December 2026 falls in 14.12 — 20.12, and an offset of -4
    // goes back 28 days to 16.11 — 22.11, which holds the November game. A custom range includes
    // its last day, so the game finished late on 12 December counts. Reversed days are no error
    // and match nothing, but a custom period lacking one of its days falls back to all time.
    const struct {
        const char* arguments;
        const char* label;
        std::vector<std::string> games;
    } cases[] = {
        {R"({"period":"month","month":10,"year":2026})", "Ноябрь 2026", {"nov"}},
        {R"({"period":"week","weekOffset":-4})", "16.11 — 22.11", {"nov"}},
        {R"({"period":"week"})", "14.12 — 20.12", {}},
        {R"({"period":"custom","firstDay":"2026-11-20","lastDay":"2026-12-12"})",
         "20.11 — 12.12",
         {"dec", "nov"}},
        {R"({"period":"custom","firstDay":"2026-12-13","lastDay":"2026-11-01"})", "13.12 — 01.11", {}},
        {R"({"period":"custom","firstDay":"2026-12-13"})", "За всё время", {"dec", "nov"}},
        {R"({"period":"all"})", "За всё время", {"dec", "nov"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ReportOutcome outcome = askReport(c.arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        const Json answer = outcome.json();
        EXPECT_EQ(answer.at("period").at("label"), c.label);
        std::vector<std::string> games;
        for (const Json& game : answer.at("games")) {
            games.push_back(game.at("sessionId").get<std::string>());
        }
        // Compares the order too: the December game has to come before the November one.
        EXPECT_EQ(games, c.games);
    }

    // A "now" in the arguments takes the place of the fake clock's time.
    const Json allTime = askReport(R"({"period":"all","now":1800000000000})").json();
    EXPECT_EQ(allTime.at("period").at("start"), 0);
    EXPECT_EQ(allTime.at("period").at("end"), 1'800'000'000'000) << "all time ends at the moment it was set";
    EXPECT_FALSE(allTime.at("showsOverallRating")) << "the all-time view leaves the overall rating out";
}

// Absent files are not an error, unlike damaged ones: the query still exits with 0, and the trend
// keeps its 12 entries, with zeros for profit.
TEST(ReportQueryTest, MissingRecordFilesReadAsAnEmptyClub) {
    TempDataDir data;
    const ReportOutcome outcome = askReport(R"({"period":"all"})");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const Json answer = outcome.json();
    EXPECT_EQ(answer.at("games"), Json::array());
    EXPECT_EQ(answer.at("money").at("profit"), 0);
    EXPECT_EQ(answer.at("overallRating"), Json::array());
    ASSERT_EQ(answer.at("trend").size(), 12u);
    EXPECT_EQ(answer.at("trend")[0].at("profit"), 0);
}

TEST(ReportQueryTest, BadArgumentsAndUnreadableFilesGiveOneLineAndExitOne) {
    TempDataDir data;
    ClubRecords().writeTo(data);
    // Values are checked even where the period would not use them: "weekOffset" of -1.5 fails
    // although the default period is the month. Month 12 is the first one too high, since 11 is
    // December. A malformed "firstDay" fails too, although leaving "lastDay" out is allowed.
    // 2026-02-30 has the right form and fails only as a calendar day.
    const struct {
        const char* arguments;
        const char* error;
    } cases[] = {
        {R"({"period":"year"})", "unknown period \"year\""},
        {R"({"period":7})", "\"period\" must be a string"},
        {R"({"period":"week","weekOffset":1})", "\"weekOffset\" must not be above 0"},
        {R"({"weekOffset":-1.5})", "\"weekOffset\" must be a whole number"},
        {R"({"month":12})", "\"month\" must be from 0"},
        {R"({"month":-1})", "\"month\" must be from 0"},
        {R"({"month":"3"})", "\"month\" must be a whole number"},
        {R"({"year":100000})", "\"year\" must be from 1 to 9999"},
        {R"({"period":"custom","firstDay":"2026-02-30","lastDay":"2026-03-01"})",
         "not a real day: 2026-02-30"},
        {R"({"period":"custom","firstDay":"2026-2-3"})", "\"firstDay\" must be a day written YYYY-MM-DD"},
        {R"({"period":"custom","lastDay":"03.02.2026"})", "\"lastDay\" must be a day written YYYY-MM-DD"},
        {R"({"period":"custom","lastDay":20260203})", "\"lastDay\" must be a day written YYYY-MM-DD"},
        {R"({"now":"today"})", "\"now\" must be a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ReportOutcome outcome = askReport(c.arguments);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.out.empty());
        EXPECT_THAT(outcome.err, ::testing::StartsWith("report: "));
        EXPECT_THAT(outcome.err, HasSubstr(c.error));
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << "one line";
    }

    const struct {
        const char* file;
        const char* error;
    } unreadable[] = {
        {"game-history.json", "Failed to load game history"},
        {"staff-database.json", "Failed to load staff database"},
        {"player-database.json", "Failed to load player database"},
    };
    for (const auto& c : unreadable) {
        SCOPED_TRACE(c.file);
        // A fresh folder for each case, so one damaged file sits beside two good ones and the
        // error has to name the right one. The query reads this folder, not the outer `data`,
        // whose files are intact.
        TempDataDir broken;
        ClubRecords().writeTo(broken);
        writeFile(broken.filePath(QString::fromLatin1(c.file)), "{ cut off");
        const ReportOutcome outcome = askReport("{}");
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.err, HasSubstr(c.error));
    }
}
