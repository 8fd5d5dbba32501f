// The screenshot tour: renders every registered scene, in Russian and English, at 1280×800 and 1920×1080,
// to OUTDIR/<scene>-<lang>-<width>x<height>.png, with seeded data, a still clock and still animations.
// Projector scenes picture the projector window at 1280×720, 1920×1080 and 3840×2160, and as the half of a
// full HD screen (960×1080), once (its texts follow the room's language, not the interface's).
//
//   screens OUTDIR [--only SUBSTRING]

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "src/app/windows/AppServices.h"
#include "src/app/windows/MainWindow.h"
#include "src/app/windows/ProjectorWindow.h"
#include "src/app/windows/Screens.h"
#include "tools/screens/Scenes.h"
#include "ui/core/AnimationClock.h"
#include "ui/core/views/Theme.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/reports/views/QtTrendChart.h"
#include "ui/workbook/XlsxWriter.h"

std::vector<Scene>& sceneRegistry() {
    static std::vector<Scene> scenes;
    return scenes;
}

SceneRegistration::SceneRegistration(std::initializer_list<Scene> scenes) {
    for (const Scene& scene : scenes) {
        sceneRegistry().push_back(scene);
    }
}

void SceneStage::showTab(Screen screen) const {
    if (window != nullptr && window->frame() != nullptr) {
        window->frame()->showTab(screen);
    }
}

void SceneStage::runClockAt(int index, qint64 remainingMs, qint64 elapsedMs) const {
    TimerState state;
    state.isRunning = true;
    state.currentLevelIndex = index;
    state.timeRemainingMs = remainingMs;
    state.startedAt = clock.steadyMs();
    state.totalElapsedBeforePause = elapsedMs;
    state.totalElapsedMs = elapsedMs;
    state.tournamentStartedAt = clock.nowMs() - elapsedMs;
    context.timer->replaceState(state);
}

namespace {
// 16 December 2026, 20:00 in Kyiv: a club evening.
const qint64 kSceneTime =
    QDateTime(QDate(2026, 12, 16), QTime(20, 0), QTimeZone("Europe/Kyiv")).toMSecsSinceEpoch();

void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Scenes are built with the animation clock at 0 and grabbed with it well past the longest fade, so a fade
// started while the scene was built is painted finished, the same on every render.
constexpr qint64 kBuildAnimationMs = 0;
constexpr qint64 kGrabAnimationMs = 10'000;

bool grabStill(QWidget& widget, const QString& file) {
    AnimationClock::holdAt(kGrabAnimationMs);
    const bool saved = widget.grab().save(file);
    AnimationClock::holdAt(kBuildAnimationMs);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(file));
    return saved;
}

bool render(const Scene& scene, const QString& lang, QSize size, Theme& theme, const QDir& out) {
    QTemporaryDir data;
    qputenv("BLINDCLOCK_DATA_DIR", data.path().toUtf8());
    StillClock clock;
    clock.set(kSceneTime);
    AppServices::Options options;
    options.storageFile = data.filePath(QStringLiteral("local-storage.json"));
    options.clock = &clock;
    options.liveViewServer = sceneLiveViewServers();
    options.trendChart = &createQtTrendChart;
    options.renderWorkbook = &renderXlsx;
    AppServices services(options);
    services.context().language->setLang(lang);

    SceneStage stage{services.context(), clock};
    if (scene.prepare) {
        scene.prepare(stage);
    }
    const QString file = out.filePath(
        QStringLiteral("%1-%2-%3x%4.png").arg(scene.name, lang).arg(size.width()).arg(size.height()));
    if (scene.window == Scene::Window::Projector) {
        // The projector as the operator opens it: its window, then the snapshots the main window sends.
        ProjectorWindow projector(services.projectorSync(), *services.context().host);
        projector.resize(size);
        projector.show();
        settle(50);
        services.context().settings->setProjectorOpen(true);
        settle(700);
        return grabStill(projector, file);
    }
    MainWindow window(services, theme, &createScreen);
    window.setMinimumSize(QSize(0, 0));
    window.resize(size);
    window.show();
    settle(50);
    stage.window = &window;
    if (scene.present) {
        scene.present(stage);
    }
    // Long enough for fades to finish and for queued updates to land.
    settle(700);
    return grabStill(window, file);
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Pulses and fades stand still too, so two renders of a scene match pixel for pixel.
    AnimationClock::holdAt(kBuildAnimationMs);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: screens OUTDIR [--only SUBSTRING]\n");
        return 2;
    }
    QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const int onlyAt = args.indexOf(QStringLiteral("--only"));
    const QString only = onlyAt > 0 && onlyAt + 1 < args.size() ? args.at(onlyAt + 1) : QString();

    Theme theme;
    theme.apply(app);
    bool allSaved = true;
    // By name, not in the order the scene files happened to register: that follows the link order, and a
    // scene may look different after a different predecessor (fonts and caches warm up), so the order must
    // not depend on how the tool was built.
    std::vector<Scene> scenes = sceneRegistry();
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const Scene& a, const Scene& b) { return a.name < b.name; });
    for (const Scene& scene : scenes) {
        if (!only.isEmpty() && !scene.name.contains(only)) {
            continue;
        }
        if (scene.window == Scene::Window::Projector) {
            for (const QSize size :
                 {QSize(1280, 720), QSize(1920, 1080), QSize(3840, 2160), QSize(960, 1080)}) {
                allSaved = render(scene, QStringLiteral("ru"), size, theme, out) && allSaved;
            }
            continue;
        }
        for (const QString lang : {QStringLiteral("ru"), QStringLiteral("en")}) {
            for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
                allSaved = render(scene, lang, size, theme, out) && allSaved;
            }
        }
    }
    return allSaved ? 0 : 1;
}
