/*
 * Carries out template actions by changing the tournament store first and then doing what follows
 * from the change. Saving and updating send the stored template to the host, whose answer arrives
 * in a callback and is passed to the file listener; loading resets the timer to the first level.
 */
#include "ui/setup/TemplateOperations.h"

#include <QDebug>

#include "src/host/HostCommands.h"
#include "ui/clock/ClockView.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/setup/TemplateFile.h"

namespace {
// The host's fixed texts for the two refusals an operator can do something about.
const QString kTooLargeText = QStringLiteral("Template data too large");
const QString kInvalidNameText = QStringLiteral("Invalid template name");
}  // namespace

TemplateFileFailure::Reason templateFileFailureReason(const QString& hostError) {
    // The whole text has to match; any other wording from the host ends up as Other.
    if (hostError == kTooLargeText) {
        return TemplateFileFailure::Reason::TooLarge;
    }
    if (hostError == kInvalidNameText) {
        return TemplateFileFailure::Reason::InvalidName;
    }
    return TemplateFileFailure::Reason::Other;
}

void TemplateOperations::saveCustomTemplate(const QString& name) {
    sendTemplateFile(m_tournament.saveCustomTemplate(name));
}

void TemplateOperations::updateCustomTemplate(const QString& id) {
    // When the store returns no template, nothing is sent and the listener hears nothing.
    if (const auto refreshed = m_tournament.updateCustomTemplate(id)) {
        sendTemplateFile(*refreshed);
    }
}

void TemplateOperations::deleteCustomTemplate(const QString& id) {
    m_tournament.deleteCustomTemplate(id);
}

void TemplateOperations::loadTemplate(const StructureTemplate& structureTemplate) {
    const Levels& levels = m_tournament.loadTemplate(structureTemplate);
    // front() on an empty list is undefined.
    if (!levels.empty()) {
        m_timer.resetTimer(levelDurationMs(levels.front()));
    }
}

void TemplateOperations::sendTemplateFile(const StructureTemplate& structureTemplate) {
    const QString name = structureTemplate.name.trimmed();
    Json args = Json::object();
    args["name"] = name;
    args["data"] = templateFileText(structureTemplate);
    // Held weakly so that a pending answer does not keep the listener alive after this object is
    // gone. The listener is looked up when the answer comes, so one set in the meantime gets it.
    const std::weak_ptr<FileListener> listener = m_fileListener;
    m_host.invoke(QStringLiteral("save_template"), args, [name, listener](const Result<Json>& answer) {
        std::optional<TemplateFileFailure> failure;
        if (!answer) {
            qWarning().noquote()
                << QStringLiteral("Failed to save template %1: %2").arg(name, answer.error());
            failure = TemplateFileFailure{templateFileFailureReason(answer.error()), name, answer.error()};
        }
        const std::shared_ptr<FileListener> alive = listener.lock();
        // The pointer may be gone, or no listener may have been set; calling an empty
        // std::function throws.
        if (alive && *alive) {
            (*alive)(failure);
        }
    });
}
