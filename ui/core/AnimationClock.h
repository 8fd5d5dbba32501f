#pragma once

#include <QtGlobal>

// The time painted animations (pulses, fades) take their phase from: a steady clock in milliseconds. It is
// not the game's Clock, since no rule or figure depends on it. The screens tour holds it still, so that two
// renders of one scene match pixel for pixel.
namespace AnimationClock {
qint64 nowMs();
// Every later nowMs() answers `ms` until release() (screenshots and tests).
void holdAt(qint64 ms);
void release();
}  // namespace AnimationClock
