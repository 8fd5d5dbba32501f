#pragma once

#include <QString>
#include <functional>

#include "src/base/Json.h"
#include "src/base/Result.h"

// The host's command table as the user interface sees it: a command called by name with a JSON object of
// named arguments, answered later with a JSON result or a plain error text.
class HostCommands {
public:
    using Callback = std::function<void(const Result<Json>&)>;
    virtual ~HostCommands() = default;

    // Asynchronous: `done` runs later on the caller's thread, never inside this call. `args` is taken by
    // value so a large text (a whole record file) can be moved to the worker instead of copied.
    virtual void invoke(const QString& name, Json args, Callback done) = 0;
};
