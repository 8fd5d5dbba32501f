#pragma once

#include <QString>

#include "ui/core/records/StructureTemplate.h"

class HostCommands;
class TimerStore;
class TournamentStore;

// The four template operations as the operator triggers them: the tournament store's change plus what goes
// with it, the template file written through the host (failures are only logged; the template stays) and,
// for loading, the clock reset.
class TemplateOperations final {
public:
    TemplateOperations(TournamentStore& tournament, TimerStore& timer, HostCommands& host)
        : m_tournament(tournament), m_timer(timer), m_host(host) {}

    void saveCustomTemplate(const QString& name);
    void updateCustomTemplate(const QString& id);
    // The file written earlier stays: nothing goes to the host.
    void deleteCustomTemplate(const QString& id);
    // Stops the clock on the first new level with its full duration; an empty structure leaves the clock
    // alone.
    void loadTemplate(const StructureTemplate& structureTemplate);

private:
    void sendTemplateFile(const StructureTemplate& structureTemplate);

    TournamentStore& m_tournament;
    TimerStore& m_timer;
    HostCommands& m_host;
};
