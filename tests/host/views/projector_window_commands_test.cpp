#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "src/app/windows/AppServices.h"
#include "src/app/windows/ProjectorWindow.h"
#include "src/app/windows/ProjectorWindows.h"
#include "src/host/CommandDispatcher.h"
#include "src/host/ProjectorWindowCommands.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/game/SettingsStore.h"

namespace {

// Two monitors before the application is made: the console's 2560 × 1440 first, then the wall's 1920 × 1080
// to its right. The shared test main reads the variable when it builds the application.
const bool kTwoScreens = [] {
    // Runs during static initialisation, before main. The result of qputenv is kept so that a test
    // can check that the variable was set.
    return qputenv("QT_QPA_PLATFORM",
                   "offscreen:configfile=" BLINDCLOCK_FIXTURES_DIR "/projector/two-screens.json");
}();

// The half is taken from the work area when the monitor gives one, else from the whole monitor.
// With a taskbar 64 wide at the left, 1856 remain: half is 928, and the window starts at 64 + 928
// = 992. The results are in logical units: at ratio 2.0 a monitor 1280 wide still gives 640.
TEST(ProjectorModeRulesTest, HalfModeIsTheRightHalfOfTheFirstMonitorInPhysicalPixels) {
    const struct {
        const char* what;
        std::vector<ProjectorMonitor> monitors;
        QRect expected;
    } cases[] = {
        {"2560 × 1440", {{QRect(0, 0, 2560, 1440), 1.0, false}}, QRect(1280, 0, 1280, 1440)},
        {"no monitor known: 1920 × 1080", {}, QRect(960, 0, 960, 1080)},
        {"a HiDPI monitor: physical is logical × ratio",
         {{QRect(0, 0, 1280, 720), 2.0, true}},
         QRect(640, 0, 640, 720)},
        {"only the first monitor counts",
         {{QRect(0, 0, 1920, 1080), 1.0, true}, {QRect(1920, 0, 3840, 2160), 1.0, false}},
         QRect(960, 0, 960, 1080)},
        // The window must be seen whole: not under the taskbar, and on the first monitor wherever it stands.
        {"a taskbar at the bottom",
         {{QRect(0, 0, 1920, 1080), 1.0, true, QRect(0, 0, 1920, 1040)}},
         QRect(960, 0, 960, 1040)},
        {"a taskbar at the left",
         {{QRect(0, 0, 1920, 1080), 1.0, true, QRect(64, 0, 1856, 1080)}},
         QRect(64 + 928, 0, 928, 1080)},
        {"a first monitor left of the desktop's origin",
         {{QRect(-2560, 0, 2560, 1440), 1.0, false}},
         QRect(-1280, 0, 1280, 1440)},
        {"a HiDPI monitor with a taskbar",
         {{QRect(0, 0, 1280, 720), 2.0, true, QRect(0, 0, 1280, 696)}},
         QRect(640, 0, 640, 696)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(halfModeGeometry(c.monitors), c.expected) << c.what;
    }
}

// Takes the first monitor in the list whose last field is false, and none when the console's is
// the only one. With the console on b, both a and c are free and a wins, being listed earlier.
TEST(ProjectorModeRulesTest, FullscreenAvoidsTheConsoleWhenThereIsAnotherMonitor) {
    const QRect a(0, 0, 1920, 1080);
    const QRect b(1920, 0, 1920, 1080);
    const QRect c(3840, 0, 1280, 1024);
    EXPECT_EQ(fullscreenMonitor({{a, 1, true}}), std::nullopt);
    EXPECT_EQ(fullscreenMonitor({{a, 1, true}, {b, 1, false}}), b);
    EXPECT_EQ(fullscreenMonitor({{a, 1, false}, {b, 1, true}, {c, 1, false}}), a);
    EXPECT_EQ(fullscreenMonitor({{a, 1, true}, {b, 1, false}, {c, 1, false}}), b);
}

// An unknown text falls back to Fullscreen when opening but is no mode when switching. The match
// minds case, so "Half" names nothing.
TEST(ProjectorModeRulesTest, ModeTextsOpenAndSwitchAsTheTableSays) {
    EXPECT_EQ(projectorModeForOpening(QStringLiteral("half")), ProjectorMode::Half);
    EXPECT_EQ(projectorModeForOpening(QStringLiteral("window")), ProjectorMode::Floating);
    EXPECT_EQ(projectorModeForOpening(QStringLiteral("pip")), ProjectorMode::Floating);
    EXPECT_EQ(projectorModeForOpening(QStringLiteral("cinema")), ProjectorMode::Fullscreen);
    EXPECT_EQ(projectorModeForSwitching(QStringLiteral("cinema")), std::nullopt);
    EXPECT_EQ(projectorModeForSwitching(QStringLiteral("Half")), std::nullopt);
}

class ProjectorWindowTest : public ::testing::Test {
protected:
    ProjectorWindowTest() {
        console.setObjectName(QStringLiteral("mainWindow"));
        // Wholly inside the first monitor's 2560 × 1440, which leaves the second one free for
        // fullscreen.
        console.setGeometry(100, 100, 1280, 800);
        console.show();
    }
    // Runs before the members are destroyed, so queued events are delivered while the services and
    // the console still exist.
    ~ProjectorWindowTest() override { QCoreApplication::processEvents(); }

    Result<Json> command(const char* name, const Json& args = Json::object()) {
        return services.dispatcher().invokeNow(QString::fromLatin1(name), args);
    }
    ProjectorWindow* window() { return services.projectorWindows().window(); }
    QScreen* screen(int i) { return QGuiApplication::screens().at(i); }

    TempDataDir data;
    FakeClock clock;
    AppServices services{testServicesOptions(data, clock)};
    QWidget console;  // stands for the operator's main window, on the first monitor
};

// The ground the other window tests stand on: if the platform shows other monitors, their
// coordinates mean nothing.
TEST_F(ProjectorWindowTest, TheOffscreenPlatformShowsTwoMonitors) {
    ASSERT_TRUE(kTwoScreens);
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(screen(0)->geometry(), QRect(0, 0, 2560, 1440));
    EXPECT_EQ(console.screen(), screen(0));
}

TEST_F(ProjectorWindowTest, FullscreenCoversTheMonitorThatDoesNotShowTheConsole) {
    const Result<Json> opened = command("open_projector");
    ASSERT_TRUE(opened) << opened.error().toStdString();
    EXPECT_TRUE(opened.value().is_null());
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isWindow());
    EXPECT_EQ(window()->parentWidget(), nullptr);
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Blindclock - Projector"));
    EXPECT_TRUE(window()->isFullScreen());
    EXPECT_EQ(window()->geometry(), screen(1)->geometry());
    EXPECT_TRUE(window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(console.isVisible());
}

TEST_F(ProjectorWindowTest, OpeningAgainChangesNothingAndSwitchingToPipMakesAFloatingWindow) {
    ASSERT_TRUE(command("open_projector", {{"mode", "fullscreen"}}));
    ProjectorWindow* first = window();
    // A second opening succeeds, yet its mode is ignored: same object, still fullscreen. Changing
    // the mode is left to set_projector_mode.
    ASSERT_TRUE(command("open_projector", {{"mode", "pip"}}));
    EXPECT_EQ(window(), first);
    EXPECT_TRUE(window()->isFullScreen());

    ASSERT_TRUE(command("set_projector_mode", {{"mode", "pip"}}));
    EXPECT_FALSE(window()->isFullScreen());
    EXPECT_EQ(window()->size(), QSize(640, 480));
    EXPECT_FALSE(window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window()->isVisible());

    // Going back must undo what floating set: the frame goes, the window no longer stays on top,
    // and it returns to the second monitor.
    ASSERT_TRUE(command("set_projector_mode", {{"mode", "fullscreen"}}));
    EXPECT_TRUE(window()->isFullScreen());
    EXPECT_EQ(window()->geometry(), screen(1)->geometry());
    EXPECT_TRUE(window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The whole window, its frame included, covers the right half: the frame does not push it off the screen.
TEST_F(ProjectorWindowTest, HalfIsTheRightHalfOfTheFirstMonitorWithAFrame) {
    const QRect half(1280, 0, 1280, 1440);
    ASSERT_TRUE(command("open_projector", {{"mode", "half"}}));
    // frameGeometry counts the frame and geometry only the inside, so the outer one must equal the
    // half and the inner one must lie within it.
    EXPECT_EQ(window()->frameGeometry(), half);
    EXPECT_TRUE(half.contains(window()->geometry()));
    EXPECT_FALSE(window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Reached from a floating window, half has to shed the stay-on-top flag and take up the same
    // place again.
    ASSERT_TRUE(command("set_projector_mode", {{"mode", "window"}}));
    ASSERT_TRUE(command("set_projector_mode", {{"mode", "half"}}));
    EXPECT_EQ(window()->frameGeometry(), half);
    EXPECT_FALSE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ProjectorWindowTest, AModeTextThatNamesNoModeOpensFullscreenAndSwitchesNothing) {
    ASSERT_TRUE(command("open_projector", {{"mode", "cinema"}}));
    EXPECT_TRUE(window()->isFullScreen());
    // From a floating window, a wrong fall back to fullscreen would show in both the geometry and
    // the stay-on-top flag.
    ASSERT_TRUE(command("set_projector_mode", {{"mode", "pip"}}));
    const QRect before = window()->geometry();
    const Result<Json> unknown = command("set_projector_mode", {{"mode", "cinema"}});
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(unknown.value().is_null());
    EXPECT_EQ(window()->geometry(), before);
    EXPECT_TRUE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ProjectorWindowTest, WithoutAWindowSwitchingFailsAndClosingSucceeds) {
    const Result<Json> switched = command("set_projector_mode", {{"mode", "half"}});
    ASSERT_FALSE(switched);
    EXPECT_EQ(switched.error(), QStringLiteral("Projector window not found"));
    const Result<Json> closed = command("close_projector");
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed.value().is_null());
    EXPECT_EQ(window(), nullptr);

    // There is no window here either, yet the answer is about the argument: a missing mode is
    // reported ahead of a missing window.
    const Result<Json> noMode = command("set_projector_mode");
    ASSERT_FALSE(noMode);
    EXPECT_EQ(noMode.error(), CommandDispatcher::invalidArgumentText(QStringLiteral("set_projector_mode"),
                                                                     QStringLiteral("mode"),
                                                                     QStringLiteral("missing or not text")));
}

TEST_F(ProjectorWindowTest, ClosingByTheFrameClearsProjectorOpenAndClosingByCommandRemovesTheWindow) {
    SettingsStore& settings = *services.context().settings;
    ASSERT_TRUE(command("open_projector", {{"mode", "window"}}));
    // Set by hand, so that the closing below has something to clear.
    settings.setProjectorOpen(true);
    window()->close();  // the user's close button
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(settings.state().projectorOpen);

    ASSERT_TRUE(command("open_projector", {{"mode", "window"}}));
    // A QPointer turns null when its object is destroyed, which tells a deleted window from one
    // that was merely hidden.
    QPointer<ProjectorWindow> second = window();
    ASSERT_TRUE(command("close_projector"));
    EXPECT_EQ(window(), nullptr);
    // Closing makes window() null at once, but the object may still wait for its deferred
    // deletion; this delivers it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    const Result<Json> switched = command("set_projector_mode", {{"mode", "half"}});
    EXPECT_FALSE(switched);
}

TEST_F(ProjectorWindowTest, CommandsCalledByNameAnswerLaterOnTheWindowThread) {
    bool answered = false;
    services.context().host->invoke(QStringLiteral("open_projector"), Json{{"mode", "pip"}},
                                    [&answered](const Result<Json>& result) { answered = result.isOk(); });
    EXPECT_EQ(window(), nullptr) << "nothing happens inside the call";
    // Ends as soon as the answer comes, after five rounds at most, so a lost answer fails the test
    // instead of hanging it.
    for (int i = 0; i < 5 && !answered; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(answered);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->size(), QSize(640, 480));
}

}  // namespace
