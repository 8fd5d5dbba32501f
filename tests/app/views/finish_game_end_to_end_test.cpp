// A small evening played through the application's own stores and host, finished with the finish dialog,
// then read back from the data folder as the next start would find it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <memory>

#include "src/app/windows/AppServices.h"
#include "src/host/IoWorker.h"
#include "src/host/LocalStorage.h"
#include "src/host/StoreNotices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/core/AppContext.h"
#include "ui/core/views/Button.h"
#include "ui/finish/GameFinisher.h"
#include "ui/finish/views/FinishGameDialog.h"
#include "ui/finish/views/FinishPlacesSection.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"

namespace {

// Plays evenings against real stores on a temporary data folder and a fake clock, then reads the
// JSON files to see what finishing a game leaves behind. The first test goes through the finish
// dialog and follows one set of amounts from the roster into the history, player and staff files.
// The second calls the finisher directly, while the player database is too large to be written,
// and carries the unfinished game over a restart. Both wait for recordsReady() before touching the
// stores, and let the I/O worker finish before reading files they expect to be complete.
constexpr qint64 kMinute = 60'000;

Json readDataFile(const TempDataDir& data, const char* name) {
    QFile file(data.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        // Recorded without stopping the test, since the ASSERT macros cannot be used in a function
        // that returns a value. The caller goes on with a null Json.
        ADD_FAILURE() << name << " was not written";
        return Json();
    }
    return Json::parse(file.readAll().toStdString());
}

template <typename Done>
bool waitUntil(Done done) {
    // Up to 1000 turns of 5 ms, about five seconds, with the event loop running so that the
    // services can get on with their work.
    for (int i = 0; i < 1000 && !done(); ++i) {
        QTest::qWait(5);
    }
    return done();
}

TEST(FinishGameEndToEnd, TheEveningEndsUpInTheThreeRecordFilesAndTheTableIsClear) {
    TempDataDir data;
    FakeClock clock;
    auto services = std::make_unique<AppServices>(testServicesOptions(data, clock));
    services->start();
    const AppContext& context = services->context();
    ASSERT_TRUE(waitUntil([&] { return context.finisher->recordsReady(); }));

    // Two regulars in the database, six at the table; bounties on, one rebuy and one add-on each for two.
    context.tournament->updateConfig({.name = QStringLiteral("Пятница"),
                                      .buyIn = 100.0,
                                      .rebuyAmount = 100.0,
                                      .addonAmount = 50.0,
                                      .bountyEnabled = true,
                                      .bountyAmount = 20.0});
    const QString anna = context.database->addDbPlayer(QStringLiteral("Анна")).value().id;
    const QString boris = context.database->addDbPlayer(QStringLiteral("Борис")).value().id;
    const QString dealer =
        context.staff->addStaff(QStringLiteral("Дмитро"), StaffRole::Dealer, {}, PaymentType::Hourly, 150)
            .value()
            .id;
    // Started before the clock is moved, so the 120 minutes of play below become the dealer's two
    // hours.
    ASSERT_TRUE(context.staff->startShift(dealer, QStringLiteral("Пятница")));
    PlayersStore& roster = *context.players;
    // The second argument links the table entry to the database player. The four others are added
    // without it, so they appear in the session but have no games in the database.
    const QString a = roster.addPlayer(QStringLiteral("Анна"), anna);
    const QString b = roster.addPlayer(QStringLiteral("Борис"), boris);
    QStringList others;
    for (const char* name : {"Віра", "Гліб", "Дана", "Євген"}) {
        others << roster.addPlayer(QString::fromUtf8(name));
    }
    // The pool follows from here: six buy-ins of 100, two rebuys of 100 and one add-on of 50 make
    // 850.
    roster.addRebuy(a);
    roster.addAddon(a);
    roster.addRebuy(others[0]);
    context.timer->startTimer(20 * kMinute);
    clock.advance(120 * kMinute);
    context.timer->tick(clock.steadyMs());
    for (const QString& id : others) {
        roster.eliminatePlayer(id);  // places 6 to 3
    }
    // One bounty of 20, which is expected later as bountyEarnings and must not be counted into the
    // prize.
    roster.addBountyWin(a);
    roster.markPaid(a, 350, PaymentMethod::Cash);
    context.timer->pauseTimer();
    context.tournament->setFinalPayouts({{1, 500, Json::object()}, {2, 250, Json::object()}});
    context.tournament->finalizePrizes();

    QWidget window;
    window.resize(1280, 800);
    window.show();
    auto* dialog = new FinishGameDialog(&window, context);
    dialog->open();
    // Two players, a and b, are still without a place, so the game cannot be finished yet. The two
    // clicks below settle first and second.
    EXPECT_FALSE(dialog->finishButton()->isEnabled());
    QTest::mouseClick(dialog->placesSection()->placeButton(a, 1), Qt::LeftButton);
    QTest::mouseClick(dialog->placesSection()->placeButton(b, 2), Qt::LeftButton);
    ASSERT_TRUE(dialog->finishButton()->isEnabled());
    bool finished = false;
    // Connected before the click, so the signal cannot be missed. The finish ends some time after
    // the click, hence the wait on the flag.
    QObject::connect(dialog, &FinishGameDialog::gameFinished, &window, [&] { finished = true; });
    QTest::mouseClick(dialog->finishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return finished; }));

    EXPECT_TRUE(roster.state().players.empty());
    EXPECT_EQ(context.timer->state().totalElapsedMs, 0);
    EXPECT_FALSE(context.tournament->state().payoutFinalization.isFinalized);
    // Three steps before the files are read: let the work already queued run out, have the storage
    // write its kept state, then wait again for what that flush may have queued. Without them the
    // reads could run ahead of the writes.
    services->ioWorker().drain();
    services->storage().flushNow();
    services->ioWorker().drain();

    const Json history = readDataFile(data, "game-history.json");
    ASSERT_EQ(history["sessions"].size(), 1u);
    const Json& session = history["sessions"][0];
    EXPECT_EQ(session["config"]["name"], "Пятница");
    ASSERT_EQ(session["players"].size(), 6u);
    const Json& winner = session["players"][0];
    EXPECT_EQ(winner["finishPosition"], 1);
    // One buy-in, one rebuy and one add-on: 100 + 100 + 50. The 350 passed to markPaid does not
    // change what is owed.
    EXPECT_EQ(winner["totalOwed"], 250);
    EXPECT_EQ(winner["totalWon"], 500);
    EXPECT_EQ(winner["bountyEarnings"], 20);
    EXPECT_EQ(winner["isPaid"], true);
    EXPECT_EQ(session["players"][1]["finishPosition"], 2);
    // The session keeps the order of the roster and not of the places, so index 2 is the first of
    // the others, who went out first of six.
    EXPECT_EQ(session["players"][2]["finishPosition"], 6) << "the first out";
    EXPECT_EQ(session["summary"]["grossPool"], 850);  // 6 × 100 + 2 rebuys + 1 add-on
    // The four owe 200, 100, 100 and 100, the first of them having taken a rebuy. The runner-up's
    // unpaid 100 is left out against a prize of 250.
    EXPECT_EQ(session["summary"]["totalUnpaid"], 500)
        << "the four who went out owe; the unpaid runner-up won more";
    ASSERT_EQ(session["staffRecords"].size(), 1u);
    EXPECT_EQ(session["staffRecords"][0]["hours"], 2);
    // Two hours at the hourly 150.
    EXPECT_EQ(session["staffRecords"][0]["earnings"], 300);

    const Json database = readDataFile(data, "player-database.json");
    const Json& annaGames = database["gameHistory"][anna.toStdString()];
    ASSERT_EQ(annaGames.size(), 1u);
    EXPECT_EQ(annaGames[0]["placement"], 1);
    // The winner's 20 from the bounty would make 520 if it were mixed in.
    EXPECT_EQ(annaGames[0]["prize"], 500) << "bounties are not part of the prize";
    EXPECT_EQ(annaGames[0]["ratingPoints"], 10);
    EXPECT_EQ(database["gameHistory"][boris.toStdString()][0]["ratingPoints"], 8);

    const Json staff = readDataFile(data, "staff-database.json");
    ASSERT_EQ(staff["shifts"].size(), 1u);
    EXPECT_EQ(staff["shifts"][0]["earnings"], 300);
    // The finish closes the shift, and the staff file and the session must hold the same moment
    // for it.
    EXPECT_EQ(staff["shifts"][0]["endedAt"], session["staffRecords"][0]["endedAt"]);

    // The next start finds an empty table and does not finish the game a second time.
    const Json kept =
        Json::parse(readDataFile(data, "local-storage.json")["poker-players"].get<std::string>());
    // The stored value is itself a string of JSON, which is why it is parsed a second time before
    // the state can be read.
    EXPECT_TRUE(kept["state"]["players"].empty());
}

