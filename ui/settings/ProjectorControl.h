#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "src/base/Json.h"

class HostCommands;
class SettingsStore;
class StoreNotices;

// The projector window commands as the settings screen sends them. The answers are applied to the stores
// whenever they arrive, even after the screen is gone, so that `projectorOpen` follows the window. A failure
// leaves the flag as it was, goes to the log with its prefix and shows in the frame's notice banner; the next
// command that succeeds withdraws the notice. `answered` (may be empty) runs after each answer.
class ProjectorControl final {
public:
    ProjectorControl(HostCommands& host, SettingsStore& settings, StoreNotices* notices)
        : m_host(host), m_settings(settings), m_notices(notices) {}

    // Opens the window in `mode`, or closes it, whichever the stored flag says the button does.
    void toggle(const QString& mode, std::function<void()> answered = {});
    void open(const QString& mode, std::function<void()> answered = {});
    void close(std::function<void()> answered = {});
    // Switches the open window to `mode`.
    void setMode(const QString& mode, std::function<void()> answered = {});

private:
    // Sends `command`; when it succeeds and `openOnSuccess` holds a value, that becomes `projectorOpen`.
    void send(const QString& command, const Json& args, const char* logPrefix,
              std::optional<bool> openOnSuccess, std::function<void()> answered);

    HostCommands& m_host;
    SettingsStore& m_settings;
    StoreNotices* m_notices;
};
