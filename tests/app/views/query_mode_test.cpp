/*
 * Checks the program's query mode, which answers questions from the data folder without changing
 * it, and the way both command-line modes take their arguments. Most tests call runQueryMode
 * inside the test process through query(), with string streams and a FakeClock; the rest start the
 * real program. State comes either from files written by hand or from an AppServices that must end
 * before the question is asked, because its storage is written at that point. The folder is never
 * passed along: a TempDataDir created earlier, or the BLINDCLOCK_DATA_DIR variable, decides which
 * one is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sstream>

#include "src/app/CommandLineMode.h"
#include "src/app/QueryMode.h"
#include "src/app/windows/AppServices.h"
#include "src/host/LocalStorage.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/core/AppContext.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/game/records/Level.h"

using ::testing::HasSubstr;

namespace {
struct QueryOutcome {
    int exitCode;
    std::string out;
    std::string err;

    // Parses afresh on each call and throws if `out` is not JSON, so tests assert the exit code
    // first where they can.
    Json json() const { return Json::parse(out); }
};

QueryOutcome query(const QStringList& arguments, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const FakeClock clock;
    // Takes the full argument list, program name and `--query` included, just as the program would
    // receive it.
    const int code = runQueryMode(QStringList{"blindclock", "--query"} + arguments, in, out, err, &clock);
    return {code, out.str(), err.str()};
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failure here leaves only this helper; the calling test goes on. The file is closed, and so
    // fully written, when `file` goes out of scope, before any query reads it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file below `folder` with its size and time, to show that nothing was written.
QStringList folderListing(const QString& folder) {
    QStringList entries;
    // Hidden entries and subfolders are included, so a temporary or set-aside file would show up
    // as well. Since the time is listed too, rewriting a file with the same bytes would normally
    // show.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size()).arg(
                       info.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order, so two listings can only be compared once sorted.
    entries.sort();
    return entries;
}

// Each player covers one case: p1 has games, p2 has only a rating adjustment and matches by
// nickname, and p3 has neither games nor the ratingAdjustment key. "ghost" has games but no player
// record, and its 99 points would top the leaderboard if it were let in.
const char kDatabase[] = R"({"dbPlayers":[
  {"id":"p1","name":"Иван","nickname":"","phone":"067 111","notes":"","createdAt":1,"ratingAdjustment":0},
  {"id":"p2","name":"Ольга","nickname":"ивушка","phone":"","notes":"","createdAt":2,"ratingAdjustment":5},
  {"id":"p3","name":"Пётр","nickname":"","phone":"050","notes":"","createdAt":3}],
 "gameHistory":{
  "p1":[{"tournamentName":"A","date":10,"placement":1,"totalPlayers":9,"buyIn":200,"rebuys":0,"addons":0,
         "totalSpent":200,"prize":1000,"netResult":800,"ratingPoints":10,"id":"g1"},
        {"tournamentName":"B","date":20,"placement":3,"totalPlayers":9,"buyIn":200,"rebuys":1,"addons":0,
         "totalSpent":400,"prize":0,"netResult":-400,"ratingPoints":0,"id":"g2"}],
  "ghost":[{"tournamentName":"A","date":10,"placement":2,"ratingPoints":99,"id":"g3"}]}})";
}  // namespace

TEST(QueryModeTest, AnswersDatabaseQuestionsFromTheFile) {
    TempDataDir data;
    writeFile(data.filePath("player-database.json"), kDatabase);

    // The spaces are trimmed and case is ignored for Cyrillic too: "ив" finds p1 through the name
    // Иван and p2 through the nickname ивушка.
    const QueryOutcome search = query({"search-players", R"({"text":" ИВ "})"});
    ASSERT_EQ(search.exitCode, 0) << search.err;
    ASSERT_EQ(search.json().size(), 2u);
    EXPECT_EQ(search.json()[0].at("id"), "p1");
    EXPECT_EQ(search.json()[1].at("id"), "p2");
    EXPECT_EQ(search.json()[1].at("ratingAdjustment"), 5);
    // "050" matches p3 by phone, the one record without the key.
    EXPECT_EQ(query({"search-players", R"({"text":"050"})"}).json()[0].at("ratingAdjustment"), 0)
        << "a missing adjustment reads as 0";

    const QueryOutcome stats = query({"player-stats", R"({"id":"p1"})"});
    ASSERT_EQ(stats.exitCode, 0) << stats.err;
    // From p1's two games: spent 200 + 400 = 600, net 800 - 400 = 400, average place (1 + 3) / 2 =
    // 2, and rating 10 + 0 with an adjustment of 0. The games have no bounty field, which counts
    // as 0.
    EXPECT_EQ(stats.json(), Json::parse(R"({"stats":{"totalGames":2,"totalWinnings":1000,"totalSpent":600,
        "netResult":400,"bestPlacement":1,"avgPlacement":2,"bountyEarnings":0},"rating":10})"));

    const QueryOutcome board = query({"leaderboard"});
    ASSERT_EQ(board.exitCode, 0) << board.err;
    ASSERT_EQ(board.json().size(), 2u) << "p3 has no games and no rating; the ghost id is not a player";
    EXPECT_EQ(board.json()[0].at("player").at("id"), "p1");
    EXPECT_EQ(board.json()[0].at("rating"), 10);
    EXPECT_EQ(board.json()[0].at("games"), 2);
    // p2 has played nothing but is listed for its adjustment of 5, below p1's 10.
    EXPECT_EQ(board.json()[1].at("player").at("id"), "p2");
    EXPECT_EQ(board.json()[1].at("games"), 0);
}

TEST(QueryModeTest, RosterComesFromTheKeptStateWithWhatEachOwesAndTheRegistrationCut) {
    TempDataDir data;
    FakeClock clock;
    {
        AppServices services(testServicesOptions(data, clock));
        AppContext& context = services.context();
        TournamentConfigPatch config;
        config.buyIn = 200;
        config.rebuyAmount = 150;
        context.tournament->updateConfig(config);
        Levels levels = context.tournament->state().levels;
        Level marker;
        marker.id = QStringLiteral("marker");
        marker.type = LevelType::RegistrationClose;
        // The marker takes index 1, between the first level and the rest, and counts as a level of
        // its own in the indexes used by skipToLevel.
        levels.insert(levels.begin() + 1, marker);
        context.tournament->setLevels(levels);
        // The second argument links the entry to a database player and comes back as dbPlayerId.
        // There is no database file in this folder, so the roster passes the id on without looking
        // it up.
        const QString anna = context.players->addPlayer(QStringLiteral("Анна"), QStringLiteral("p1"));
        context.players->addRebuy(anna);
        context.players->addPlayer(QStringLiteral("Борис"));
        // Index 2 lies just past the marker at index 1, which is why registrationClosed must be
        // true below.
        context.timer->skipToLevel(2, 60'000);
    }  // the storage is written when the services end

    const QueryOutcome roster = query({"roster"});
    ASSERT_EQ(roster.exitCode, 0) << roster.err;
    const Json answer = roster.json();
    EXPECT_EQ(answer.at("registrationClosed"), true);
    ASSERT_EQ(answer.at("players").size(), 2u);
    EXPECT_EQ(answer.at("players")[0].at("name"), "Анна");
    EXPECT_EQ(answer.at("players")[0].at("dbPlayerId"), "p1");
    EXPECT_EQ(answer.at("players")[0].at("rebuys"), 1);
    // One buy-in of 200 plus one rebuy of 150. Борис has only the buy-in, so he owes 200.
    EXPECT_EQ(answer.at("players")[0].at("totalOwed"), 350);
    EXPECT_EQ(answer.at("players")[1].at("totalOwed"), 200);
}

namespace {
// The real program, as a nightly script or the floor manager's terminal would run it.
QueryOutcome runProgram(const QStringList& arguments) {
    QProcess program;
    program.start(QStringLiteral(BLINDCLOCK_BINARY_DIR "/blindclock"), arguments);
    // Also false when the program could not be started. The -1 then fails the caller's exit code
    // check, which prints this text. If the program is still running, the QProcess destructor
    // kills it.
    if (!program.waitForFinished(60'000)) {
        return {-1, {}, "the program did not end"};
    }
    return {program.exitCode(), program.readAllStandardOutput().toStdString(),
            program.readAllStandardError().toStdString()};
}
}  // namespace

TEST(QueryModeTest, TheRealProgramAnswersTheFinishChecklistAndWhoKnockedWhomOut) {
    TempDataDir data;
    FakeClock clock;
    // Declared outside the block because the ids are made at run time and are needed in the
    // expected answers after the services have ended.
    QString anna, boris, vira;
    {
        AppServices services(testServicesOptions(data, clock));
        AppContext& context = services.context();
        TournamentConfigPatch config;
        config.buyIn = 100;
        config.bountyEnabled = true;
        config.bountyAmount = 20;
        context.tournament->updateConfig(config);
        anna = context.players->addPlayer(QStringLiteral("Анна"));
        boris = context.players->addPlayer(QStringLiteral("Борис"));
        vira = context.players->addPlayer(QStringLiteral("Віра"));
        context.players->markPaid(anna, 100, PaymentMethod::Card);
        context.players->markPaid(boris, 100, PaymentMethod::Cash);
        // Names anna as the one who knocked vira out, which gives her the one bounty win checked
        // below. vira is also the only player not marked as paid.
        context.players->eliminatePlayer(vira, anna, true);
    }  // the storage is written when the services end

    const QueryOutcome roster = runProgram({"--query", "roster"});
    ASSERT_EQ(roster.exitCode, 0) << roster.err;
    const Json players = roster.json().at("players");
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0].at("eliminatedBy"), nullptr);
    EXPECT_EQ(players[0].at("bountyWins"), 1);
    // The roster gives the id of the player who did it, not the name; for someone still in, such
    // as anna, the value is null.
    EXPECT_EQ(players[2].at("eliminatedBy"), anna.toStdString());

    const QueryOutcome check = runProgram({"--query", "finish-check"});
    ASSERT_EQ(check.exitCode, 0) << check.err;
    // vira has not paid her buy-in of 100. Of three bounties one is won, so two at 20 remain,
    // making 40. Nothing was finalized, and anna and boris are still in without a place. The ids
    // are filled in by one arg() call, which replaces all three markers in a single pass, so text
    // inside an id is not taken for a marker.
    EXPECT_EQ(check.json(), Json::parse(QStringLiteral(R"({"warnings":[
        {"kind":"moneyOwed","amount":100,"players":[{"id":"%1","name":"Віра","amount":100}]},
        {"kind":"bountiesUnawarded","amount":40,"bounties":2,"players":[]},
        {"kind":"payoutsNotFinalized","amount":0,"players":[]},
        {"kind":"playersWithoutPlace","amount":0,"players":[
            {"id":"%2","name":"Анна","amount":0},{"id":"%3","name":"Борис","amount":0}]}]})")
                                            .arg(vira, anna, boris)
                                            .toStdString()));
}

TEST(QueryModeTest, NeverWritesAnythingNotEvenTheDataFolder) {
    TempDataDir data;
    writeFile(data.filePath("player-database.json"), kDatabase);
    writeFile(data.filePath("local-storage.json"), "{ this is not json");
    const QStringList before = folderListing(data.path());

    // Succeeds next to the damaged storage because the leaderboard needs only the player database;
    // the roster needs local-storage.json and so fails.
    EXPECT_EQ(query({"leaderboard"}).exitCode, 0);
    const QueryOutcome unreadable = query({"roster"});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_THAT(unreadable.err, HasSubstr("local-storage.json"));
    EXPECT_EQ(folderListing(data.path()), before) << "the unreadable storage is not set aside by a question";

    // A data folder that does not exist yet reads as empty and is not created.
    qputenv("BLINDCLOCK_DATA_DIR", QDir(data.path()).filePath("not-yet").toUtf8());
    const QueryOutcome empty = query({"leaderboard"});
    EXPECT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(empty.out, "[]\n");
    const QueryOutcome emptyRoster = query({"roster"});
    EXPECT_EQ(emptyRoster.exitCode, 0) << emptyRoster.err;
    EXPECT_EQ(emptyRoster.json().at("players"), Json::array());
    EXPECT_FALSE(QFileInfo::exists(QDir(data.path()).filePath("not-yet")));
    // Puts the variable back for whatever runs later in this process. The checks above are
    // EXPECTs, so a failed one does not leave the test before this line.
    qputenv("BLINDCLOCK_DATA_DIR", data.path().toUtf8());
}

TEST(QueryModeTest, BadQuestionsGiveOneLineAndExitOne) {
    TempDataDir data;
    // Gives the questions a readable database, so "nobody" fails because the player is missing and
    // not because of the file.
    writeFile(data.filePath("player-database.json"), kDatabase);
    // Each 1e308 fits in a double, but two of them add up to 2e308, past the largest double of
    // about 1.8e308, and the infinity that results cannot be written as JSON. The 600 nested
    // brackets are balanced and valid JSON, so only their depth can be the ground for refusal.
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"frobnicate"}, "unknown query \"frobnicate\""},
        {{"leaderboard", "{not json"}, "not valid JSON"},
        {{"search-players", "[1,2]"}, "must be a JSON object"},
        {{"search-players", R"({"text":5})"}, "\"text\" must be a string"},
        {{"player-stats", "{}"}, "missing argument \"id\""},
        {{"player-stats", R"({"id":"nobody"})"}, "no player with id \"nobody\""},
        {{}, "usage: blindclock --query NAME"},
        {{"icm", R"({"stacks":[1e308,1e308],"prizes":[100]})"}, "the stacks add up to more than can be counted"},
        {{"icm", R"({"stacks":[100,200],"prizes":[1e308,1e308]})"}, "the prizes add up to more than"},
        {{"leaderboard", QString(600, '[') + QString(600, ']')}, "JSON-ARGS is too deeply nested"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const QueryOutcome outcome = query(c.arguments);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.out.empty());
        EXPECT_THAT(outcome.err, HasSubstr(c.error));
        // Exactly one newline, the one that ends the message, so a script can read the error as a
        // single line.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << "one line";
    }

    // From here on queries read this folder instead of `data`. The file is valid JSON, but
    // dbPlayers is an object where a list is needed; that must be an error and not pass for an
    // empty database.
    TempDataDir broken;
    writeFile(broken.filePath("player-database.json"), R"({"dbPlayers":{}})");
    const QueryOutcome unreadable = query({"leaderboard"});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_THAT(unreadable.err, HasSubstr("Failed to load player database"));
}

TEST(QueryModeTest, ArgumentsCanComeFromStandardInput) {
    TempDataDir data;
    writeFile(data.filePath("player-database.json"), kDatabase);
    const QueryOutcome outcome = query({"search-players", "-"}, R"({"text":"Пётр"})");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    ASSERT_EQ(outcome.json().size(), 1u);
    EXPECT_EQ(outcome.json()[0].at("id"), "p3");
    EXPECT_EQ(query({"leaderboard", "-"}, "").exitCode, 0) << "an empty input is no arguments";
    // The same depth as the refused command-line argument, but the message has to name standard
    // input as the source.
    const QueryOutcome deep = query({"leaderboard", "-"}, std::string(600, '[') + std::string(600, ']'));
    EXPECT_EQ(deep.exitCode, 1);
    EXPECT_THAT(deep.err, HasSubstr("standard input are too deeply nested"));
}

// Decoding would quietly put replacement characters in place of the bad bytes; the same bytes on standard
// input are refused, so they are here too.
TEST(CommandLineStdinTest, TheRealProgramRefusesAnArgumentThatIsNotUtf8) {
    TempDataDir data;
    // printf makes \377 into the byte 0xFF, which never occurs in UTF-8. The shell is needed
    // because QProcess takes its arguments as QString and could not pass such a byte on. The `sh`
    // delimiter is needed too, since the text contains a parenthesis followed by a quote, which
    // would end a plain raw string early.
    const QString badArgument = QStringLiteral(R"sh("$(printf '{"text":"\377"}')")sh");
    for (const QString& mode :
         {QStringLiteral("--query search-players"), QStringLiteral("--command load_template")}) {
        SCOPED_TRACE(mode.toStdString());
        QProcess program;
        // The program's path follows the script as $0, so the shell does not split or interpret
        // it. The mode is left unquoted so that it becomes two arguments. Because of exec the exit
        // code is the program's own.
        program.start(QStringLiteral("/bin/sh"),
                      {"-c", QStringLiteral("exec \"$0\" %1 %2").arg(mode, badArgument),
                       QStringLiteral(BLINDCLOCK_BINARY_DIR "/blindclock")});
        ASSERT_TRUE(program.waitForFinished(60'000));
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_THAT(program.readAllStandardError().toStdString(), HasSubstr("not valid UTF-8"));
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

TEST(CommandLineStdinTest, TheRealProgramSavesATenMebibyteRecordFromStandardInput) {
    TempDataDir data;
    // Exactly the host's limit: larger than any single command-line argument may be.
    const std::string head = R"({"sessions":[],"fill":")";
    const std::string tail = R"("})";
    // The filler makes the whole record 10 * 1024 * 1024 = 10'485'760 bytes, counting the head and
    // tail.
    const std::string text = head + std::string(10'485'760 - head.size() - tail.size(), 'x') + tail;
    const Json args = {{"data", text}};

    QProcess program;
    program.start(QStringLiteral(BLINDCLOCK_BINARY_DIR "/blindclock"), {"--command", "save_game_history", "-"});
    ASSERT_TRUE(program.waitForStarted(10'000));
    // The input is longer than the record: dump() escapes its six quotes and wraps it in the
    // "data" object. It is accepted all the same, so the limit applies to the decoded record and
    // not to the bytes sent.
    program.write(QByteArray::fromStdString(args.dump()));
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.readAllStandardOutput(), QByteArray("null\n"));
    QFile saved(data.filePath("game-history.json"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The same length as `text`, so the record was neither cut short nor stored in its escaped
    // form.
    EXPECT_EQ(saved.size(), 10'485'760);

    // One byte more is refused with the host's own text.
    QProcess tooLarge;
    tooLarge.start(QStringLiteral(BLINDCLOCK_BINARY_DIR "/blindclock"), {"--command", "save_game_history", "-"});
    ASSERT_TRUE(tooLarge.waitForStarted(10'000));
    // A space after the closing brace leaves the record valid JSON, so its size is the only thing
    // that can be refused.
    tooLarge.write(QByteArray::fromStdString(Json{{"data", text + " "}}.dump()));
    tooLarge.closeWriteChannel();
    ASSERT_TRUE(tooLarge.waitForFinished(60'000));
    EXPECT_EQ(tooLarge.exitCode(), 1);
    EXPECT_THAT(tooLarge.readAllStandardError().toStdString(), HasSubstr("too large"));
}
