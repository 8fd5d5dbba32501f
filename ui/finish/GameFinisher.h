#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include "src/host/RecordFiles.h"
#include "ui/finish/FinishPlaces.h"

class Clock;
class DatabaseStore;
class HistoryStore;
class PlayersStore;
class StaffStore;
class StoreNotices;
class TimerStore;
class TournamentStore;
struct Session;

// Turns the running tournament into the club's records and clears the table for the next game.
//
// A finish must never lose a game, nor record it twice. Everything is worked out first (the session, the
// closed shifts, the players' game records), then the game history is written and its answer awaited.
// Only once the history holds the game are the shifts closed and the game records added, each file written
// and its answer awaited in turn; only once all of them are on disk are the roster emptied, the clock reset
// and the finalisation lifted. If the history cannot be written, nothing of the running game changes. If a
// later file cannot be written, the roster, places and payments stay, the notices hear which file and why,
// and finishing again completes the rest: a roster whose entries are the players of a recorded session is
// never recorded a second time. A crash after the history was written leaves such a roster too: the next
// start completes the finish (see recoverInterruptedFinish()).
class GameFinisher final : public QObject {
    Q_OBJECT
public:
    struct Stores {
        HistoryStore& history;
        StaffStore& staff;
        DatabaseStore& database;
        PlayersStore& players;
        TournamentStore& tournament;
        TimerStore& timer;
    };

    // The stores, the clock and `notices` (optional) must outlive the finisher.
    GameFinisher(Stores stores, const Clock& clock, StoreNotices* notices = nullptr,
                 QObject* parent = nullptr);

    // Whether the three record files have been read, so a finish can be recorded.
    bool recordsReady() const;
    // A finish is waiting for the answer of one of its files.
    bool isBusy() const { return m_busy; }

    // Starts finishing with the places chosen in the dialog. When the history already holds the game of this
    // roster (an earlier attempt got that far), only the remaining steps run, with the places and the new
    // database players recorded then. False (nothing starts) when the assignment is incomplete, a finish is
    // already under way or the records are not read yet. The answer comes later as finished(), failed() or
    // incomplete(). `addToDatabase` names roster entries without a database link that become new database
    // players with this game's result; their creation is part of the database's write and completes with it.
    bool finish(const PlaceAssignment& assignment, const QSet<QString>& addToDatabase = {});

    // Completes a finish that a crash interrupted after the history was written: when the roster's entries
    // are the players of a recorded session, the remaining steps run for that session. Safe to run again:
    // closed shifts stay closed and a game record already added is not added twice. Returns whether it
    // started; the answer comes as for finish().
    bool recoverInterruptedFinish();

Q_SIGNALS:
    // The game is in the history, the other files hold its results, and the table is clear.
    void finished();
    // The history could not be written (`reason` says why); the running game is as it was.
    void failed(const QString& reason);
    // The game is in the history, but `reason` names the files that could not be written and why; the
    // table is as it was, and finishing again completes the rest.
    void incomplete(const QString& reason);
    void busyChanged(bool busy);

private:
    // The history's session of the roster as it stands, if there is one.
    const Session* recordedSessionOfRoster() const;
    // The steps after the history holds `session`: the staff file, then the database, then the table.
    void completeFinish(const Session& session);
    // Every file of the finish has answered; `failures` lists those not written ("file: reason").
    void concludeFinish(const QStringList& failures);
    // Tells the notices how the write of one file of the finish went; adds "file: reason" to `failures`.
    void noteWrite(const QString& fileName, const RecordFiles::SaveResult& answer, QStringList& failures);
    void clearTable();
    void setBusy(bool busy);

    Stores m_stores;
    const Clock& m_clock;
    StoreNotices* m_notices = nullptr;
    bool m_busy = false;
};
