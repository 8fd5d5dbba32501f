/*
 * Resolves the live view module's exported factory and makes the caller owner of the server it
 * creates; a failed load gives null and one logged warning.
 */
#include "src/app/LiveViewModuleLoader.h"

#include <QtDebug>

#include "src/app/ModuleLoading.h"

std::unique_ptr<LiveViewServer> loadLiveViewModule() {
    QString failure;
    const auto create = reinterpret_cast<CreateLiveViewServerFunction>(
        loadModuleEntryPoint(QStringLiteral("blindclock-liveview"), kLiveViewModuleEntryPoint, failure));
    if (create == nullptr) {
        qWarning().noquote() << "[live-view] the network module could not be loaded:" << failure;
        return nullptr;
    }
    return std::unique_ptr<LiveViewServer>(create());
}
