/*
 * Judges from the timer's state whether play has begun, and offers game actions only with players
 * registered.
 */
#include "ui/game/GameProgress.h"

bool hasGameBegun(const TimerState& timer) {
    return timer.totalElapsedMs > 0 || timer.totalElapsedBeforePause > 0 ||
           timer.tournamentStartedAt.has_value();
}

bool offersGameActions(const Players& players, const TimerState& timer) {
    return !players.empty() && hasGameBegun(timer);
}
