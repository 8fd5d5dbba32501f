#pragma once

#include <QString>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "src/base/Clock.h"
#include "src/base/Json.h"
#include "src/base/Result.h"
#include "src/host/RecordFiles.h"

class CommandDispatcher;

// The club's long-lived files in the data folder: the record files, the structure templates and the
// projector background. Texts are stored byte for byte; a record file's text is only checked for its
// record set's shape. Every operation is synchronous and holds nothing between calls; results are null, a
// text or a list of texts; errors are the fixed texts the user interface expects, and for the record files
// also say what kind of failure it was. Only regular files are read, and none without bound.
class DataFilesService {
public:
    static constexpr qsizetype kRecordLimitBytes = 10'485'760;
    static constexpr qsizetype kTemplateLimitBytes = 1'048'576;
    static constexpr qsizetype kBackgroundLimitBytes = 10'485'760;

    // `clock` stamps the names of kept unreadable files.
    explicit DataFilesService(std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());

    // Refuses text that is too large or not a JSON object of the record set's shape. The content replaced
    // is kept beside the file as <name>.previous.json; failing to keep it does not stop the save.
    RecordFiles::SaveResult saveRecordFile(RecordFile file, const std::string& data) const;
    RecordFiles::TextResult loadRecordFile(RecordFile file) const;
    // As loadRecordFile, but creates nothing: a missing data folder reads as a missing file. For read-only
    // questions asked from the command line.
    RecordFiles::TextResult readRecordFile(RecordFile file) const;

    Result<Json> saveTemplate(const QString& name, const std::string& data) const;
    Result<Json> loadTemplate(const QString& name) const;
    Result<Json> listTemplates() const;

    Result<Json> saveProjectorBackground(const std::string& data) const;
    Result<Json> loadProjectorBackground() const;
    Result<Json> clearProjectorBackground() const;

    // Moves a record file that could not be read or parsed aside (see unreadableFileName) so the next save
    // cannot overwrite it. Returns the path it now has, or nullopt when there is no such file. A file that
    // is not damaged but not ours to read (no permission, not a regular file, too large to load) is refused
    // and left where it is.
    RecordFiles::KeepResult keepUnreadableFile(RecordFile file) const;

    static QString fileNameOf(RecordFile file);
    // The record file called `fileName` ("game-history.json", ...), or nullopt for any other name.
    static std::optional<RecordFile> recordFileNamed(const QString& fileName);

private:
    std::shared_ptr<const Clock> m_clock;
    // Per record file: whether failing to keep its previous version has been logged.
    mutable std::array<std::atomic<bool>, 3> m_previousNotKeptWarned{};
};

// Adds the file commands (save_/load_ of the record files, templates and projector background, and
// keep_unreadable_file) to `dispatcher`; they run on its I/O worker. The record files' commands answer
// with the error texts alone.
void registerDataFileCommands(CommandDispatcher& dispatcher, std::shared_ptr<const DataFilesService> service =
                                                                 std::make_shared<DataFilesService>());
