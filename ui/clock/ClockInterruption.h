#pragma once

#include <QString>

#include "ui/game/TimerStore.h"
#include "ui/game/records/Level.h"

class TextLookup;

// What the operator is told on start when the program stopped while the clock ran: when it stopped, how
// long ago, at which entry and with how much time left. Empty when the clock was not interrupted.
// `nowMs` is the wall time.
QString clockInterruptionText(const TextLookup& texts, const TimerState& state, const Levels& levels,
                              qint64 nowMs);
