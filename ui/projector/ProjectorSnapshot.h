#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "src/base/Json.h"
#include "ui/game/records/Level.h"
#include "ui/game/records/Payouts.h"
#include "ui/game/records/Settings.h"
#include "ui/game/records/TournamentConfig.h"

// Everything the projector shows, sent whole ten times a second: the projector keeps no game state of its
// own. Members are in the order they travel. Money and chips are whole numbers held as doubles, so that an
// absurd hand-made figure cannot overflow on the way.
struct ProjectorSnapshot {
    QString gameMode = QStringLiteral("tournament");
    int currentLevelIndex = 0;
    qint64 timeRemainingMs = 0;
    qint64 totalElapsedMs = 0;
    bool isRunning = false;
    QString tournamentName;
    int totalEntries = 0;
    int playersIn = 0;
    double avgStack = 0;
    double chipCount = 0;
    double totalPot = 0;
    // Until the first snapshot arrives the projector shows the hryvnia: it is the club's own currency.
    QString currency = QStringLiteral("₴");
    qint64 nextBreakMs = 0;
    int lateRegistrationLevels = 0;
    QString accentColor = QStringLiteral("green");
    Levels levels;
    bool prizesFinalized = false;
    std::vector<FinalPayout> finalPayouts;
    double clubFee = 0;
    double netPool = 0;
    bool registrationOpen = true;
    double guarantee = 0;
    int totalRebuys = 0;
    int totalAddons = 0;
    std::vector<RebuyType> rebuyTypes;
    qint64 lateRegRemainingMs = 0;
    double cashSmallBlind = 0;
    double cashBigBlind = 0;
    qint64 sessionElapsedMs = 0;
    bool isOnBreak = false;
    qint64 timeToNextBreakMs = 0;
    // The bounties set aside within the pot: with some, the pot tile says it holds them, so it is not taken
    // for the prize pool the operator's prizes page shows without them.
    double bountyPool = 0;
    // The room's language: the projector's and the live view's texts and number format. Travels as its id;
    // an unknown one reads as Ukrainian.
    RoomLanguage language = RoomLanguage::Ukrainian;
    // The clock stands still after it has run (isClockPaused): the room is told so.
    bool isPaused = false;

    bool isCash() const { return gameMode == QLatin1String("cash"); }
    // The entry being played, or null when the index lies outside the structure.
    const Level* currentLevel() const;
    // The entry after it, or null.
    const Level* nextLevel() const;

    // Exactly the members above, in that order.
    Json toJson() const;
    // Missing or mistyped members keep the default snapshot's values.
    static ProjectorSnapshot fromJson(const Json& json);

    friend bool operator==(const ProjectorSnapshot&, const ProjectorSnapshot&) = default;
};
