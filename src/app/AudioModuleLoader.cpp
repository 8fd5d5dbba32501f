/*
 * Gets the module's factory function by name and calls it; the raw pointer it returns goes
 * straight into the unique_ptr, so the caller owns the platform object.
 */
#include "src/app/AudioModuleLoader.h"

#include <QtDebug>

#include "src/app/ModuleLoading.h"

std::unique_ptr<AudioPlatform> loadAudioModule() {
    QString failure;
    const auto create = reinterpret_cast<CreateAudioPlatformFunction>(
        loadModuleEntryPoint(QStringLiteral("blindclock-audio"), kAudioModuleEntryPoint, failure));
    if (create == nullptr) {
        qWarning().noquote() << "[sound] the audio module could not be loaded:" << failure;
        return nullptr;
    }
    return std::unique_ptr<AudioPlatform>(create());
}
