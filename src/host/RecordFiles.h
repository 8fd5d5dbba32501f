#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "src/base/Result.h"

// The three record files; each holds one record set and is handed over whole as JSON text.
enum class RecordFile { PlayerDatabase, GameHistory, StaffDatabase };

// Why a record file was not read, written or set aside. `text` is what the operator's notice and the log
// say, word for word the same whether the file was reached through RecordFiles or a host command.
struct RecordFileError {
    enum class Kind {
        // Answered by the host:
        NoDataFolder,  // the data folder could not be found or created
        TooLarge,      // the text is more than a record file may hold; nothing was written
        Refused,       // the text is not a JSON object of the record set's shape; nothing was written
        Unreadable,    // the file is there but could not be read, or is not UTF-8 text
        NotOurs,       // not damaged but not ours to read (permission, not a regular file, too large to
                       // load): it is left where it is rather than set aside
        WriteFailed,   // the file system refused the write, or the move of a file set aside
        // Answered by a record store without asking the host:
        SavesStopped,  // an unreadable file could not be set aside, so nothing is saved over it
        TextNotMade,   // the text of an awaited save could not be made
        Busy,          // another awaited save of the file is under way
    };

    Kind kind = Kind::WriteFailed;
    QString text;

    bool operator==(const RecordFileError&) const = default;
};

// The record files as the stores reach them. Every answer comes later on the thread that owns the
// implementation (the user interface's), never inside the call. The operations run one at a time in the
// order called, in one queue with the host's file commands: a save never overtakes an earlier one.
class RecordFiles {
public:
    // The file's text; a missing file reads as its record set's empty content.
    using TextResult = Result<std::string, RecordFileError>;
    using SaveResult = Result<void, RecordFileError>;
    // Where the file set aside now is; nullopt when there was no file to set aside.
    using KeepResult = Result<std::optional<QString>, RecordFileError>;

    using Loaded = std::function<void(const TextResult&)>;
    using Saved = std::function<void(const SaveResult&)>;
    using Kept = std::function<void(const KeepResult&)>;

    virtual ~RecordFiles() = default;

    virtual void load(RecordFile file, Loaded done) = 0;
    // Replaces the file with `text` (taken by value: it may be 10 MiB, and is moved to the worker).
    // Refused when too large or not of the record set's shape.
    virtual void save(RecordFile file, std::string text, Saved done) = 0;
    // Moves a file that could not be read or parsed aside, so that the next save cannot overwrite it.
    virtual void keepUnreadable(RecordFile file, Kept done) = 0;
};
