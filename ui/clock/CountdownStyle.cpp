/*
 * Turns the remaining time into a tone, and the tone into text colour, bar colour and opacity. The
 * functions hold no state: the caller passes in the time, so equal inputs give equal looks.
 */
#include "ui/clock/CountdownStyle.h"

#include <QtMath>
#include <algorithm>

#include "ui/core/Palette.h"

namespace {
constexpr qint64 kPulsePeriodMs = 2000;
}

CountdownTone countdownTone(qint64 remainingMs) {
    // Rounds up to whole seconds: 30 001 ms counts as 31 and is still Warning, 30 000 ms is
    // Critical. Zero or less gives 0, which falls through both ranges to Normal.
    const qint64 wholeSeconds = remainingMs <= 0 ? 0 : (remainingMs + 999) / 1000;
    if (wholeSeconds > 0 && wholeSeconds <= 30) {
        return CountdownTone::Critical;
    }
    if (wholeSeconds > 30 && wholeSeconds <= 60) {
        return CountdownTone::Warning;
    }
    return CountdownTone::Normal;
}

QColor countdownColor(CountdownTone tone) {
    switch (tone) {
        case CountdownTone::Critical:
            return Palette::danger;
        case CountdownTone::Warning:
            return Palette::warning;
        case CountdownTone::Normal:
            break;
    }
    return Palette::white;
}

QColor countdownBarColor(CountdownTone tone) {
    return tone == CountdownTone::Normal ? Palette::withAlpha(Palette::green, 45) : countdownColor(tone);
}

double countdownPulseOpacity(CountdownTone tone, qint64 nowMs) {
    if (tone != CountdownTone::Critical) {
        return 1.0;
    }
    // The second modulo keeps the phase within 0 to 1 for a negative time too: -500 leaves -500,
    // then 1500, so the phase is 0.75.
    const double phase = static_cast<double>(((nowMs % kPulsePeriodMs) + kPulsePeriodMs) % kPulsePeriodMs) /
                         static_cast<double>(kPulsePeriodMs);
    // Cosine wave: full at the start of each period, half-way down at its middle.
    return 0.75 + 0.25 * qCos(2.0 * M_PI * phase);
}

QColor blendColor(const QColor& from, const QColor& to, qint64 elapsedMs, int durationMs) {
    // A duration of zero or less goes straight to the target colour and avoids a division by zero;
    // 250 ms of 500 gives an even mix.
    const double t = durationMs <= 0 ? 1.0 : std::clamp(static_cast<double>(elapsedMs) / durationMs, 0.0, 1.0);
    auto mix = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}
