#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <iostream>
#include <thread>

#include "src/app/AppServices.h"
#include "src/app/CommandLineMode.h"
#include "src/app/CommandLineUsage.h"
#include "src/app/ExportMode.h"
#include "src/app/QueryMode.h"
#include "src/app/windows/FirstFrame.h"
#include "src/app/windows/GuardedApplication.h"
#include "src/app/windows/MainWindow.h"
#include "src/app/windows/Screens.h"
#include "src/host/AppConfig.h"
#include "ui/core/SettingsStore.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/Theme.h"

#ifdef BLINDCLOCK_WARM_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {
int runWindows(int argc, char** argv) {
    // Reading the system's font configuration is the largest single piece of start-up work and needs nothing
    // of ours: it runs on another core while the application object and the kept stores are made, and Qt's
    // font database finds it done.
#ifdef BLINDCLOCK_WARM_FONTCONFIG
    std::jthread fontConfiguration([] { FcInit(); });
#endif
    // Reading and parsing the kept evening, the largest piece of our own start-up work, runs on another core
    // meanwhile too.
    AppServices::Options options = AppServices::applicationOptions();
    options.readStorageFile = AppServices::readStorageFileAhead();
    GuardedApplication app(argc, argv);
    // Qt has taken its own options out of argv; whatever is left must not be quietly ignored.
    QStringList leftover;
    for (int i = 1; i < argc; ++i) {
        leftover << QString::fromLocal8Bit(argv[i]);
    }
    if (const QString error = unexpectedWindowArgument(leftover); !error.isEmpty()) {
#ifdef BLINDCLOCK_WARM_FONTCONFIG
        // Nothing will use the configuration read ahead; hand it back so the early exit leaves nothing
        // behind.
        fontConfiguration.join();
        FcFini();
#endif
        return refuseCommandLine(error, std::cerr);
    }
    QCoreApplication::setApplicationName(QString::fromLatin1(AppConfig::productName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(AppConfig::version));
    // The projector window outlives the main one: the process ends with the last window.
    QApplication::setQuitOnLastWindowClosed(true);

    AppServices services(options);
    Theme theme;
#ifdef BLINDCLOCK_WARM_FONTCONFIG
    fontConfiguration.join();
#endif
    // The kept accent goes in before the style sheet is built, so the sheet is applied once and already
    // right.
    theme.setAccentId(services.context().settings->state().accentColor);
    theme.apply(app, Theme::Sheets::FirstFrame);
    MainWindow window(services, theme, &createScreen);
    app.setErrorHandler([&window](const QString& message) { window.showError(message); });
    window.show();
    // What the first picture does not need waits for it: the sound device, the voice engine, the record
    // files, the other screens' style sheets and the window icon.
    afterFirstFrame(window, [&services, &theme] {
        services.start();
        theme.completeStyleSheet();
        QApplication::setWindowIcon(appIcon());
    });
    return app.exec();
}
}  // namespace

int main(int argc, char** argv) {
    if (isCommandLineMode(argc, argv) || isQueryMode(argc, argv) || isExportMode(argc, argv) ||
        isInformationMode(argc, argv)) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i) {
            arguments << QString::fromLocal8Bit(argv[i]);
        }
        if (isInformationMode(argc, argv)) {
            return runInformationMode(arguments, std::cout);
        }
        if (isExportMode(argc, argv)) {
            return runExportMode(arguments);
        }
        return isQueryMode(argc, argv) ? runQueryMode(arguments) : runCommandLineMode(arguments);
    }
    try {
        return runWindows(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Blindclock could not start: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Blindclock could not start: unknown error\n");
    }
    return 1;
}
