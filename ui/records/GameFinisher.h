#pragma once

#include <QObject>
#include <QString>

#include "ui/records/FinishPlaces.h"

class Clock;
class DatabaseStore;
class HistoryStore;
class PlayersStore;
class StaffStore;
class TimerStore;
class TournamentStore;
struct Session;

// Turns the running tournament into the club's records and clears the table for the next game.
//
// A finish must never lose a game, nor record it twice. Everything is worked out first (the session, the
// closed shifts, the players' game records), then the game history is written and its answer awaited.
// Only once the history holds the game are the shifts closed, the game records added, the roster emptied,
// the clock reset and the finalisation lifted, in that order; the writes reach the disk in that order too
// (one I/O thread). If the history cannot be written, nothing of the running game changes and the operator
// may try again. A crash after the history was written leaves a roster whose entries are the players of a
// recorded session: the next start sees that and completes the finish (see recoverInterruptedFinish()).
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

    // The stores and the clock must outlive the finisher.
    GameFinisher(Stores stores, const Clock& clock, QObject* parent = nullptr);

    // Whether the three record files have been read, so a finish can be recorded.
    bool recordsReady() const;
    // A finish is waiting for the history's answer.
    bool isBusy() const { return m_busy; }

    // Starts finishing with the places chosen in the dialog. False (nothing starts) when the assignment is
    // incomplete, a finish is already under way or the records are not read yet. The answer comes later as
    // finished() or failed().
    bool finish(const PlaceAssignment& assignment);

    // Completes a finish that a crash interrupted after the history was written: when the roster's entries
    // are the players of a recorded session, the remaining steps run for that session. Safe to run again:
    // closed shifts stay closed and a game record already added is not added twice. Returns whether it did.
    bool recoverInterruptedFinish();

Q_SIGNALS:
    // The game is in the history and the table is clear.
    void finished();
    // The history could not be written (`reason` says why); the running game is as it was.
    void failed(const QString& reason);
    void busyChanged(bool busy);

private:
    // The steps after the history holds `session`.
    void completeFinish(const Session& session);
    void setBusy(bool busy);

    Stores m_stores;
    const Clock& m_clock;
    bool m_busy = false;
};
