#pragma once

#include <QString>
#include <QtGlobal>

#include "ui/game/records/Level.h"
#include "ui/game/records/Player.h"
#include "ui/game/records/TournamentConfig.h"
#include "ui/projector/ProjectorSnapshot.h"

struct CashConfig;
struct SettingsState;
struct TimerState;
struct TournamentState;

// The projector's picture of the running game, built afresh from the stores' values. `steadyNowMs` is the
// clock's steady time (Clock::steadyMs), the base of the timer's timestamps.

ProjectorSnapshot buildTournamentSnapshot(const TimerState& timer, const TournamentState& tournament,
                                          const Players& players, const QString& accentColor,
                                          qint64 steadyNowMs);

ProjectorSnapshot buildCashSnapshot(const TimerState& timer, const CashConfig& cashConfig,
                                    const Players& players, const QString& accentColor, qint64 steadyNowMs);

// The snapshot for the game mode the operator has chosen.
ProjectorSnapshot buildProjectorSnapshot(const SettingsState& settings, const TournamentState& tournament,
                                         const TimerState& timer, const Players& players, qint64 steadyNowMs);

// The background the projector shows: the tournament's own picture, else the settings' fallback.
const QString& effectiveProjectorBackground(const TournamentState& tournament, const SettingsState& settings);

// Whether the room is shown that the clock is paused: it stands still after the game has begun (a restart
// brings a kept clock back stopped, with the time it ran). Not before the first start, when nothing has
// run yet, and not once the clock stopped because the structure's last entry ran out (`structureRanOut`):
// that game is over, not paused.
bool isClockPaused(const TimerState& timer, bool structureRanOut);

// The parts of the tournament snapshot, for the few places that need one alone.

// Every chip in play: entries, rebuys and add-ons at their stack, typed purchases at their own chips,
// bonuses.
double chipsInPlay(const Players& players, const TournamentConfig& config);
// Playing time from now to the next break after entry `index` (`remainingMs` left of it); 0 when no break
// follows. Standing on a break, it counts from the end of that break.
qint64 timeToNextBreakMs(const Levels& levels, int index, qint64 remainingMs);
// Registration is open before the first registration-close entry (standing on it, it is closed); without
// one it never closes.
bool isRegistrationOpenAt(const Levels& levels, int index);
// Time until late registration ends: the start of the registration-close entry, or without one the start of
// entry `lateRegistrationLevels`; 0 once it has passed.
qint64 lateRegistrationRemainingMs(const Levels& levels, int index, qint64 remainingMs,
                                   int lateRegistrationLevels);
