#pragma once

#include <QColor>
#include <QtGlobal>

// How the countdown looks at a given remaining time: white, amber in the last minute, red and pulsing in the
// last half minute. L is the remaining whole seconds rounded up, so the colour changes together with the digits.
enum class CountdownTone { Normal, Warning, Critical };

CountdownTone countdownTone(qint64 remainingMs);
QColor countdownColor(CountdownTone tone);
// The thin bar under the digits: the tone's colour, a dim green when normal.
QColor countdownBarColor(CountdownTone tone);

// Opacity of the pulsing digits at `nowMs`: 1 → 0.5 → 1 every two seconds (a smooth wave); 1 unless critical.
double countdownPulseOpacity(CountdownTone tone, qint64 nowMs);

// Colour changes fade over half a second.
inline constexpr int kCountdownFadeMs = 500;
// The colour `elapsedMs` into a fade from `from` to `to`.
QColor blendColor(const QColor& from, const QColor& to, qint64 elapsedMs, int durationMs = kCountdownFadeMs);
