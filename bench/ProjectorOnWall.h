#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <memory>

#include "bench/RunningClockWindow.h"
#include "src/host/CommandDispatcher.h"
#include "ui/game/SettingsStore.h"

// Two offscreen monitors, the console's 1280×800 and a wall to its right, chosen before the application is
// made: the projector opened fullscreen covers the wall, at 1920×1080 as in most card rooms, or at the size
// BLINDCLOCK_WALL_SIZE names ("3840x2160").
inline void useConsoleAndWallMonitors() {
    static QTemporaryFile config;
    if (!config.open()) {
        return;
    }
    QList<QByteArray> size = qgetenv("BLINDCLOCK_WALL_SIZE").split('x');
    if (size.size() != 2 || size[0].toInt() <= 0 || size[1].toInt() <= 0) {
        size = {"1920", "1080"};
    }
    config.write(R"({"screens": [
        {"name": "1-console", "x": 0, "y": 0, "width": 1280, "height": 800},
        {"name": "2-wall", "x": 1280, "y": 0, "width": )" +
                 size[0] + R"(, "height": )" + size[1] + "}]}");
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
}

// The running clock's whole main window with the projector open fullscreen on the wall, fed by its
// snapshots, given a second to settle.
struct ProjectorOnWall {
    ProjectorOnWall() : running(RunningClockWindow::Services::StoresOnly) {
        const Result<Json> opened = running.services.dispatcher().invokeNow(QStringLiteral("open_projector"),
                                                                            Json{{"mode", "fullscreen"}});
        if (opened) {
            running.services.context().settings->setProjectorOpen(true);
        }
        QElapsedTimer warmUp;
        warmUp.start();
        while (warmUp.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }

    RunningClockWindow running;
};
