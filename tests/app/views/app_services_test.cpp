/*
 * Builds AppServices on a temporary data folder and a fake clock, then drives its stores, clock
 * controller and command dispatcher directly. Record files load only after start(), and projector
 * snapshots arrive later still, so the tests pump the event loop with waitFor until the result
 * shows. The kept stores need no such wait: they are restored by the time the constructor returns.
 * The data folder and the clock are declared before the services, so they outlive them.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPointer>

#include "src/app/windows/AppServices.h"
#include "src/app/windows/ProjectorWindow.h"
#include "src/app/windows/ProjectorWindows.h"
#include "src/host/CommandDispatcher.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/clock/sound/DataUrl.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/projector/views/ProjectorScreen.h"

namespace {

// Processes events on this thread until `done` holds or the time runs out; a plain sleep would
// keep queued work from running. The predicate is called many times, so it should only read state.
// The last call lets a condition met during the final pass still count.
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
    // Loading finishes through events after start() has returned, so the three flags are polled
    // together.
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
        // The inner scope destroys these services before the second set opens the same folder, as
        // a real restart would.
        AppServices services(testServicesOptions(data, clock));
        AppContext& context = services.context();
        context.settings->setAccentColor(QStringLiteral("purple"));
        context.tournament->removeLevel(context.tournament->state().levels.front().id);
        context.clockController->handleStart();
        clock.advance(5'000);
        // Moves the running clock from level 0 to level 1; the restart must keep that level but
        // not the running state.
        context.clockController->handleNext();
    }
    AppServices again(testServicesOptions(data, clock));
    AppContext& context = again.context();
    EXPECT_EQ(context.settings->state().accentColor, QStringLiteral("purple"));
    // One level fewer than the 20 of the starting structure, so the removal was kept.
    EXPECT_EQ(context.tournament->state().levels.size(), 19u);
    EXPECT_FALSE(context.timer->state().isRunning);
    EXPECT_EQ(context.timer->state().currentLevelIndex, 1);
}

// Encodes a small one-colour picture in memory as a PNG data URL. Repeated calls give the same
// text, so the test can call it again for the expected value.
QString pictureUrl() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return encodeDataUrl(QStringLiteral("image/png"), png);
}

// The projector window reads no store: each window the commands open shows what the services' sync sends
// while the projector counts as open.
TEST(AppServices, EveryProjectorWindowOpenedShowsTheStoresWhileTheProjectorIsOpen) {
    TempDataDir data;
    FakeClock clock;
    AppServices services(testServicesOptions(data, clock));
    AppContext& context = services.context();
    context.tournament->updateConfig(TournamentConfigPatch{.name = QStringLiteral("Friday")});
    context.settings->setProjectorBackground(pictureUrl());
    // A failed command gives nullptr, which the ASSERT_NE after each call turns into a test
    // failure.
    const auto openWindow = [&services]() -> ProjectorWindow* {
        const Result<Json> opened =
            services.dispatcher().invokeNow(QStringLiteral("open_projector"), Json{{"mode", "window"}});
        return opened ? services.projectorWindows().window() : nullptr;
    };

    // QPointer turns null when the window is destroyed, which is how the test later sees that
    // closing really deleted it.
    const QPointer<ProjectorWindow> first = openWindow();
    ASSERT_NE(first, nullptr);
    // Refers into the first window, so it must not be used once close_projector has run.
    const ProjectorScreen& screen = *first->projectorScreen();
    EXPECT_TRUE(screen.snapshot().tournamentName.isEmpty()) << "nothing is sent before the projector is open";
    context.settings->setProjectorOpen(true);
    EXPECT_TRUE(waitFor([&] { return screen.snapshot().tournamentName == QStringLiteral("Friday"); }));
    EXPECT_EQ(screen.background().toStdString(), pictureUrl().toStdString());
    context.players->addPlayer(QStringLiteral("Ann"));
    EXPECT_TRUE(waitFor([&] { return screen.snapshot().totalEntries == 1; }))
        << "the next step reads the stores";

    ASSERT_TRUE(services.dispatcher().invokeNow(QStringLiteral("close_projector"), Json::object()));
    context.settings->setProjectorOpen(false);
    // Deferred deletes wait for an event loop to take over, which does not happen inside this test
    // body, so they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first.isNull());
    // Changed while no window exists. The second window must still show cash mode, and a
    // background set before the first one opened, so it needs the full current state and not just
    // later changes.
    context.settings->setGameMode(GameMode::Cash);
    const QPointer<ProjectorWindow> second = openWindow();
    ASSERT_NE(second, nullptr);
    context.settings->setProjectorOpen(true);
    EXPECT_TRUE(waitFor([&] { return second->projectorScreen()->showsCash(); }));
    EXPECT_EQ(second->projectorScreen()->background().toStdString(), pictureUrl().toStdString());
}

}  // namespace
