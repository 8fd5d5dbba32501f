#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "ui/core/AmountCheck.h"
#include "ui/game/TimerStore.h"
#include "ui/game/records/Player.h"
#include "ui/game/records/TournamentConfig.h"
#include "ui/prizes/Icm.h"

// The ICM dialog's rules without its widgets: which players it lists, the stack each one starts with, how a
// typed stack is read and what the dialog shows below the players.

// A typed stack, read by the forms' rule for chips: the leading whole number, refused when negative or
// beyond the largest amount (the check says why).
TypedNumber checkStackText(QStringView text);

// Text that reads as no number at all (and so counts as 0) although something was typed; the dialog marks it,
// so the operator sees why that player gets nothing.
bool isUnreadableStackText(QStringView text);

// The text a stack field shows once the operator leaves it: the number it took ("1e6" shows 1), empty when
// it was left empty.
QString takenStackText(QStringView accepted);

// What a player is assumed to hold: the starting stack, one more per rebuy, and the bonus chips. Add-ons
// and the chips of typed rebuys are left out. Written as a plain integer; stored values out of range (from an
// older kept state) count as held within it.
QString defaultStackText(const Player& player, const TournamentConfig& config);

// The clock screen shows its ICM button while someone is registered, the game is under way and at least two
// players are still in.
bool isIcmOffered(const Players& players, const TimerState& timer);

// The players the calculator lists: those not eliminated, in roster order.
Players playersStillIn(const Players& players);

// The stack texts typed in the dialog, kept by player while the clock screen stays shown.
class IcmStackMemory final {
public:
    // The text the player's line starts with: what was typed at an earlier opening unless that was left
    // empty, else the default stack.
    QString textFor(const Player& player, const TournamentConfig& config) const;
    void remember(const QString& playerId, const QString& text);

private:
    QHash<QString, QString> m_typed;
};

// Everything below the player lines, recomputed on every change of a stack text.
struct IcmOutcome {
    // None while every stack is 0 or there are no prizes.
    std::optional<IcmResult> result;
    double totalChips = 0;     // the stacks summed
    double distributed = 0;    // the sum of the equities
    double clubRemainder = 0;  // the total prize less what is distributed; shown only above 0
};

// Each stack text counts as 0 when it cannot be read or is refused.
IcmOutcome computeIcmOutcome(const std::vector<QString>& stackTexts, const std::vector<double>& prizes);
