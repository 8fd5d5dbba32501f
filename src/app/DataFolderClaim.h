#pragma once

#include <iosfwd>
#include <optional>

#include "src/host/DataFolderLock.h"

// What a window start found when it asked for the data folder.
struct DataFolderClaim {
    enum class Outcome {
        // This start holds the folder: go on.
        Held,
        // The folder could not be locked (it cannot be determined or created, or locking is not possible
        // there): go on, the stores say what fails.
        Unlocked,
        // A window already runs on the folder and was asked to come to the front: exit 0.
        GaveWayToRunningWindow,
        // Another program holds the folder and could not be reached: say so in a dialog, then exit.
        AlreadyRunning,
    };
    Outcome outcome = Outcome::Unlocked;
    std::optional<DataFolderLock> lock;
};

// Takes the data folder for the main window. A command that writes may hold it for a moment, so a held
// folder is asked again for up to `waitMs` before this start gives up. The signal handlers must be installed
// first (ProcessSignals::installHandlers): once this start holds the folder, a later one may ask it to come
// to the front. `err` hears one line when this start gives way or cannot lock.
DataFolderClaim claimDataFolderForWindow(std::ostream& err, int waitMs = 2000);

// The dialog's text when another program holds the folder, in both interface languages (the language store
// has not been read yet).
QString alreadyRunningText();
