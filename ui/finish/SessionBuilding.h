#pragma once

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ui/club/records/DbPlayer.h"
#include "ui/club/records/Session.h"
#include "ui/club/records/Staff.h"
#include "ui/finish/FinishPlaces.h"
#include "ui/game/records/Level.h"
#include "ui/game/records/Payouts.h"
#include "ui/game/records/Player.h"
#include "ui/game/records/TournamentConfig.h"

struct TimerState;

// How a finished tournament becomes records. Pure: the time and the new ids are passed in.

// The rating points of a finishing place; the number of entrants plays no part.
int pointsForPlace(std::optional<int> place);

// The roster as it stands once every active entry is out at its assigned place (stamped `nowMs`), in roster
// order. Eliminating the largest place first would give each entry exactly that place, so it is set directly.
Players finishedRoster(const Players& players, const PlaceAssignment& assignment, qint64 nowMs);

// The payouts recorded: the fixed amounts while the prizes are finalised, else those computed now from the
// roster and the payout structure.
std::vector<FinalPayout> chosenPayouts(const TournamentConfig& config, const Players& players,
                                       const PayoutStructure& payoutStructure,
                                       const PayoutFinalization& finalization);

// The record of an open shift closed by the finish. `closed` is the shift after closing (null: not found,
// then it ends `nowMs` with no earnings); a member who no longer exists is named "?".
StaffRecord staffRecordOf(const Shift& open, const Shift* closed, const std::vector<StaffMember>& staff,
                          qint64 nowMs);

// Everything about the game at the finish that the session records.
struct FinishedGame {
    Players roster;  // the finished roster
    TournamentConfig config;
    Levels levels;
    PayoutStructure payoutStructure;
    std::vector<FinalPayout> payouts;
    int currentLevelIndex = 0;
    qint64 totalElapsedMs = 0;
    std::optional<qint64> tournamentStartedAt;
    std::vector<StaffRecord> staffRecords;
    // Roster ids of the entries the finish links to new database players (their `dbPlayerId` in `roster` is
    // the new player's id).
    QSet<QString> addedToDatabase;
};

Session buildSession(const FinishedGame& game, qint64 nowMs, const QString& sessionId);

// The game record of one session player for the player database (without its id), dated at the finish.
GameRecord gameRecordOf(const SessionPlayer& player, const Session& session);

// Links the entries of `entryIds` that have no database link yet to new database players, each with an id
// from `makeId`; returns the ids of the entries linked.
QSet<QString> linkToNewDatabasePlayers(Players& roster, const QSet<QString>& entryIds,
                                       const std::function<QString()>& makeId);

// The database players a finish creates: one per session player it linked to a new one, named as on the
// roster and created at the finish.
std::vector<DbPlayer> databasePlayersAddedBy(const Session& session);
