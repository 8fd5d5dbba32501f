#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "ui/game/records/StructureTemplate.h"

class HostCommands;
class TimerStore;
class TournamentStore;

// Why the host did not write a template's file. The template itself stays in the list all the same.
struct TemplateFileFailure {
    enum class Reason {
        TooLarge,     // over the host's size limit for a template
        InvalidName,  // the name gives no usable file name (e.g. "..")
        Other,        // the data folder or the disk: `hostError` says what
    };
    Reason reason = Reason::Other;
    QString templateName;  // trimmed, as sent
    QString hostError;     // the host's own text

    bool operator==(const TemplateFileFailure&) const = default;
};

// Sorts the host's error text of `save_template` into the reasons above.
TemplateFileFailure::Reason templateFileFailureReason(const QString& hostError);

// The four template operations as the operator triggers them: the tournament store's change plus what goes
// with it, the template file written through the host (a failure is logged and reported to the listener; the
// template stays) and, for loading, the clock reset.
class TemplateOperations final {
public:
    // Hears how each template file sent to the host fared: nothing when it was written, else the failure.
    using FileListener = std::function<void(const std::optional<TemplateFileFailure>& failure)>;

    TemplateOperations(TournamentStore& tournament, TimerStore& timer, HostCommands& host)
        : m_tournament(tournament),
          m_timer(timer),
          m_host(host),
          m_fileListener(std::make_shared<FileListener>()) {}

    // Answers that arrive after these operations are gone reach no one.
    void setFileListener(FileListener listener) { *m_fileListener = std::move(listener); }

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
    // Shared with the host's pending answers, which hold it weakly.
    std::shared_ptr<FileListener> m_fileListener;
};
