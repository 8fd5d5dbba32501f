#include "src/app/AudioModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>
#include <QtDebug>

namespace {

const QString kModuleName = QStringLiteral("blindclock-audio");

// Only beside the executable (the build tree) and in its installed library folder: never a folder from the
// environment or the working directory, since whatever library is found there runs inside the application.
QStringList moduleFolders() {
    const QString executableFolder = QCoreApplication::applicationDirPath();
    return {executableFolder, QDir(executableFolder).filePath(QStringLiteral("../lib/blindclock"))};
}

}  // namespace

std::unique_ptr<AudioPlatform> loadAudioModule() {
    QStringList failures;
    for (const QString& folder : moduleFolders()) {
        // QLibrary adds the platform's prefix and suffix (libblindclock-audio.so).
        QLibrary module(QDir(folder).filePath(kModuleName));
        if (!module.load()) {
            failures << module.errorString();
            continue;
        }
        // Never unloaded: the objects it makes live until the end.
        const auto create =
            reinterpret_cast<CreateAudioPlatformFunction>(module.resolve(kAudioModuleEntryPoint));
        if (create == nullptr) {
            failures << module.errorString();
            continue;
        }
        return std::unique_ptr<AudioPlatform>(create());
    }
    qWarning().noquote() << "[sound] the audio module could not be loaded:"
                         << failures.join(QStringLiteral("; "));
    return nullptr;
}
