#pragma once

#include <QString>

#include "src/base/Result.h"

// Why a record store would not make a change. Nothing of the store changes and nothing is saved, except
// where an operation says otherwise (endShift() saves for an unknown shift).
struct RecordChangeError {
    enum class Kind {
        // The file has not been loaded yet: a save now would replace the whole file. Before the load every
        // change is refused so, even one that finds nothing to work on in the still empty store.
        NotLoaded,
        // An awaited save is under way: a change now would be written without what that save adds.
        AwaitingSave,
        // Everything asked for is there already, e.g. the shifts a finished game recorded are closed.
        NothingToChange,
        // The record the change is for does not exist.
        NoSuchRecord,
        // The shift was closed before; its pay is fixed.
        ShiftClosed,
        // Hours that are negative or not a number.
        InvalidHours,
    };
    Kind kind = Kind::NotLoaded;
    QString text;  // one short sentence for the log, e.g. "game-history.json has not been loaded yet"

    bool operator==(const RecordChangeError&) const = default;
};

// A record operation that hands nothing back: done, or why not.
using RecordChange = Result<void, RecordChangeError>;
