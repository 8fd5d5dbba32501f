/*
 * Drives the cash clock screen with key and mouse events and reads back the texts, buttons and
 * header tiles it shows. The services run on a temporary folder and a fake clock, so session time
 * moves when a test advances it. To look at a given moment, a test writes a ready timer state into
 * the store and refreshes the screen; the input tests go the other way and read from the store
 * what the screen did. The last test puts the screen in the main window to check what a mode
 * switch clears and which screens it brings up.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "src/app/frame/Sidebar.h"
#include "src/app/windows/AppServices.h"
#include "src/app/windows/MainWindow.h"
#include "src/app/windows/Screens.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/clock/views/CashClockHeader.h"
#include "ui/clock/views/CashClockScreen.h"
#include "ui/clock/views/StatTile.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/setup/views/CashSettingsForm.h"

namespace {

constexpr qint64 kScreenMinute = 60'000;
constexpr qint64 kScreenHour = 60 * kScreenMinute;

class CashScreenTest : public ::testing::Test {
protected:
    CashScreenTest() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        services->context().settings->setGameMode(GameMode::Cash);
        screen = std::make_unique<CashClockScreen>(services->context());
        screen->resize(1280, 800);
        screen->show();
        // Qt gives keyboard focus to a widget of the active window, so the window is activated
        // before setFocus.
        QApplication::setActiveWindow(screen.get());
        screen->setFocus();
    }

    TimerStore& timer() { return *services->context().timer; }
    CashClockHeader& header() { return *screen->header(); }

    // The session running after `elapsedMs` of play.
    void runAt(qint64 elapsedMs) {
        // The running segment starts now and earlier play sits in totalElapsedBeforePause, so the
        // session time is exactly elapsedMs and grows when the clock advances. The wall-time start
        // is set back by the same amount to match.
        TimerState state;
        state.isRunning = true;
        state.startedAt = clock.steadyMs();
        state.totalElapsedBeforePause = elapsedMs;
        state.totalElapsedMs = elapsedMs;
        state.tournamentStartedAt = clock.nowMs() - elapsedMs;
        timer().replaceState(state);
        screen->refresh();
    }

    void setBreaks(int intervalMin, int durationMin) {
        CashConfigPatch patch;
        patch.breakIntervalMin = intervalMin;
        patch.breakDurationMin = durationMin;
        services->context().tournament->updateCashConfig(patch);
    }

    // Destruction runs upwards from the last member: the screen goes first, then the services it
    // reads, then the clock and the folder they use.
    TempDataDir data;
    FakeClock clock;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<CashClockScreen> screen;
};

TEST_F(CashScreenTest, FreshSessionShowsZeroWithoutBreakLine) {
    EXPECT_EQ(screen->sessionTimeText(), QStringLiteral("00:00"));
    EXPECT_FALSE(screen->showsBreakBanner());
    EXPECT_FALSE(screen->showsBreakLine());
    EXPECT_EQ(screen->blindsText(), QStringLiteral("1 / 2"));
    EXPECT_EQ(screen->startButton()->text(), QStringLiteral("Старт"));
    EXPECT_EQ(screen->startButton()->variant(), Button::Variant::Primary);
    EXPECT_GE(screen->startButton()->width(), 120);
}

TEST_F(CashScreenTest, BreakBannerAndLinesFollowTheCycle) {
    // The break time left is rounded up and the session time down: at 2:05:00.5, 9:59.5 of a
    // 15-minute break are left, shown as 10:00 beside 2:05:00. At 2:15:00 a new stretch of 120
    // minutes begins, so the line reads 2:00:00.
    const struct {
        const char* what;
        int intervalMin;
        qint64 elapsedMs;
        const char* session;
        bool banner;
        const char* lineLabel;  // empty: no break line
        const char* lineValue;
    } cases[] = {
        {"a minute before the break", 120, kScreenHour + 59 * kScreenMinute, "1:59:00", false, "До перерыва", "01:00"},
        {"the break begins", 120, 2 * kScreenHour, "2:00:00", true, "Перерыв", "15:00"},
        {"within the break", 120, 2 * kScreenHour + 5 * kScreenMinute + 500, "2:05:00", true, "Перерыв", "10:00"},
        {"the break is over", 120, 2 * kScreenHour + 15 * kScreenMinute, "2:15:00", false, "До перерыва", "2:00:00"},
        {"interval 0 has no breaks", 0, 2 * kScreenHour + 5 * kScreenMinute, "2:05:00", false, "", ""},
    };
    for (const auto& c : cases) {
        // runAt refreshes the screen as its last step, so the breaks are set before it.
        setBreaks(c.intervalMin, 15);
        runAt(c.elapsedMs);
        EXPECT_EQ(screen->sessionTimeText(), QString::fromUtf8(c.session)) << c.what;
        EXPECT_EQ(screen->showsBreakBanner(), c.banner) << c.what;
        EXPECT_EQ(screen->breakLineLabel(), QString::fromUtf8(c.lineLabel)) << c.what;
        EXPECT_EQ(screen->breakLineValue(), QString::fromUtf8(c.lineValue)) << c.what;
    }
}

TEST_F(CashScreenTest, SessionTimeFollowsTheClockWhileRunning) {
    runAt(kScreenHour + 23 * kScreenMinute + 44'999);
    EXPECT_EQ(screen->sessionTimeText(), QStringLiteral("1:23:44")) << "whole seconds, rounded down";
    clock.advance(1);
    screen->refresh();
    EXPECT_EQ(screen->sessionTimeText(), QStringLiteral("1:23:45"));
    // 120 minutes less 1:23:45 of play leave 36:15.
    EXPECT_EQ(screen->breakLineValue(), QStringLiteral("36:15"));
}

TEST_F(CashScreenTest, SpaceStartsAndPausesArrowsDoNothing) {
    QTest::keyClick(screen.get(), Qt::Key_Space);
    EXPECT_TRUE(timer().state().isRunning);
    EXPECT_TRUE(timer().state().tournamentStartedAt);
    EXPECT_EQ(screen->startButton()->text(), QStringLiteral("Пауза"));
    EXPECT_EQ(screen->startButton()->variant(), Button::Variant::Secondary);

    clock.advance(5'000);
    QTest::keyClick(screen.get(), Qt::Key_Space);
    EXPECT_FALSE(timer().state().isRunning);
    EXPECT_EQ(timer().state().totalElapsedBeforePause, 5'000);

    // The states are compared as a whole, so a level move by an arrow key would show.
    const TimerState before = timer().state();
    QTest::keyClick(screen.get(), Qt::Key_Right);
    QTest::keyClick(screen.get(), Qt::Key_Left);
    EXPECT_EQ(timer().state(), before);

    // The session now has 5 s of play and a start time, so this press continues it and keeps the
    // start.
    QTest::keyClick(screen.get(), Qt::Key_Space);
    EXPECT_TRUE(timer().state().isRunning) << "a second Space resumes";
    EXPECT_EQ(timer().state().tournamentStartedAt, before.tournamentStartedAt);
}

TEST_F(CashScreenTest, ResetButtonReturnsToAFreshSession) {
    // With the default breaks 2:05:00 is inside the first one, so the reset has a banner to take
    // down.
    runAt(2 * kScreenHour + 5 * kScreenMinute);
    QTest::mouseClick(screen->resetButton(), Qt::LeftButton);
    EXPECT_EQ(timer().state(), TimerState{});
    EXPECT_EQ(screen->sessionTimeText(), QStringLiteral("00:00"));
    EXPECT_FALSE(screen->showsBreakBanner());
    EXPECT_FALSE(screen->showsBreakLine());
}

TEST_F(CashScreenTest, HeaderShowsPlayersAndTheTableTerms) {
    PlayersStore& players = *services->context().players;
    players.addPlayer(QStringLiteral("Олег"));
    players.addPlayer(QStringLiteral("Ирина"));
    // addPlayer returns what eliminatePlayer takes to find the player. An eliminated player still
    // counts in the total of 3 but not in the remaining 2.
    players.eliminatePlayer(players.addPlayer(QStringLiteral("Max")));
    EXPECT_EQ(header().totalPlayersTile()->value(), QStringLiteral("3"));
    EXPECT_EQ(header().remainingPlayersTile()->value(), QStringLiteral("2"));
    EXPECT_TRUE(header().remainingPlayersTile()->isHighlighted());
    EXPECT_EQ(header().blindsTile()->label(), QStringLiteral("SB/BB"));
    EXPECT_EQ(header().blindsTile()->value(), QStringLiteral("1/2"));
    EXPECT_EQ(header().minBuyInTile()->value(), QStringLiteral("100$"));
    EXPECT_FALSE(header().showsRake()) << "no rake, no tile";

    CashConfigPatch patch;
    patch.smallBlind = 5;
    patch.bigBlind = 10;
    patch.minBuyIn = 1500;
    patch.rake = 5;
    patch.currency = QStringLiteral("₴");
    services->context().tournament->updateCashConfig(patch);
    // No refresh is called here: the header has to follow the config change by itself.
    EXPECT_EQ(header().blindsTile()->value(), QStringLiteral("5/10"));
    // The thousands are split by a no-break space. Its escape takes exactly four hex digits, so
    // the 500 after it is plain text.
    EXPECT_EQ(header().minBuyInTile()->value(), QStringLiteral("1\u00a0500₴"));
    EXPECT_TRUE(header().showsRake());
    EXPECT_EQ(header().rakeTile()->value(), QStringLiteral("5%"));
    EXPECT_EQ(screen->blindsText(), QStringLiteral("5 / 10"));
}

TEST(CashFrame, SwitchingToCashFromPrizesShowsTheResetCashClockAndItsForm) {
    TempDataDir data;
    FakeClock clock;
    AppServices services(testServicesOptions(data, clock));
    Theme theme;
    MainWindow window(services, theme, &createScreen);
    window.show();
    services.context().clockController->handleStart();
    clock.advance(90'000);
    // With another tab open, the switch has to bring the timer tab back as well as change the
    // mode.
    window.frame()->showTab(Screen::Prizes);

    QTest::mouseClick(window.frame()->sidebar()->modeButton(GameMode::Cash), Qt::LeftButton);
    EXPECT_EQ(window.frame()->activeTab(), Screen::Timer);
    auto* cashClock = qobject_cast<CashClockScreen*>(window.frame()->currentScreen());
    // Fatal, because the lines below use the pointer; the cast gives null for a screen of another
    // class.
    ASSERT_NE(cashClock, nullptr);
    EXPECT_EQ(services.context().timer->state(), TimerState{}) << "the switch stopped and cleared the clock";
    EXPECT_EQ(cashClock->sessionTimeText(), QStringLiteral("00:00"));

    window.frame()->showTab(Screen::Blinds);
    EXPECT_NE(qobject_cast<CashSettingsForm*>(window.frame()->currentScreen()), nullptr);
}

}  // namespace
