#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"

namespace {

template <typename Predicate>
bool waitFor(Predicate done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

TEST(AppServices, StartLoadsTheRecordFilesThroughTheHostWithoutCreatingThem) {
    TempDataDir data;
    FakeClock clock;
    AppServices services(testServicesOptions(data, clock));
    services.start();
    AppContext& context = services.context();
    ASSERT_TRUE(waitFor([&] {
        return context.database->isLoaded() && context.history->isLoaded() && context.staff->isLoaded();
    }));
    // A load that succeeded accepts changes; a missing file is not created by loading.
    EXPECT_TRUE(context.history->canChange());
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("game-history.json"))));
}

TEST(AppServices, KeptStoresSurviveARestartAndTheClockComesBackPaused) {
    TempDataDir data;
    FakeClock clock;
    {
        AppServices services(testServicesOptions(data, clock));
        AppContext& context = services.context();
        context.settings->setAccentColor(QStringLiteral("purple"));
        context.tournament->removeLevel(context.tournament->state().levels.front().id);
        context.clockController->handleStart();
        clock.advance(5'000);
        context.clockController->handleNext();
    }
    AppServices again(testServicesOptions(data, clock));
    AppContext& context = again.context();
    EXPECT_EQ(context.settings->state().accentColor, QStringLiteral("purple"));
    EXPECT_EQ(context.tournament->state().levels.size(), 19u);
    EXPECT_FALSE(context.timer->state().isRunning);
    EXPECT_EQ(context.timer->state().currentLevelIndex, 1);
}

}  // namespace
