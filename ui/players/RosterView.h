#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "ui/game/records/Player.h"
#include "ui/game/records/TournamentConfig.h"

// What the players page shows, worked out from the roster and the tournament without any widget, so the
// rules can be checked on values alone.

// How a player's account stands.
enum class PaymentState {
    Nothing,   // owes nothing at all
    Due,       // owes more than was recorded as paid
    PaidCash,  // settled, by cash or without a known method
    PaidCard,  // settled by card
};

// One row of the roster: everything the row shows and which of its actions exist and are usable.
struct PlayerRowModel {
    QString id;
    QString name;
    QString comment;
    bool isEliminated = false;
    std::optional<int> place;  // only for an eliminated player who has one
    QString knockedOutBy;      // the name of whoever knocked the player out; empty when none is known
    bool linkedToDatabase = false;

    PaymentState payment = PaymentState::Nothing;
    double owed = 0;
    double due = 0;  // owed minus what was paid; shown only while above 0

    // Badges: each one shows while its value is above 0. `bounties` is 0 while bounties are off.
    int rebuys = 0;
    int addons = 0;
    int bounties = 0;
    double bonusChips = 0;
    double extrasTotal = 0;

    // Actions of a player still in the game (none of them shows for an eliminated one).
    bool typedRebuys = false;      // one "+Докуп" menu instead of the plain rebuy and add-on buttons
    bool rebuyEnabled = true;      // the plain rebuy, refused once registration has closed
    bool typedMenuEnabled = true;  // the menu, refused once registration has closed unless it holds an add-on
    bool bountyButton = false;     // while bounties are on
    bool bonusButton = false;      // while there is no bonus yet; with one, its badge opens the editor

    bool hasComment() const { return !comment.isEmpty(); }
    // The line under the name: who knocked the player out, and the comment.
    bool hasSecondLine() const { return hasComment() || !knockedOutBy.isEmpty(); }

    friend bool operator==(const PlayerRowModel&, const PlayerRowModel&) = default;
};

// The line between the players in the game and those who are out.
struct EliminatedDivider {
    int count = 0;

    friend bool operator==(const EliminatedDivider&, const EliminatedDivider&) = default;
};

using RosterItem = std::variant<PlayerRowModel, EliminatedDivider>;

// The list top to bottom, with the two header counters.
struct RosterView {
    std::vector<RosterItem> items;
    int total = 0;
    int remaining = 0;
};

// The players in the game in roster order, then (when anybody is out) the divider and the eliminated
// players, latest elimination first; a missing time counts as 0 and equal times keep roster order.
RosterView buildRosterView(const Players& players, const TournamentConfig& config, bool registrationClosed);

PlayerRowModel makePlayerRowModel(const Player& player, const TournamentConfig& config,
                                  bool registrationClosed);

// One line of the "+Докуп" menu.
struct RebuyMenuLine {
    RebuyType type;
    bool enabled = true;  // rebuy lines are refused once registration has closed; add-on lines never are
};

std::vector<RebuyMenuLine> rebuyMenuLines(const std::vector<RebuyType>& types, bool registrationClosed);
// The menu button is usable while registration is open, or when at least one type is an add-on.
bool isRebuyMenuEnabled(const std::vector<RebuyType>& types, bool registrationClosed);
// The purchase recorded on the player: a copy of the type as it is now.
RebuyEntry rebuyEntryFor(const RebuyType& type);

// Sum of a player's extra sales.
double extrasTotal(const Player& player);
