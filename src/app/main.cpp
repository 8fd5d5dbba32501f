#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "src/host/AppConfig.h"
#include "src/app/AppServices.h"
#include "src/app/CommandLineMode.h"
#include "src/app/QueryMode.h"
#include "src/app/windows/GuardedApplication.h"
#include "src/app/windows/MainWindow.h"
#include "src/app/windows/Screens.h"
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
    MainWindow window(services, theme, &createScreen);
    app.setErrorHandler([&window](const QString& message) { window.showError(message); });
    window.show();
    services.start();
    return app.exec();
}
}  // namespace

int main(int argc, char** argv) {
    if (isCommandLineMode(argc, argv) || isQueryMode(argc, argv)) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i) {
            arguments << QString::fromLocal8Bit(argv[i]);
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
