/*
 * Composes the notice for a stopped timer that carries an interruption time: when it stopped, how
 * long ago, which entry it was in and how much time was left. While the timer runs, or without an
 * interruption time, the text is empty.
 */
#include "ui/clock/ClockInterruption.h"

#include <QDateTime>
#include <algorithm>

#include "ui/clock/ClockView.h"
#include "ui/clock/LevelTitle.h"
#include "ui/core/Format.h"
#include "ui/i18n/TextLookup.h"

namespace {
// The time of day, and the day too when it was not today.
QString whenStopped(qint64 stoppedAtMs, qint64 nowMs) {
    const QDateTime stopped = QDateTime::fromMSecsSinceEpoch(stoppedAtMs);
    // Calendar days are compared, not 24-hour spans: a stop at 23:50 viewed at 00:10 shows its
    // date after only 20 minutes.
    const bool sameDay = stopped.date() == QDateTime::fromMSecsSinceEpoch(nowMs).date();
    return stopped.toString(sameDay ? QStringLiteral("HH:mm") : QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString howLongAgo(const TextLookup& texts, qint64 agoMs) {
    // Whole minutes, rounded down. A stop time later than now counts as 0 and reads as just now.
    const qint64 minutes = std::max<qint64>(0, agoMs) / 60'000;
    if (minutes < 1) {
        return texts.text(u"timer.interruptedJustNow");
    }
    if (minutes < 60) {
        return texts.text(u"timer.interruptedMinutesAgo").arg(minutes);
    }
    // 125 minutes fill the placeholders with 2 and 5.
    return texts.text(u"timer.interruptedHoursAgo").arg(minutes / 60).arg(minutes % 60);
}

// The entry as the clock names it.
QString entryName(const TextLookup& texts, const ClockView& view) {
    if (!view.currentLevel) {
        return texts.text(u"timer.level");
    }
    switch (view.currentLevel->type) {
        case LevelType::Break:
            return texts.text(u"timer.breakTime");
        case LevelType::RegistrationClose:
            return texts.text(u"blindStructure.regCloseLabel");
        default:
            return blindLevelTitle(texts, view.blindLevelNumber);
    }
}
}  // namespace

QString clockInterruptionText(const TextLookup& texts, const TimerState& state, const Levels& levels,
                              qint64 nowMs) {
    if (!state.interruptedAt || state.isRunning) {
        return {};
    }
    // A paused clock: its remaining time is the same at any moment.
    const ClockView view = makeClockView(state, levels, nowMs);
    // All four texts go in through one arg call, so a percent sign and digit inside an inserted
    // text is not taken for a placeholder.
    return texts.text(u"timer.interrupted")
        .arg(whenStopped(*state.interruptedAt, nowMs), howLongAgo(texts, nowMs - *state.interruptedAt),
             entryName(texts, view), formatCountdown(static_cast<double>(view.timeRemainingMs)));
}
