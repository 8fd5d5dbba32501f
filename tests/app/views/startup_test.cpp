// What the main window leaves until after its first frame (sound, voice, record files) must still arrive, and
// the first frame must not wait for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QTest>

#include "src/app/KeptStores.h"
#include "src/app/windows/AppServices.h"
#include "src/app/windows/FirstFrame.h"
#include "src/app/windows/MainWindow.h"
#include "src/app/windows/Screens.h"
#include "src/base/Json.h"
#include "tests/support/FakeAudioPlatform.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/club/DatabaseStore.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/database/views/DatabasePage.h"
#include "ui/database/views/PlayerDirectory.h"
#include "ui/game/SettingsStore.h"

namespace {

class PaintCountingWindow final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(AfterFirstFrame, RunsOnceTheWindowHasPaintedAndOnlyOnce) {
    PaintCountingWindow window;
    window.resize(200, 100);
    int runs = 0;
    int paintsBeforeRun = -1;
    afterFirstFrame(window, [&] {
        ++runs;
        paintsBeforeRun = window.paints;
    });
    QTest::qWait(50);
    EXPECT_EQ(runs, 0) << "ran before the window was shown";

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 2000));
    EXPECT_GE(paintsBeforeRun, 1);
    window.update();
    QTest::qWait(1200);  // past the fallback too
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstFrame, RunsAfterTheFallbackWhenTheWindowNeverPaintsAndNotAtAllWhenItIsGone) {
    QWidget hidden;
    bool ran = false;
    afterFirstFrame(
        hidden, [&] { ran = true; }, 30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 2000));

    bool ranForGone = false;
    {
        QWidget gone;
        afterFirstFrame(
            gone, [&] { ranForGone = true; }, 30);
    }
    QTest::qWait(100);
    EXPECT_FALSE(ranForGone);
}

TEST(Startup, ACueAndAnAnnouncementFiredBeforeTheAudioIsUpAreHeardOnceItIs) {
    TempDataDir data;
    FakeClock clock;
    auto recorders = std::make_shared<AudioRecorders>();
    AppServices::Options options = testServicesOptions(data, clock);
    options.audioPlatform = [recorders] { return std::make_unique<FakeAudioPlatform>(recorders); };
    AppServices services(options);

    // A level runs out before the audio is up (a clock restored near the end of its level, started at once).
    TournamentClockController& controller = *services.context().clockController;
    controller.handleStart();
    clock.advance(3'600'000);
    controller.step(clock.steadyMs());
    QTest::qWait(50);
    EXPECT_FALSE(recorders->outputMade);

    services.start();
    EXPECT_FALSE(recorders->played.empty());
    EXPECT_EQ(recorders->spoken.size(), 1);
}

TEST(Startup, RecordsLoadedAfterTheFirstFrameArriveInTheOpenPage) {
    TempDataDir data;
    const QString databaseFile = data.filePath(QStringLiteral("player-database.json"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(BLINDCLOCK_FIXTURES_DIR "/records/player-database.json"), databaseFile));
    QFile original(databaseFile);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray originalBytes = original.readAll();

    FakeClock clock;
    AppServices services(testServicesOptions(data, clock));
    Theme theme;
    MainWindow window(services, theme, &createScreen);
    window.frame()->showTab(Screen::Database);
    auto* page = qobject_cast<DatabasePage*>(window.frame()->currentScreen());
    ASSERT_NE(page, nullptr);
    DatabaseStore& database = *services.context().database;

    // The first frame: the page is there, waiting for its file, and takes no change that could be saved over
    // it.
    EXPECT_FALSE(database.isLoaded());
    EXPECT_FALSE(page->directory()->addButton()->isEnabled());
    EXPECT_EQ(page->directory()->listView()->model()->rowCount(), 0);

    afterFirstFrame(window, [&services] { services.start(); });
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return database.isLoaded(); }, 5000));
    EXPECT_EQ(page->directory()->listView()->model()->rowCount(), 2);
    EXPECT_TRUE(page->directory()->addButton()->isEnabled());

    QTest::qWait(100);
    QFile after(databaseFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), originalBytes) << "the file was written by its own load";
}

// The application reads its kept evening on another thread while the application object is made; the
// stores restore what was read there.
TEST(Startup, TheStoresRestoreTheKeptEveningReadAhead) {
    TempDataDir data;
    FakeClock clock;
    const Json items = {
        {kSettingsStorageKey.toStdString(), R"({"state":{"accentColor":"red"},"version":0})"}};
    QFile file(data.filePath(QStringLiteral("local-storage.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(toJsonText(items)));
    file.close();

    AppServices::Options options = testServicesOptions(data, clock);
    options.storageFile.clear();  // the data folder's file, as the application has it
    options.readStorageFile = AppServices::readStorageFileAhead();
    AppServices services(options);
    EXPECT_EQ(services.context().settings->state().accentColor, QStringLiteral("red"));
}

// The first picture is drawn with only the first frame's style sheets; the rest follow right after it. The
// timer tab, the one the application opens on, must look exactly the same once they do, in either mode.
TEST(Startup, TheTimerTabLooksTheSameUnderTheFirstFramesSheetsAsUnderAllOfThem) {
    for (const GameMode mode : {GameMode::Tournament, GameMode::Cash}) {
        TempDataDir data;
        FakeClock clock;
        AppServices services(testServicesOptions(data, clock));
        services.context().settings->setGameMode(mode);
        Theme theme;
        theme.apply(*qApp, Theme::Sheets::FirstFrame);
        EXPECT_FALSE(qApp->styleSheet().contains(QLatin1String("#reportsPage")))
            << "the reports page's rules wait for the first frame";
        MainWindow window(services, theme, &createScreen);
        window.resize(1280, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QImage first = window.grab().toImage();

        theme.completeStyleSheet();
        EXPECT_TRUE(qApp->styleSheet().contains(QLatin1String("#reportsPage")));
        EXPECT_EQ(qApp->styleSheet(), theme.styleSheet(theme.accentId()));
        const QImage whole = window.grab().toImage();
        EXPECT_TRUE(first == whole) << (mode == GameMode::Cash ? "cash" : "tournament")
                                    << ": a rule the timer tab uses is not among the first frame's sheets";
        qApp->setStyleSheet(QString());
    }
}

// What only a module needs (sound, the live view's network, the reports chart, the workbook) must not come
// back into the executable through a new call or link: each of those libraries costs start-up time on every
// launch.
TEST(Startup, TheExecutableNeedsNoLibraryThatOnlyAModuleUses) {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(BLINDCLOCK_BINARY_DIR "/blindclock")});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    ASSERT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
    const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(libraries.contains(QStringLiteral("libQt6Widgets"))) << libraries.toStdString();
    for (const char* moduleOnly :
         {"libQt6Charts", "libQt6OpenGL", "libQt6Multimedia", "libespeak-ng", "libQt6Network",
          "libQt6HttpServer", "libQt6WebSockets", "libxlsxwriter", "libminizip", "libcrypto"}) {
        EXPECT_FALSE(libraries.contains(QLatin1String(moduleOnly))) << moduleOnly;
    }
}

}  // namespace
