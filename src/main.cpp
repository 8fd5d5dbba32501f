/*
 * Starts the program in one of two modes, chosen from the raw arguments before any application
 * object exists. In command-line mode main decodes the arguments and returns what
 * runCommandLineMode returns. Otherwise runWindows builds the application, services, theme and
 * main window in that order and stays in the event loop.
 */
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "src/AppConfig.h"
#include "src/AppServices.h"
#include "src/CommandLineMode.h"
#include "src/windows/GuardedApplication.h"
#include "src/windows/MainWindow.h"
#include "src/windows/Screens.h"
#include "ui/core/views/Theme.h"

namespace {
int runWindows(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(AppConfig::productName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(AppConfig::version));
    // The projector window outlives the main one: the process ends with the last window.
    QApplication::setQuitOnLastWindowClosed(true);

    AppServices services;
    Theme theme;
    theme.apply(app);
    // Locals are destroyed in reverse order, so the window goes before the theme and services it
    // was given, and the application goes last.
    MainWindow window(services, theme, &createScreen);
    app.setErrorHandler([&window](const QString& message) { window.showError(message); });
    window.show();
    services.start();
    return app.exec();
}
}  // namespace

int main(int argc, char** argv) {
    if (isCommandLineMode(argc, argv)) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i) {
            arguments << QString::fromLocal8Bit(argv[i]);
        }
        return runCommandLineMode(arguments);
    }
    // Covers construction and services.start() too, so a failed start becomes one line on standard
    // error and exit code 1.
    try {
        return runWindows(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Blindclock could not start: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Blindclock could not start: unknown error\n");
    }
    return 1;
}
