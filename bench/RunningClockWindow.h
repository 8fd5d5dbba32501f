#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "src/app/windows/AppServices.h"
#include "src/app/windows/MainWindow.h"
#include "src/app/windows/Screens.h"
#include "src/host/LiveViewServer.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/clock/voice/SystemAudioPlatform.h"
#include "ui/core/AppContext.h"
#include "ui/core/views/Theme.h"

// The whole main window over a private data folder, on the clock screen with the first level (15 minutes,
// far from its end) running, given a second to settle. Built in the order the application builds itself.
struct RunningClockWindow {
    enum class Services { StoresOnly, Started };  // Started: audio and the record files, as at start-up

    using LiveViewServerFactory = std::function<std::unique_ptr<LiveViewServer>()>;

    // `liveViewServer`: the live view's server, as the module the application loads would give it; none, and
    // the live view is unavailable.
    explicit RunningClockWindow(Services started, LiveViewServerFactory liveViewServer = {})
        : services(AppServices::Options{.audioPlatform = &systemAudioPlatform,
                                        .liveViewServer = std::move(liveViewServer)}) {
        window.show();
        if (started == Services::Started) {
            services.start();
        }
        services.context().clockController->handleStart();
        QElapsedTimer warmUp;
        warmUp.start();
        while (warmUp.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }

    const AppContext& context() { return services.context(); }

    // The platform audio built in, as the module the application loads would give it.
    static std::unique_ptr<AudioPlatform> systemAudioPlatform() {
        return std::make_unique<SystemAudioPlatform>();
    }

    QTemporaryDir data;
    bool dataFolderChosen = qputenv("BLINDCLOCK_DATA_DIR", data.path().toUtf8());
    AppServices services;  // made by the constructor, once the data folder is chosen
    Theme theme;
    bool themeApplied = (theme.apply(*qApp), true);
    MainWindow window{services, theme, &createScreen};
};
