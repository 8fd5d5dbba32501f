/*
 * Sends the projector window commands to the host and applies each answer to the settings store
 * and the notices. open, close and setMode differ in the command, its arguments and the flag value
 * they hand to send, while toggle picks between the first two by the stored flag. When the answer
 * comes, it is reported first, then projectorOpen is set on success, and the caller's callback
 * runs last.
 */
#include "ui/settings/ProjectorControl.h"

#include <QDebug>

#include "src/host/HostCommands.h"
#include "src/host/StoreNotices.h"
#include "ui/game/SettingsStore.h"

namespace {

// Logs and shows a failure, or withdraws the notice of an earlier one. True when the command succeeded.
bool reportAnswer(StoreNotices* notices, const char* logPrefix, const Result<Json>& answer) {
    if (answer) {
        if (notices != nullptr) {
            notices->withdraw(StoreNotice::Kind::ProjectorFailed, QString());
        }
        return true;
    }
    qWarning().noquote() << logPrefix << answer.error();
    if (notices != nullptr) {
        StoreNotice notice;
        notice.kind = StoreNotice::Kind::ProjectorFailed;
        notice.error = answer.error();
        notices->add(notice);
    }
    return false;
}

}  // namespace

void ProjectorControl::toggle(const QString& mode, std::function<void()> answered) {
    // The flag moves only with a successful answer, so a second toggle before that reads the old
    // value and sends the same command again.
    if (m_settings.state().projectorOpen) {
        close(std::move(answered));
    } else {
        open(mode, std::move(answered));
    }
}

void ProjectorControl::open(const QString& mode, std::function<void()> answered) {
    send(QStringLiteral("open_projector"), Json{{"mode", mode}}, "Projector error:", true,
         std::move(answered));
}

void ProjectorControl::close(std::function<void()> answered) {
    send(QStringLiteral("close_projector"), Json::object(), "Projector error:", false, std::move(answered));
}

void ProjectorControl::setMode(const QString& mode, std::function<void()> answered) {
    send(QStringLiteral("set_projector_mode"), Json{{"mode", mode}}, "Mode change error:", std::nullopt,
         std::move(answered));
}

void ProjectorControl::send(const QString& command, const Json& args, const char* logPrefix,
                            std::optional<bool> openOnSuccess, std::function<void()> answered) {
    // The stores live as long as the application; the screen that asked may not.
    SettingsStore* settings = &m_settings;
    // Copied into locals so that the callback holds the stores and not `this`, which may be gone
    // when the answer comes.
    StoreNotices* notices = m_notices;
    m_host.invoke(command, args,
                  [settings, notices, logPrefix, openOnSuccess,
                   answered = std::move(answered)](const Result<Json>& answer) {
                      // reportAnswer must stand first: for set_projector_mode `openOnSuccess` is
                      // empty, and the other order would skip the report. The test asks whether a
                      // value is present, not whether it is true, so close, which passes false,
                      // gets through as well.
                      if (reportAnswer(notices, logPrefix, answer) && openOnSuccess) {
                          settings->setProjectorOpen(*openOnSuccess);
                      }
                      if (answered) {
                          answered();
                      }
                  });
}
