#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "src/base/Json.h"
#include "ui/club/records/Staff.h"
#include "ui/game/records/Level.h"
#include "ui/game/records/Payouts.h"
#include "ui/game/records/Player.h"
#include "ui/game/records/TournamentConfig.h"

// A roster entry of a finished game: the player as it stood at the finish, and how the player settles.
struct SessionPlayer {
    Player player;         // its own unknown members are kept in `extra` below, after the settlement keys
    double totalOwed = 0;  // buy-in, rebuys and add-ons
    double totalWon = 0;   // prize for the place, bounties excluded
    double bountyEarnings = 0;  // knock-outs won times the bounty
    double netBalance = 0;      // negative: the player owes the club; positive: the club owes the player
    bool isPaid = false;
    std::optional<qint64> paidAt;  // when the settlement was marked, ms since the epoch
    // The finish made this player a new player of the database (`dbPlayerId` is that player's id). Kept so
    // a finish completed after a failed write or a crash still creates them; written only when true.
    bool addedToDatabase = false;
    Json extra = Json::object();

    Json toJson() const;
    static SessionPlayer fromJson(const Json& json);
    bool operator==(const SessionPlayer&) const = default;
};

// The pool figures of a finished game.
struct SessionSummary {
    int totalPlayers = 0;
    int totalRebuys = 0;
    int totalAddons = 0;
    double grossPool = 0;
    double clubFee = 0;
    double netPool = 0;
    double bountyPool = 0;
    double mainPool = 0;
    double guarantee = 0;
    double overlay = 0;
    double totalUnpaid = 0;  // what the unsettled losing players still owe, as a positive amount
    Json extra = Json::object();

    Json toJson() const;
    static SessionSummary fromJson(const Json& json);
    bool operator==(const SessionSummary&) const = default;
};

// A staff shift closed by finishing the game, frozen with the game.
struct StaffRecord {
    QString staffId;
    QString name;
    StaffRole role = StaffRole::Dealer;
    QString shiftId;
    qint64 startedAt = 0;
    qint64 endedAt = 0;
    PaymentType paymentType = PaymentType::Hourly;
    double hours = 0;     // one decimal
    double earnings = 0;  // whole currency units
    Json extra = Json::object();

    Json toJson() const;
    static StaffRecord fromJson(const Json& json);
    bool operator==(const StaffRecord&) const = default;
};

// One finished tournament in the game history.
struct Session {
    QString id;
    QString date;  // local date of the finish, "yyyy-MM-dd"
    qint64 finishedAt = 0;
    std::optional<qint64> startedAt;  // first start of the clock; unknown for some games
    double totalDurationMs = 0;       // playing time on the clock, pauses excluded
    int finalLevelIndex = 0;          // over all entries of the structure, breaks included
    // The level number the game ended at, as the clock and the projector count it (blind levels only; on a
    // break, the last level played). Recorded at the finish; older records lack it. Written only when known.
    std::optional<int> finalBlindLevel;
    TournamentConfig config;          // as at the finish, without the background image
    Levels levels;
    PayoutStructure payoutStructure;
    std::vector<FinalPayout> finalPayouts;
    std::vector<SessionPlayer> players;  // in roster order
    SessionSummary summary;
    QString notes;
    std::vector<StaffRecord> staffRecords;
    Json extra = Json::object();

    Json toJson() const;
    static Session fromJson(const Json& json);
    bool operator==(const Session&) const = default;
};
