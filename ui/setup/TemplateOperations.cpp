#include "ui/setup/TemplateOperations.h"

#include <QDebug>

#include "src/host/HostCommands.h"
#include "ui/clock/ClockView.h"
#include "ui/clock/TimerStore.h"
#include "ui/core/TournamentStore.h"
#include "ui/setup/TemplateFile.h"

void TemplateOperations::saveCustomTemplate(const QString& name) {
    sendTemplateFile(m_tournament.saveCustomTemplate(name));
}

void TemplateOperations::updateCustomTemplate(const QString& id) {
    if (const auto refreshed = m_tournament.updateCustomTemplate(id)) {
        sendTemplateFile(*refreshed);
    }
}

void TemplateOperations::deleteCustomTemplate(const QString& id) {
    m_tournament.deleteCustomTemplate(id);
}

void TemplateOperations::loadTemplate(const StructureTemplate& structureTemplate) {
    const Levels& levels = m_tournament.loadTemplate(structureTemplate);
    if (!levels.empty()) {
        m_timer.resetTimer(levelDurationMs(levels.front()));
    }
}

void TemplateOperations::sendTemplateFile(const StructureTemplate& structureTemplate) {
    const QString name = structureTemplate.name.trimmed();
    Json args = Json::object();
    args["name"] = name;
    args["data"] = templateFileText(structureTemplate);
    m_host.invoke(QStringLiteral("save_template"), args,
                  [name](const Result<Json>& answer) {
                      if (!answer) {
                          qWarning().noquote()
                              << QStringLiteral("Failed to save template %1: %2").arg(name, answer.error());
                      }
                  });
}
