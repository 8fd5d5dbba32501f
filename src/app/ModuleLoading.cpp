#include "src/app/ModuleLoading.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace {

// Only beside the executable (the build tree) and in its installed library folder: never a folder from the
// environment or the working directory, since whatever library is found there runs inside the application.
QStringList moduleFolders() {
    // The command-line modes run without an application object, which is what knows the folder otherwise.
    const QString executableFolder = QCoreApplication::instance() != nullptr
                                         ? QCoreApplication::applicationDirPath()
                                         : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (executableFolder.isEmpty()) {
        return {};
    }
    return {executableFolder, QDir(executableFolder).filePath(QStringLiteral("../lib/blindclock"))};
}

}  // namespace

void* loadModuleEntryPoint(const QString& moduleName, const char* entryPoint, QString& failure) {
    QStringList failures;
    for (const QString& folder : moduleFolders()) {
        // QLibrary adds the platform's prefix and suffix (libblindclock-audio.so).
        QLibrary module(QDir(folder).filePath(moduleName));
        if (!module.load()) {
            failures << module.errorString();
            continue;
        }
        // Never unloaded: the objects it makes live until the end.
        if (void* entry = reinterpret_cast<void*>(module.resolve(entryPoint))) {
            return entry;
        }
        failures << module.errorString();
    }
    failure = failures.isEmpty() ? QStringLiteral("the program's own folder is unknown")
                                 : failures.join(QStringLiteral("; "));
    return nullptr;
}
