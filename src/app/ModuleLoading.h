#pragma once

#include <QString>

// Finds a module built with the application and resolves its one exported function: beside the executable
// (the build tree), then in ../lib/blindclock from it (an installation). Null, with `failure` filled, when it
// cannot be found, loaded or resolved. A module once loaded stays loaded for the process.
void* loadModuleEntryPoint(const QString& moduleName, const char* entryPoint, QString& failure);