// A player database the host will not save (larger than it takes) must not cost the evening's results:
// the game is recorded, the roster stays through a restart, and once the file can be written again the
// finish completes with the players' game records in it.
TEST(FinishGameEndToEnd, AFinishThatCannotWriteThePlayerDatabaseKeepsTheTableAcrossARestartUntilItCan) {
    TempDataDir data;
    {
        // The inner block closes the file, and so writes it out, before the application starts to
        // read it.
        QFile database(data.filePath(QStringLiteral("player-database.json")));
        ASSERT_TRUE(database.open(QIODevice::WriteOnly));
        // The notes alone take 10 × 1024 × 1024 bytes, so the file is over that size whatever else
        // it holds. They belong to a player of their own, "pad", whose removal later makes the
        // file small again without touching Anna.
        database.write(R"({"dbPlayers":[{"id":"anna","name":"Анна"},{"id":"pad","name":"Архив","notes":")" +
                       QByteArray(10'485'760, 'x') + R"("}],"gameHistory":{}})");
    }
    FakeClock clock;
    // An ASSERT that fails in here leaves the lambda and not the test, so the checks after each
    // call still run. The long wait allows for work on a file of this size.
    const auto finishWith = [](AppServices& services, const QString& first, const QString& second) {
        GameFinisher& finisher = *services.context().finisher;
        ASSERT_TRUE(finisher.finish({{first, 1}, {second, 2}}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !finisher.isBusy(); }, 20000));
    };
    // One line for each file named by an unfinished finish. Comparing the whole string shows that
    // the expected file is named and that no other is; an empty string means there is no such
    // notice.
    const auto unfinishedFiles = [](AppServices& services) {
        std::string files;
        for (const StoreNotice& notice : services.context().notices->notices()) {
            if (notice.kind == StoreNotice::Kind::FinishIncomplete) {
                files += (notice.fileName + QStringLiteral(": ") + notice.error + QStringLiteral("\n"))
                             .toStdString();
            }
        }
        return files;
    };
    const std::string databaseRefused = "player-database.json: Database data too large\n";

    // Declared outside the block because the same table ids are used again after the restart.
    QString anna, boris;
    {
        // This block is the first run of the application. Its end destroys the services, while the
        // folder and the clock outside live on for the second run.
        AppServices services(testServicesOptions(data, clock));
        services.start();
        const AppContext& context = services.context();
        ASSERT_TRUE(QTest::qWaitFor([&] { return context.finisher->recordsReady(); }, 20000));
        context.tournament->updateConfig({.name = QStringLiteral("Пятница"), .buyIn = 100.0});
        // Linked to the "anna" written into the file above. Boris has no link, so the finish has a
        // game record to add for one player.
        anna = context.players->addPlayer(QStringLiteral("Анна"), QStringLiteral("anna"));
        boris = context.players->addPlayer(QStringLiteral("Борис"));
        context.players->markPaid(anna, 100, PaymentMethod::Card);
        context.timer->startTimer(20 * kMinute);
        clock.advance(90 * kMinute);
        context.timer->pauseTimer();
        // A copy taken before the finish, so that the roster can be compared as a whole
        // afterwards.
        const PlayersState roster = context.players->state();

        finishWith(services, anna, boris);
        EXPECT_EQ(context.players->state(), roster) << "places and payments stay";
        EXPECT_EQ(unfinishedFiles(services), databaseRefused);
        // The session reaches its file although the database was refused; the files do not succeed
        // or fail together.
        EXPECT_EQ(readDataFile(data, "game-history.json")["sessions"].size(), 1u);
    }  // the application is closed

    AppServices services(testServicesOptions(data, clock));
    services.start();
    const AppContext& context = services.context();
    ASSERT_TRUE(QTest::qWaitFor([&] { return context.finisher->recordsReady(); }, 20000));
    // The start tries to complete the finish, and cannot either.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !context.finisher->isBusy(); }, 20000));
    // Both players are back from the kept state, since a finish that is not complete must not
    // clear the table.
    EXPECT_EQ(context.players->state().players.size(), 2u);
    EXPECT_EQ(unfinishedFiles(services), databaseRefused);

    // The operator makes room and finishes again.
    ASSERT_TRUE(context.database->removeDbPlayer(QStringLiteral("pad")));
    // The ids from the first run still fit, because the roster was restored and not entered again.
    finishWith(services, anna, boris);
    EXPECT_TRUE(context.players->state().players.empty());
    EXPECT_EQ(unfinishedFiles(services), "");
    services.ioWorker().drain();
    // The finish has been tried three times by now: in the first run, at the second start and just
    // above. None of the repeats may add another session.
    EXPECT_EQ(readDataFile(data, "game-history.json")["sessions"].size(), 1u) << "recorded once";
    const Json database = readDataFile(data, "player-database.json");
    ASSERT_EQ(database["gameHistory"]["anna"].size(), 1u);
    EXPECT_EQ(database["gameHistory"]["anna"][0]["placement"], 1);
    // Anna is left alone here: "pad" was removed, and Boris, who was not linked, was not added by
    // the finish.
    EXPECT_EQ(database["dbPlayers"].size(), 1u);
}

}  // namespace
