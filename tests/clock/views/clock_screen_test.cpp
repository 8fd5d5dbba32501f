/*
 * Drives the tournament clock screen through keys, buttons and the quick-add field, and compares
 * the countdown, headings and timer state with the values expected at known moments. One fixture
 * keeps a screen over fresh services and sets a moment by writing a timer state; the clock is
 * fake, so the countdown moves when a test advances it. A second fixture builds the services twice
 * on the same data folder, so what the first run saved reaches the second, and checks the notice
 * about an interrupted run. A small test in between covers the functions for the pulse and the
 * digit size.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/clock/CountdownStyle.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/clock/views/ClockControls.h"
#include "ui/clock/views/ClockDisplay.h"
#include "ui/clock/views/CountdownDigits.h"
#include "ui/clock/views/InterruptionNotice.h"
#include "ui/clock/views/QuickAddPlayer.h"
#include "ui/clock/views/StatusPill.h"
#include "ui/clock/views/TournamentClockScreen.h"
#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"

namespace {

class ClockScreenTest : public ::testing::Test {
protected:
    ClockScreenTest() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        screen = std::make_unique<TournamentClockScreen>(services->context());
        screen->resize(1280, 800);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        screen->setFocus();
    }

    TimerStore& timer() { return *services->context().timer; }
    ClockDisplay& display() { return *screen->display(); }

    // The clock running on `index` with `remainingMs` left.
    void runAt(int index, qint64 remainingMs) {
        // startedAt is the present steady time, so no part of remainingMs is used up yet and the
        // countdown shows it in full. The index counts from 0, while headings count from 01.
        TimerState state;
        state.isRunning = true;
        state.currentLevelIndex = index;
        state.timeRemainingMs = remainingMs;
        state.startedAt = clock.steadyMs();
        timer().replaceState(state);
        screen->refresh();
    }

    TempDataDir data;
    FakeClock clock;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<TournamentClockScreen> screen;
};

TEST_F(ClockScreenTest, FreshDefaultStructureShowsFirstLevelAtZero) {
    EXPECT_FALSE(display().showsEmptyCard());
    EXPECT_EQ(display().headingText(), QStringLiteral("Уровень 01"));
    EXPECT_EQ(display().blindsText(), QStringLiteral("25/50"));
    EXPECT_EQ(display().anteText(), QString());
    // Start loads the length of the level, so a fresh clock shows zero and not 15:00.
    EXPECT_EQ(display().countdownText(), QStringLiteral("00:00"));
    EXPECT_EQ(display().countdown()->tone(), CountdownTone::Normal);
    EXPECT_EQ(display().nextText(), QStringLiteral("50/100"));
    EXPECT_EQ(display().elapsedText(), QStringLiteral("Прошло: 00:00"));
    EXPECT_FALSE(screen->statusPill()->isRunning());
    EXPECT_FALSE(screen->controls()->previousButton()->isEnabled());
}

TEST_F(ClockScreenTest, CountdownColourFollowsTheRemainingWholeSeconds) {
    // The tone goes by the seconds shown, which are rounded up: 60,500 ms shows 61 s and is
    // Normal, 60,000 is Warning, and 30,001 shows 31 s and is still Warning while 30,000 is
    // Critical. Zero is Normal again, so a clock that has not started is not drawn as critical.
    const struct {
        qint64 remainingMs;
        const char* text;
        CountdownTone tone;
    } cases[] = {
        {60'500, "01:01", CountdownTone::Normal},  {60'000, "01:00", CountdownTone::Warning},
        {30'001, "00:31", CountdownTone::Warning}, {30'000, "00:30", CountdownTone::Critical},
        {1, "00:01", CountdownTone::Critical},     {0, "00:00", CountdownTone::Normal},
    };
    for (const auto& c : cases) {
        runAt(1, c.remainingMs);
        EXPECT_EQ(display().countdownText(), QString::fromLatin1(c.text)) << c.remainingMs;
        EXPECT_EQ(display().countdown()->tone(), c.tone) << c.remainingMs;
    }
}

TEST_F(ClockScreenTest, HeadingsByEntryType) {
    // Breaks take an index but no level number: the break sits at 4, so index 5 is level 05 and
    // not 06.
    runAt(5, 600'000);  // the entry right after the first break
    EXPECT_EQ(display().headingText(), QStringLiteral("Уровень 05"));
    EXPECT_EQ(display().anteText(), QStringLiteral("Анте 25"));

    runAt(4, 300'000);  // the first break
    EXPECT_EQ(display().headingText(), QStringLiteral("ПЕРЕРЫВ"));
    EXPECT_EQ(display().blindsText(), QString());

    runAt(3, 300'000);  // the entry before the break announces it
    EXPECT_EQ(display().nextText(), QStringLiteral("Перерыв · 10 мин"));

    // The levels are copied, changed and set as a whole. The marker goes in at index 1 and moves
    // the later entries up by one; its duration is in seconds, so 60 matches the 60,000 ms below.
    Levels levels = services->context().tournament->state().levels;
    Level marker;
    marker.id = QStringLiteral("marker");
    marker.type = LevelType::RegistrationClose;
    marker.duration = 60;
    levels.insert(levels.begin() + 1, marker);
    services->context().tournament->setLevels(levels);
    runAt(1, 60'000);
    EXPECT_EQ(display().headingText(), QStringLiteral("ЗАКРЫТИЕ РЕГИСТРАЦИИ"));

    services->context().tournament->setLevels({});
    EXPECT_TRUE(display().showsEmptyCard());
}

TEST_F(ClockScreenTest, SpaceStartsAndPausesAndArrowsMove) {
    QTest::keyClick(screen.get(), Qt::Key_Space);
    EXPECT_TRUE(timer().state().isRunning);
    EXPECT_EQ(timer().state().timeRemainingMs, 900'000);
    EXPECT_TRUE(screen->statusPill()->isRunning());

    clock.advance(5'000);
    QTest::keyClick(screen.get(), Qt::Key_Space);
    EXPECT_FALSE(timer().state().isRunning);
    EXPECT_EQ(timer().state().timeRemainingMs, 895'000);

    QTest::keyClick(screen.get(), Qt::Key_Right);
    EXPECT_EQ(timer().state().currentLevelIndex, 1);
    QTest::keyClick(screen.get(), Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(timer().state().currentLevelIndex, 2);
    QTest::keyClick(screen.get(), Qt::Key_Left);
    EXPECT_EQ(timer().state().currentLevelIndex, 1);
    EXPECT_EQ(display().headingText(), QStringLiteral("Уровень 02"));

    // Held keys repeat the action.
    QTest::keyEvent(QTest::Press, screen.get(), Qt::Key_Right, Qt::NoModifier);
    // The last argument marks the event as an auto-repeat. With no release sent in between, the
    // press moves from 1 to 2 and the repeat from 2 to 3.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(screen.get(), &repeat);
    EXPECT_EQ(timer().state().currentLevelIndex, 3);
}

TEST_F(ClockScreenTest, SpaceInTheQuickAddFieldTypesAndDoesNotStart) {
    QuickAddPlayer* quickAdd = screen->quickAdd();
    QTest::mouseClick(quickAdd->openButton(), Qt::LeftButton);
    ASSERT_TRUE(quickAdd->isExpanded());
    ASSERT_TRUE(quickAdd->field()->hasFocus());

    // The space in the name is the key that starts the clock when the screen receives it, so the
    // field has to keep it.
    QTest::keyClicks(quickAdd->field(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(quickAdd->field()->text(), QStringLiteral("Ann Lee"));
    EXPECT_FALSE(timer().state().isRunning);

    QTest::keyClick(quickAdd->field(), Qt::Key_Return);
    const Players& players = services->context().players->state().players;
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players.back().name, QStringLiteral("Ann Lee"));
    EXPECT_TRUE(quickAdd->isExpanded());
    EXPECT_TRUE(quickAdd->field()->text().isEmpty());
}

TEST_F(ClockScreenTest, QuickAddNamesEmptyEntriesByRosterSizeAndEscapeCollapses) {
    // Four players are present, so the blank entry becomes the fifth and takes its number from the
    // roster size after adding.
    for (int i = 0; i < 4; ++i) {
        services->context().players->addPlayer(QStringLiteral("P%1").arg(i));
    }
    QuickAddPlayer* quickAdd = screen->quickAdd();
    quickAdd->expand();
    QTest::keyClicks(quickAdd->field(), QStringLiteral("   "));
    QTest::keyClick(quickAdd->field(), Qt::Key_Return);
    EXPECT_EQ(services->context().players->state().players.back().name, QStringLiteral("Игрок 5"));

    QTest::keyClicks(quickAdd->field(), QStringLiteral("half typed"));
    QTest::keyClick(quickAdd->field(), Qt::Key_Escape);
    EXPECT_FALSE(quickAdd->isExpanded());
    EXPECT_TRUE(quickAdd->field()->text().isEmpty());
    EXPECT_EQ(services->context().players->state().players.size(), 5u);
}

// Setting the system clock (by hand or by a time server) while a level runs must not move what the room
// sees.
TEST_F(ClockScreenTest, ASetSystemClockMovesNeitherTheCountdownNorTheElapsedTime) {
    TournamentClockController& controller = *services->context().clockController;
    QTest::keyClick(screen.get(), Qt::Key_Space);
    // 65 s off the 15-minute level leave 835 s, shown as 13:55.
    clock.advance(65'000);
    controller.step(clock.steadyMs());
    screen->refresh();
    ASSERT_EQ(display().countdownText(), QStringLiteral("13:55"));
    ASSERT_EQ(display().elapsedText(), QStringLiteral("Прошло: 01:05"));

    // The wall time goes an hour forward, then two hours back. The steady time stays put, so step
    // gets the same value as before; a countdown based on wall time would pass the end of the
    // level on the first jump.
    for (const qint64 wallStep : {qint64{3'600'000}, qint64{-7'200'000}}) {
        clock.stepWallTime(wallStep);
        controller.step(clock.steadyMs());
        screen->refresh();
        EXPECT_EQ(display().countdownText(), QStringLiteral("13:55")) << wallStep;
        EXPECT_EQ(display().elapsedText(), QStringLiteral("Прошло: 01:05")) << wallStep;
        EXPECT_EQ(display().headingText(), QStringLiteral("Уровень 01")) << wallStep;
    }
}

TEST_F(ClockScreenTest, ButtonsDriveTheClockAndF11IsSwallowed) {
    QTest::mouseClick(screen->controls()->startButton(), Qt::LeftButton);
    EXPECT_TRUE(timer().state().isRunning);
    EXPECT_EQ(screen->controls()->startButton()->variant(), Button::Variant::Secondary);
    QTest::mouseClick(screen->controls()->nextButton(), Qt::LeftButton);
    EXPECT_EQ(timer().state().currentLevelIndex, 1);
    QTest::mouseClick(screen->controls()->resetButton(), Qt::LeftButton);
    EXPECT_FALSE(timer().state().isRunning);
    EXPECT_EQ(timer().state().currentLevelIndex, 0);
    EXPECT_EQ(timer().state().timeRemainingMs, 900'000);

    // QWidget's own key handler ignores events it does not use, so an accepted one shows that the
    // screen took F11. An ignored one would go on to a parent widget.
    QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    QApplication::sendEvent(screen.get(), &f11);
    EXPECT_TRUE(f11.isAccepted());
    EXPECT_FALSE(timer().state().isRunning);
}

TEST(CountdownStyle, PulsesOnlyWhenCriticalBetweenFullAndHalf) {
    EXPECT_DOUBLE_EQ(countdownPulseOpacity(CountdownTone::Warning, 1'000), 1.0);
    // Between 0 and 2,000 ms the opacity falls from 1.0 to 0.5 and comes back, so one pulse takes
    // two seconds. The value is computed, hence the small tolerance.
    EXPECT_NEAR(countdownPulseOpacity(CountdownTone::Critical, 0), 1.0, 1e-9);
    EXPECT_NEAR(countdownPulseOpacity(CountdownTone::Critical, 1'000), 0.5, 1e-9);
    EXPECT_NEAR(countdownPulseOpacity(CountdownTone::Critical, 2'000), 1.0, 1e-9);
    // The size does not grow in step with the argument: 400 gives a fifth of it, 1000 gives 16%,
    // and 1920 gives 176, little more than 1000 does.
    EXPECT_EQ(CountdownDigits::digitPixelSize(400), 80);
    EXPECT_EQ(CountdownDigits::digitPixelSize(1000), 160);
    EXPECT_EQ(CountdownDigits::digitPixelSize(1920), 176);
}

}  // namespace

namespace {
// Two starts of the program on one data folder, with the test's clock between them.
class ClockInterruptionTest : public ::testing::Test {
protected:
    // The first run: the clock started and ran `ranMs` before the program stopped.
    void runThenStop(qint64 ranMs) {
        // Leaving the function destroys these services while the clock is still running, which
        // stands for the program stopping.
        AppServices first(testServicesOptions(data, clock));
        first.context().clockController->handleStart();
        clock.advance(ranMs);
        first.context().timer->tick(clock.steadyMs());
    }

    // The new services go to the fixture because the returned screen uses them after this call.
    // The caller has to drop the screen before the services are replaced or destroyed.
    std::unique_ptr<TournamentClockScreen> restart() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        auto screen = std::make_unique<TournamentClockScreen>(services->context());
        screen->resize(1280, 800);
        screen->show();
        return screen;
    }

    TempDataDir data;
    FakeClock clock;
    std::unique_ptr<AppServices> services;
};

TEST_F(ClockInterruptionTest, TellsWhenWhereAndHowLongAgoAndResumesOnlyWhenAsked) {
    runThenStop(125'000);
    const qint64 stoppedAt = clock.nowMs();
    // The gap between the runs is 12.5 minutes, which the notice rounds down to 12.
    clock.advance(12 * 60'000 + 30'000);
    const auto screen = restart();

    InterruptionNotice* notice = screen->interruptionNotice();
    ASSERT_TRUE(notice->isVisible());
    // The duration is in seconds. With a first level of 15 minutes, 900 - 125 = 775 s are left, so
    // the notice says 12:55.
    const qint64 firstLevelMs = services->context().tournament->state().levels.at(0).duration * 1000;
    const QString expected =
        QStringLiteral("Программа остановилась, когда часы шли: в %1 (12 мин назад). Уровень 01, осталось %2. "
                       "Часы стоят на паузе.")
            .arg(QDateTime::fromMSecsSinceEpoch(stoppedAt).toString(QStringLiteral("HH:mm")),
                 formatCountdown(static_cast<double>(firstLevelMs - 125'000)));
    EXPECT_EQ(notice->findChild<QLabel*>()->text(), expected);
    EXPECT_FALSE(services->context().timer->state().isRunning) << "nothing resumes by itself";

    QTest::mouseClick(notice->resumeButton(), Qt::LeftButton);
    EXPECT_TRUE(services->context().timer->state().isRunning);
    // The time the program was down is not taken off: the remaining time is what the first run
    // left.
    EXPECT_EQ(services->context().timer->liveRemainingMs(clock.steadyMs()), firstLevelMs - 125'000);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(ClockInterruptionTest, DismissingLeavesTheClockPausedAndTheNextStartQuiet) {
    runThenStop(5'000);
    auto screen = restart();
    ASSERT_TRUE(screen->interruptionNotice()->isVisible());
    QTest::mouseClick(screen->interruptionNotice()->dismissButton(), Qt::LeftButton);
    EXPECT_FALSE(screen->interruptionNotice()->isVisible());
    EXPECT_FALSE(services->context().timer->state().isRunning);
    // The screen uses the services, so it goes first. The services must be gone before restart(),
    // which builds the new ones before its assignment frees the old, and that would leave two sets
    // on one folder for a while.
    screen.reset();
    services.reset();

    EXPECT_FALSE(restart()->interruptionNotice()->isVisible());
}

TEST_F(ClockInterruptionTest, AClockPausedBeforeTheProgramStoppedIsNotAnInterruption) {
    {
        AppServices first(testServicesOptions(data, clock));
        first.context().clockController->handleStart();
        clock.advance(5'000);
        first.context().clockController->handleStart();  // pause
        ASSERT_FALSE(first.context().timer->state().isRunning);
    }
    EXPECT_FALSE(restart()->interruptionNotice()->isVisible());
}

}  // namespace
