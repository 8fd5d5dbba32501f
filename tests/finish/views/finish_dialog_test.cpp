/*
 * Plays the end of a tournament through the finish button and its dialog, from registering players
 * to the stored session. The fixture takes the players, tournament and timer stores from the
 * application services, but puts its own history, staff and database stores over scripted file
 * replies, so a test decides which save fails. A typical test calls startGame(), then open(),
 * assigns places with press() and clicks finish. Choices of places stay in the dialog until the
 * finish, and the running game is cleared only after the files are written. Saving is
 * asynchronous, so results are awaited with qWaitFor() before the stores are read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <memory>

#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/finish/GameFinisher.h"
#include "ui/finish/views/FinishChecklistSection.h"
#include "ui/finish/views/FinishDatabaseSection.h"
#include "ui/finish/views/FinishGameButton.h"
#include "ui/finish/views/FinishGameDialog.h"
#include "ui/finish/views/FinishPlacesSection.h"
#include "ui/finish/views/FinishStaffSection.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"

namespace {
using Files = FakeRecordFiles;
// Both constants are in milliseconds, the unit of the timer fields and of the fake clock.
constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 60 * kMinute;

// The finish button in a window over the application's game stores and record stores whose host the test
// drives; every save succeeds unless the test says otherwise.
class FinishDialogTest : public ::testing::Test {
protected:
    FinishDialogTest() {
        // The services come first because the context is taken from them; the three record stores
        // in that context are then replaced by the fixture's own.
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        context = services->context();
        context.history = &history;
        context.staff = &staff;
        context.database = &database;
        // The finisher gets the same record stores as the context, together with the game stores
        // of the services, so the dialog and the finisher work on one set of data.
        finisher =
            std::make_unique<GameFinisher>(GameFinisher::Stores{history, staff, database, *context.players,
                                                                *context.tournament, *context.timer},
                                           clock);
        context.finisher = finisher.get();
        for (const RecordFile file :
             {RecordFile::GameHistory, RecordFile::StaffDatabase, RecordFile::PlayerDatabase}) {
            files.replySave(file, Files::saved());
        }
        // The replies have to be in place before the loads below ask for them. An empty JSON
        // object gives each store a start without records.
        files.replyLoad(RecordFile::GameHistory, Files::fileText("{}"));
        files.replyLoad(RecordFile::StaffDatabase, Files::fileText("{}"));
        files.replyLoad(RecordFile::PlayerDatabase, Files::fileText("{}"));
        history.loadFromDisk();
        staff.loadFromDisk();
        database.loadFromDisk();
        // Lets the work started by the loads finish before the button is built on these stores.
        FakeRecordFiles::settle();
        window.resize(1280, 800);
        button = new FinishGameButton(context, &window);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // `names` registered; the clock has run for an hour and is paused.
    QStringList startGame(std::initializer_list<const char*> names) {
        QStringList ids;
        for (const char* name : names) {
            ids << players().addPlayer(QString::fromUtf8(name));
        }
        // Elapsed time and time before the pause are equal, which describes a clock stopped after
        // exactly one hour. The start stamp lies the same hour before the fake now.
        TimerState played;
        played.totalElapsedMs = kHour;
        played.totalElapsedBeforePause = kHour;
        played.tournamentStartedAt = clock.nowMs() - kHour;
        played.timeRemainingMs = 5 * kMinute;
        context.timer->replaceState(played);
        return ids;
    }

    // Clicks the button and returns the dialog it holds. The tests treat a null result as a closed
    // dialog.
    FinishGameDialog* open() {
        QTest::mouseClick(button, Qt::LeftButton);
        return button->dialog();
    }

    // Needs an open dialog. The result is null when that number is not offered to the entry, which
    // stateOf() reports as "none".
    Button* place(const QString& entryId, int number) const {
        return button->dialog()->placesSection()->placeButton(entryId, number);
    }
    // The other states seen in these tests are "free", "here" for the entry's own choice and
    // "elsewhere" for a place another entry has taken.
    QString stateOf(const QString& entryId, int number) const {
        Button* shown = place(entryId, number);
        return shown ? shown->property("placeState").toString() : QStringLiteral("none");
    }
    // The place must be on offer, because the button found is clicked without a null check.
    void press(const QString& entryId, int number) const {
        QTest::mouseClick(place(entryId, number), Qt::LeftButton);
    }
    bool canFinish() const { return button->dialog()->finishButton()->isEnabled(); }

    PlayersStore& players() const { return *context.players; }

    // The order of these members matters. The fakes precede the stores that refer to them, and the
    // window comes after the stores, so it is destroyed first and takes its child button along
    // while the stores still exist.
    TempDataDir data;
    FakeClock clock{1'765'000'000'000};
    FakeRecordFiles files;
    std::unique_ptr<AppServices> services;
    AppContext context;
    HistoryStore history{files, clock};
    StaffStore staff{files, clock};
    DatabaseStore database{files, clock};
    std::unique_ptr<GameFinisher> finisher;
    QWidget window;
    // Owned by the window through Qt's parent relation, so the fixture does not delete it.
    FinishGameButton* button = nullptr;
};

// Any one sign of play is enough: elapsed time, time before a pause or a start stamp. At least one
// entry must also be registered, and eliminated entries count, so a game with everyone out can
// still be finished.
TEST_F(FinishDialogTest, TheButtonIsOfferedOnceSomeoneIsRegisteredAndTheClockHasRun) {
    TimerState fresh;
    TimerState ticked = fresh;
    ticked.totalElapsedMs = 1;
    TimerState pausedAfterPlay = fresh;
    pausedAfterPlay.totalElapsedBeforePause = 60'000;
    TimerState startStamped = fresh;
    startStamped.tournamentStartedAt = 1'000;
    const struct {
        const char* name;
        int registered;
        int eliminated;
        TimerState timer;
        bool shown;
    } cases[] = {
        {"nobody registered", 0, 0, ticked, false},  {"registered, clock never ran", 3, 0, fresh, false},
        {"elapsed time alone", 2, 0, ticked, true},  {"paused after play", 2, 0, pausedAfterPlay, true},
        {"start stamped", 1, 0, startStamped, true}, {"everyone eliminated", 3, 3, ticked, true},
    };
    for (const auto& c : cases) {
        // The cases share one roster, so it is emptied before each; otherwise the entries of
        // earlier cases would keep the button visible.
        players().resetPlayers();
        for (int i = 0; i < c.registered; ++i) {
            const QString id = players().addPlayer(QStringLiteral("P%1").arg(i));
            if (i < c.eliminated) {
                players().eliminatePlayer(id);
            }
        }
        context.timer->replaceState(c.timer);
        // isVisibleTo() asks whether the button would show if the window did, so the answer does
        // not hang on the window's own state.
        EXPECT_EQ(button->isVisibleTo(&window), c.shown) << c.name;
    }
}

TEST_F(FinishDialogTest, OpeningPausesTheClockAndSummarisesTheGame) {
    TournamentConfigPatch terms;
    terms.currency = QStringLiteral("€");
    terms.buyIn = 300;
    terms.rebuyAmount = 250;
    terms.addonAmount = 100;
    context.tournament->updateConfig(terms);
    const QStringList ids = startGame({"Anna", "Boris", "Vera"});
    players().addRebuy(ids[0]);
    players().addRebuy(ids[1]);
    players().addAddon(ids[2]);
    players().eliminatePlayer(ids[1]);
    // The paused state is turned into a running one. startedAt is taken from the steady clock,
    // unlike the start stamp of the tournament, which uses the wall clock.
    TimerState running = context.timer->state();
    running.isRunning = true;
    running.startedAt = clock.steadyMs();
    context.timer->replaceState(running);
    clock.advance(12 * kMinute);
    // Advancing the fake clock does not change this copy of the state, so the elapsed time is
    // moved by hand to 1 h 12 min and put back in the store.
    running.totalElapsedMs += 12 * kMinute;  // the clock's last tick
    context.timer->replaceState(running);

    FinishGameDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(context.timer->state().isRunning) << "the clock waits while the places are settled";
    // Pausing carries the full 72 minutes over, so no playing time is lost when the dialog opens.
    EXPECT_EQ(context.timer->state().totalElapsedBeforePause, kHour + 12 * kMinute);
    EXPECT_EQ(dialog->title(), QStringLiteral("Завершение игры"));
    EXPECT_EQ(dialog->summaryValue(FinishGameDialog::PlayersFigure)->text(), QStringLiteral("3"))
        << "eliminated entries count";
    // Buy-ins, rebuys and the add-on all enter the pool: 900 + 500 + 100 = 1500. The rebuy of the
    // eliminated player stays in both the pool and the rebuy count.
    EXPECT_EQ(dialog->summaryValue(FinishGameDialog::PoolFigure)->text(),
              formatMoney(3 * 300 + 2 * 250 + 100, "€"));
    EXPECT_EQ(dialog->summaryValue(FinishGameDialog::DurationFigure)->text(), QStringLiteral("1:12:00"));
    EXPECT_EQ(dialog->summaryValue(FinishGameDialog::RebuysFigure)->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->summaryValue(FinishGameDialog::AddonsFigure)->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialog->prizesWarning()->isVisible());
    EXPECT_EQ(dialog->placesSection()->rowCount(), 2) << "one row per entry still in play";
    EXPECT_FALSE(dialog->staffSection()->isVisible()) << "nobody on shift";

    // Done with the dialog open: the warning has to go away without a new opening.
    context.tournament->finalizePrizes();
    EXPECT_FALSE(dialog->prizesWarning()->isVisible());
}

// The eliminations have already settled both places, so the places section has nothing to offer
// and no choice is awaited.
TEST_F(FinishDialogTest, WithEveryoneEliminatedThereAreNoPlacesToChooseAndFinishingIsOpen) {
    const QStringList ids = startGame({"Anna", "Boris"});
    players().eliminatePlayer(ids[1]);
    players().eliminatePlayer(ids[0]);
    FinishGameDialog* dialog = open();
    EXPECT_FALSE(dialog->placesSection()->isVisible());
    EXPECT_TRUE(canFinish());
}

// Two eliminations out of three settle places 3 and 2. Only place 1 is left for the remaining
// entry, so it is chosen without a press.
TEST_F(FinishDialogTest, TheLastPlayerStandingIsTheWinnerAtOnce) {
    const QStringList ids = startGame({"Anna", "Boris", "Vera"});
    players().eliminatePlayer(ids[2]);
    players().eliminatePlayer(ids[0]);
    open();
    EXPECT_EQ(stateOf(ids[1], 1), QStringLiteral("here"));
    EXPECT_EQ(place(ids[1], 1)->property("medal").toString(), QStringLiteral("gold"));
    EXPECT_EQ(stateOf(ids[1], 2), QStringLiteral("none")) << "places held by the eliminated are not offered";
    EXPECT_TRUE(canFinish());
}

TEST_F(FinishDialogTest, EachPlaceGoesToOnePlayerAndFinishingWaitsForAll) {
    const QStringList ids = startGame({"Anna", "Boris"});
    open();
    EXPECT_EQ(stateOf(ids[0], 1), QStringLiteral("free"));
    EXPECT_FALSE(canFinish());

    // Taking a place blocks it for the other entry, and finishing stays closed while one entry has
    // none.
    press(ids[0], 1);
    EXPECT_EQ(stateOf(ids[0], 1), QStringLiteral("here"));
    EXPECT_EQ(stateOf(ids[1], 1), QStringLiteral("elsewhere"));
    EXPECT_FALSE(place(ids[1], 1)->isEnabled());
    EXPECT_FALSE(canFinish());

    press(ids[1], 2);
    EXPECT_EQ(place(ids[1], 2)->property("medal").toString(), QStringLiteral("silver"));
    EXPECT_TRUE(canFinish());

    // The second entry keeps place 2 here; only the first entry's choice is cleared, which is
    // enough to close finishing again.
    press(ids[0], 1);
    EXPECT_EQ(stateOf(ids[0], 1), QStringLiteral("free")) << "pressing one's own place clears it";
    EXPECT_EQ(stateOf(ids[1], 1), QStringLiteral("free"));
    EXPECT_FALSE(canFinish());

    press(ids[1], 1);
    EXPECT_EQ(stateOf(ids[1], 1), QStringLiteral("here")) << "a free place replaces the earlier choice";
    EXPECT_EQ(stateOf(ids[1], 2), QStringLiteral("free"));
    // The assignment maps an entry to its place and has one line per entry, so moving from 2 to 1
    // leaves no trace of the earlier place.
    EXPECT_EQ(button->dialog()->assignment(), (PlaceAssignment{{ids[1], 1}}));
}

TEST_F(FinishDialogTest, AChoiceIsDroppedWhenTheNumberOfPlayersInPlayChanges) {
    const QStringList ids = startGame({"Anna", "Boris", "Vera"});
    open();
    press(ids[0], 1);
    press(ids[1], 2);
    // A comment changes the roster but not the number of entries in play, so the choices still fit
    // the places on offer.
    players().setComment(ids[2], QStringLiteral("short stack"));
    EXPECT_EQ(stateOf(ids[0], 1), QStringLiteral("here")) << "another change to the roster keeps the choice";

    // With two entries left, places 1 and 2 are on offer instead of 1 to 3. The choices made for
    // three are dropped as a whole, although 1 and 2 would still exist.
    players().eliminatePlayer(ids[2]);
    EXPECT_TRUE(button->dialog()->assignment().empty());
    EXPECT_EQ(stateOf(ids[0], 1), QStringLiteral("free"));
    EXPECT_EQ(stateOf(ids[0], 3), QStringLiteral("none"));

    // One entry is left, so the rule for the last player standing applies to the open dialog as
    // well.
    players().eliminatePlayer(ids[1]);
    EXPECT_EQ(stateOf(ids[0], 1), QStringLiteral("here")) << "the one left is preselected";
    EXPECT_TRUE(canFinish());
}

TEST_F(FinishDialogTest, APlaceHeldByAnEliminatedPlayerLeavesTooFewToFinish) {
    // Vera goes out third, Boris second; Vera comes back: Boris holds place 2, so two players share place 1.
    const QStringList ids = startGame({"Anna", "Boris", "Vera"});
    players().eliminatePlayer(ids[2]);
    players().eliminatePlayer(ids[1]);
    players().restorePlayer(ids[2]);
    FinishGameDialog* dialog = open();
    // The place of an eliminated entry is withheld from those in play, which leaves two entries
    // and one free place. Even a valid choice of place 1 cannot complete the assignment.
    EXPECT_EQ(stateOf(ids[0], 2), QStringLiteral("none"));
    EXPECT_FALSE(dialog->placesShortage()->isHidden()) << "the operator is told why finishing is closed";
    press(ids[0], 1);
    EXPECT_FALSE(canFinish());

    // Removing the eliminated entry frees place 2. Two entries are in play before and after, so
    // the press on place 1 made above survives and one more press is enough.
    players().removePlayer(ids[1]);
    EXPECT_TRUE(dialog->placesShortage()->isHidden());
    press(ids[2], 2);
    EXPECT_EQ(stateOf(ids[0], 1), QStringLiteral("here")) << "the same number still in play keeps the choice";
    EXPECT_TRUE(canFinish());
}

TEST_F(FinishDialogTest, StaffOnGameShowTheirTimeAndPayInHryvniasWithTheTotal) {
    // One member is paid by the hour and one by the day, so the section has to use both ways of
    // working out pay.
    const StaffMember dealer =
        staff.addStaff(QStringLiteral("Dmytro"), StaffRole::Dealer, {}, PaymentType::Hourly, 150).value();
    const StaffMember manager =
        staff.addStaff(QStringLiteral("Olena"), StaffRole::Manager, {}, PaymentType::Daily, 1500).value();
    ASSERT_TRUE(staff.startShift(dealer.id, {}));
    clock.advance(20 * kMinute);
    ASSERT_TRUE(staff.startShift(manager.id, {}));
    clock.advance(2 * kHour);
    startGame({"Anna"});

    FinishGameDialog* dialog = open();
    FinishStaffSection* section = dialog->staffSection();
    ASSERT_TRUE(section->isVisible());
    ASSERT_EQ(section->lineCount(), 2);
    EXPECT_EQ(section->durationLabel(0)->text(), QStringLiteral("2ч 20м"));
    // The hourly pay counts minutes: 2 h 20 min at 150 is 350. The daily pay below is the full
    // 1500 after only two hours, and together they make 1850.
    EXPECT_EQ(section->payLabel(0)->text(), formatPlainMoney(350, QStringLiteral("₴")));
    EXPECT_EQ(section->durationLabel(1)->text(), QStringLiteral("2ч 0м"));
    EXPECT_EQ(section->payLabel(1)->text(), formatPlainMoney(1500, QStringLiteral("₴")));
    EXPECT_EQ(section->totalLabel()->text(),
              QStringLiteral("Итого ЗП: ") + formatPlainMoney(1850, QStringLiteral("₴")));

    // Someone who starts a shift while the dialog is open is listed, and the time goes on for everyone.
    clock.advance(kHour);
    ASSERT_TRUE(staff.startShift(
        staff.addStaff(QStringLiteral("Ivan"), StaffRole::Admin, {}, PaymentType::Hourly, 100).value().id,
        {}));
    ASSERT_EQ(section->lineCount(), 3);
    // One hour more brings the first shift to 3 h 20 min, so the pay is 500. The new shift began
    // at the present moment and reads "0м", without an hours part.
    EXPECT_EQ(section->payLabel(0)->text(), formatPlainMoney(500, QStringLiteral("₴")));
    EXPECT_EQ(section->durationLabel(2)->text(), QStringLiteral("0м"));
}

TEST_F(FinishDialogTest, ClosingChangesNothing) {
    const QStringList ids = startGame({"Anna", "Boris"});
    // The snapshot is compared after two openings and closings. Pressing a place must not write to
    // the roster, since the choice belongs to the dialog.
    const PlayersState before = players().state();
    open();
    press(ids[0], 1);
    QTest::mouseClick(button->dialog()->cancelButton(), Qt::LeftButton);
    // Gives the closing a round of events before the button is expected to have let go of the
    // dialog.
    QApplication::processEvents();
    EXPECT_EQ(button->dialog(), nullptr);

    FinishGameDialog* dialog = open();
    EXPECT_TRUE(dialog->assignment().empty()) << "a new opening starts over";
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(button->dialog(), nullptr);
    EXPECT_EQ(players().state(), before);
    EXPECT_TRUE(history.state().sessions.empty());
}

TEST_F(FinishDialogTest, AFailedHistorySaveKeepsTheGameAndTheDialogSoTheOperatorCanRetry) {
    const QStringList ids = startGame({"Anna", "Boris"});
    ASSERT_TRUE(staff.startShift(
        staff.addStaff(QStringLiteral("Dmytro"), StaffRole::Dealer, {}, PaymentType::Hourly, 150).value().id,
        {}));
    const PlayersState before = players().state();
    // Replaces the successful reply set by the fixture for this one file, so the finish fails at
    // its first step.
    files.replySave(RecordFile::GameHistory, Files::saveFails(QStringLiteral("Нет места на диске")));
    FinishGameDialog* dialog = open();
    press(ids[1], 2);
    press(ids[0], 1);

    QTest::mouseClick(dialog->finishButton(), Qt::LeftButton);
    // The history's answer is still on its way.
    EXPECT_FALSE(dialog->finishButton()->isEnabled());
    // Until the reply arrives both buttons are disabled, so the same game cannot be submitted
    // twice or left halfway.
    EXPECT_EQ(dialog->finishButton()->text(), QStringLiteral("Сохранение…"));
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(button->dialog(), dialog) << "no closing while the game is being written";

    // The history's text is made on a worker thread: wait for the answer rather than for a number of rounds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->finishButton()->isEnabled(); }, 10000));
    ASSERT_EQ(button->dialog(), dialog);
    EXPECT_TRUE(dialog->failureLabel()->isVisible());
    // The message carries the reason given by the file host together with the statement that the
    // game was not saved.
    EXPECT_TRUE(dialog->failureLabel()->text().contains(QStringLiteral("Нет места на диске")));
    EXPECT_TRUE(dialog->failureLabel()->text().contains(QStringLiteral("НЕ сохранена")));
    // Neither the roster nor the shift may be touched before the history is stored; otherwise a
    // failed save would lose the game still on the table.
    EXPECT_EQ(players().state(), before) << "the running game is as it was";
    EXPECT_EQ(staff.getActiveShifts().size(), 1u);
    EXPECT_TRUE(dialog->finishButton()->isEnabled()) << "the same places may be tried again";
    EXPECT_EQ(dialog->finishButton()->text(), QStringLiteral("Завершить и сохранить"));

    files.replySave(RecordFile::GameHistory, Files::saved());
    QTest::mouseClick(dialog->finishButton(), Qt::LeftButton);
    // The old failure text goes at the press itself, before the new answer is known.
    EXPECT_FALSE(dialog->failureLabel()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->dialog() == nullptr; }, 10000));
    // Exactly one session: the failed attempt must not have left one in memory.
    ASSERT_EQ(history.state().sessions.size(), 1u);
    EXPECT_TRUE(players().state().players.empty());
    EXPECT_TRUE(staff.getActiveShifts().empty());
}

TEST_F(FinishDialogTest, AFileThatFailsAfterTheHistorySaysSoAndPressingAgainCompletesTheFinish) {
    const QStringList ids = startGame({"Anna", "Boris"});
    ASSERT_TRUE(staff.startShift(
        staff.addStaff(QStringLiteral("Dmytro"), StaffRole::Dealer, {}, PaymentType::Hourly, 150).value().id,
        {}));
    // Lets the work queued by the new shift finish while saves still succeed, so the failure set
    // below hits the finish and not the start of the shift.
    FakeRecordFiles::settle();
    const PlayersState before = players().state();
    files.replySave(RecordFile::StaffDatabase,
                    Files::saveFails(QStringLiteral("No space left on device (os error 28)")));
    FinishGameDialog* dialog = open();
    press(ids[0], 1);
    press(ids[1], 2);

    QTest::mouseClick(dialog->finishButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->failureLabel()->isVisible(); }, 10000));
    ASSERT_EQ(button->dialog(), dialog) << "the dialog stays for the next press";
    const QString shown = dialog->failureLabel()->text();
    // The text differs from that of a failed history save: the game is recorded, and the file
    // still to be written is named along with its error.
    EXPECT_TRUE(shown.contains(QStringLiteral("записана в историю"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("staff-database.json: No space left on device (os error 28)")))
        << shown.toStdString();
    // The roster is kept although the history already has the game, because a second press needs
    // the same data to complete the other files.
    EXPECT_EQ(players().state(), before) << "places and payments stay until every file holds them";
    EXPECT_EQ(history.state().sessions.size(), 1u);
    EXPECT_TRUE(dialog->finishButton()->isEnabled());

    // The retry has to carry on from the recorded session. Running the finish from the start would
    // add a second session, which the count below would show.
    files.replySave(RecordFile::StaffDatabase, Files::saved());
    QTest::mouseClick(dialog->finishButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->dialog() == nullptr; }, 10000));
    EXPECT_EQ(history.state().sessions.size(), 1u) << "the game is recorded once";
    EXPECT_TRUE(players().state().players.empty());
    // The last text written is parsed, not the store, to show that the closed shift reached the
    // file.
    const Json staffFile = Json::parse(files.callsOf(Files::Op::Save, RecordFile::StaffDatabase).back().text);
    ASSERT_EQ(staffFile["shifts"].size(), 1u);
    EXPECT_FALSE(staffFile["shifts"][0]["endedAt"].is_null());
}

TEST_F(FinishDialogTest, TheChecklistWarnsWithoutBlockingAndGivesTheLeftBountiesToTheWinner) {
    TournamentConfigPatch bounties;
    bounties.bountyEnabled = true;
    bounties.bountyAmount = 20.0;
    context.tournament->updateConfig(bounties);
    const QStringList ids = startGame({"Anna", "Boris", "Vira"});
    players().markPaid(ids[0], 200, PaymentMethod::Cash);
    // The knock-out gives one bounty to the first player. Three entries at 20 each then leave 2 to
    // be awarded, or 40$.
    players().eliminatePlayer(ids[2], ids[0], true);  // Anna knocks Vira out

    FinishGameDialog* dialog = open();
    FinishChecklistSection* checklist = dialog->checklistSection();
    ASSERT_TRUE(checklist->isVisible());
    EXPECT_TRUE(checklist->line(FinishWarningKind::MoneyOwed)->isVisible());
    EXPECT_EQ(checklist->lineText(FinishWarningKind::MoneyOwed)->text(), QStringLiteral("Не оплачено: 400$"));
    // Non-breaking spaces hold a name and its amount together, while the ordinary spaces around
    // the dot let the line wrap between players. The entry that paid 200 is not listed; the
    // eliminated one still owes.
    EXPECT_EQ(checklist->lineDetail(FinishWarningKind::MoneyOwed)->text(),
              QStringLiteral("Boris\u00A0—\u00A0200$ · Vira\u00A0—\u00A0200$"));
    EXPECT_TRUE(checklist->line(FinishWarningKind::PayoutsNotFinalized)->isVisible());
    // The dialog's prize warning is this same checklist line, not a second widget.
    EXPECT_EQ(dialog->prizesWarning(), checklist->line(FinishWarningKind::PayoutsNotFinalized));
    // Only entries still in play are listed, because the eliminated one already has a place.
    EXPECT_EQ(checklist->lineDetail(FinishWarningKind::PlayersWithoutPlace)->text(),
              QStringLiteral("Anna · Boris"));
    ASSERT_TRUE(checklist->line(FinishWarningKind::BountiesUnawarded)->isVisible());
    EXPECT_EQ(checklist->lineText(FinishWarningKind::BountiesUnawarded)->text(),
              QStringLiteral("Баунти не выданы: 2 (40$)"));
    // The remaining bounties go to whoever holds place 1, so the button waits for that choice and
    // not for the other places.
    EXPECT_FALSE(checklist->awardRestButton()->isEnabled()) << "no winner yet";

    press(ids[1], 1);
    EXPECT_TRUE(checklist->line(FinishWarningKind::PlayersWithoutPlace)->isVisible());
    EXPECT_EQ(checklist->lineDetail(FinishWarningKind::PlayersWithoutPlace)->text(), QStringLiteral("Anna"));
    ASSERT_TRUE(checklist->awardRestButton()->isEnabled());
    QTest::mouseClick(checklist->awardRestButton(), Qt::LeftButton);
    EXPECT_EQ(players().findPlayer(ids[1])->bountyWins, 2) << "Boris, the winner, takes the two left";
    EXPECT_FALSE(checklist->line(FinishWarningKind::BountiesUnawarded)->isVisible());

    press(ids[0], 2);
    EXPECT_FALSE(checklist->line(FinishWarningKind::PlayersWithoutPlace)->isVisible());
    ASSERT_TRUE(canFinish()) << "the money still owed does not stop the finish";
    QTest::mouseClick(dialog->finishButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->dialog() == nullptr; }, 10000));
    const Session& session = history.state().sessions.front();
    // Session players follow the order of registration, so index 1 is the winner: 2 bounties of 20
    // make 40.
    EXPECT_EQ(session.players[1].bountyEarnings, 40);
    EXPECT_EQ(session.players[2].player.eliminatedBy, ids[0]);
}

TEST_F(FinishDialogTest, PlayersNotInTheDatabaseAreTickedToJoinItAndAnUntickedOneStaysOut) {
    const QString annaId = database.addDbPlayer(QStringLiteral("Anna")).value().id;
    FakeRecordFiles::settle();
    // Registered apart from startGame() because it carries a database id; it is therefore missing
    // from ids, which holds only the two unlinked entries.
    const QString anna = players().addPlayer(QStringLiteral("Anna"), annaId);
    const QStringList ids = startGame({"Boris", "Vira"});

    FinishGameDialog* dialog = open();
    FinishDatabaseSection* newcomers = dialog->databaseSection();
    ASSERT_TRUE(newcomers->isVisible());
    ASSERT_EQ(newcomers->entryCount(), 2) << "Anna is linked already";
    EXPECT_EQ(newcomers->checkBox(anna), nullptr);
    EXPECT_TRUE(newcomers->checkBox(ids[0])->isChecked());
    ASSERT_TRUE(newcomers->checkBox(ids[1])->isChecked());
    // The click goes 8 pixels from the left edge, where the box is drawn. In a stretched check box
    // the middle of the widget can lie outside the part that reacts to the mouse.
    QTest::mouseClick(newcomers->checkBox(ids[1]), Qt::LeftButton, {},
                      QPoint(8, newcomers->checkBox(ids[1])->height() / 2));
    EXPECT_FALSE(newcomers->checkBox(ids[1])->isChecked());

    press(anna, 3);
    press(ids[0], 1);
    press(ids[1], 2);
    QTest::mouseClick(dialog->finishButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->dialog() == nullptr; }, 10000));

    // The player linked before plus the one left ticked; the unticked one is not added.
    ASSERT_EQ(database.state().dbPlayers.size(), 2u);
    // The newcomer comes after the player added at the start, hence index 1.
    const DbPlayer& boris = database.state().dbPlayers[1];
    EXPECT_EQ(boris.name, QStringLiteral("Boris"));
    const GameHistory::Records& borisGames = database.state().gameHistory.recordsOf(boris.id);
    ASSERT_EQ(borisGames.size(), 1u);
    EXPECT_EQ(borisGames[0].placement, 1);
    EXPECT_EQ(borisGames[0].ratingPoints, 10);
    // The linked player gets the record under the existing id and no second database entry.
    EXPECT_EQ(database.state().gameHistory.recordsOf(annaId).size(), 1u);
    const Session& session = history.state().sessions.front();
    // The unticked player still took part and stays in the session, only without a link to the
    // database.
    EXPECT_FALSE(session.players[2].player.dbPlayerId) << "Vira was left out";
}

}  // namespace
