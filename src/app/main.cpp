#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QMessageBox>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <iostream>
#include <thread>

#include "src/app/CommandLineMode.h"
#include "src/app/CommandLineUsage.h"
#include "src/app/DataFolderClaim.h"
#include "src/app/ExportMode.h"
#include "src/app/QueryMode.h"
#include "src/app/windows/AppServices.h"
#include "src/app/windows/FirstFrame.h"
#include "src/app/windows/GuardedApplication.h"
#include "src/app/windows/MainWindow.h"
#include "src/app/windows/Screens.h"
#include "src/base/Utf8.h"
#include "src/host/AppConfig.h"
#include "src/host/DataDirectory.h"
#include "src/host/LeftoverFiles.h"
#include "src/host/ProcessSignals.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/Theme.h"
#include "ui/game/SettingsStore.h"

#ifdef BLINDCLOCK_WARM_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {
// Another program holds the data folder and could not be asked to show its window.
int sayAlreadyRunning(int argc, char** argv) {
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QString::fromLatin1(AppConfig::productName), alreadyRunningText());
    return 0;
}

int runWindows(int argc, char** argv) {
    // One window per data folder: a second one would write the same files and undo the first one's work.
    // The handlers come first, so that a later start asking this one to come forward cannot end it.
    const qint64 startedAtMs = QDateTime::currentMSecsSinceEpoch();
    ProcessSignals::installHandlers();
    DataFolderClaim claim = claimDataFolderForWindow(std::cerr);
    if (claim.outcome == DataFolderClaim::Outcome::GaveWayToRunningWindow) {
        return 0;
    }
    if (claim.outcome == DataFolderClaim::Outcome::AlreadyRunning) {
        return sayAlreadyRunning(argc, argv);
    }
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
    ProcessSignals processSignals;
    QObject::connect(&processSignals, &ProcessSignals::raiseRequested, &window, [&window] {
        qInfo("Another start on this data folder: the window comes to the front");
        window.bringToFront();
    });
    // Log-out, shutdown or kill: close as the window's close does; the kept evening is written on the way out.
    QObject::connect(&processSignals, &ProcessSignals::stopRequested, &app, [] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    window.show();
    // What the first picture does not need waits for it: the sound device, the voice engine, the record
    // files, the other screens' style sheets and the window icon.
    afterFirstFrame(window, [&services, &theme, &claim, startedAtMs] {
        // Saves of an earlier run that a kill cut short leave their temporary files; only the program that
        // holds the folder may take them away, and only those older than this start.
        if (claim.outcome == DataFolderClaim::Outcome::Held) {
            if (const Result<QString> folder = resolveDataDirectory()) {
                const Result<int> removed = removeLeftoverTemporaryFiles(folder.value(), startedAtMs);
                if (!removed) {
                    qWarning().noquote() << "[storage] leftover temporary files not cleaned:" << removed.error();
                }
            }
        }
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
            // Decoding would put replacement characters in place of the bad bytes and go on with another
            // text than the one given: refused, as the same bytes on standard input are.
            if (!isValidUtf8(argv[i])) {
                std::cerr << "argument " << i << " of the command line is not valid UTF-8\n" << std::flush;
                return 1;
            }
            arguments << QString::fromUtf8(argv[i]);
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
