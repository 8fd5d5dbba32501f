#include "ui/clock/TournamentClockController.h"

#include <algorithm>
#include <utility>

#include "ui/clock/ClockEvents.h"
#include "ui/clock/ClockView.h"
#include "ui/clock/TimerStore.h"
#include "ui/core/Clock.h"

namespace {
constexpr qint64 kSixtySecondsMs = 60'000;
constexpr qint64 kThirtySecondsMs = 30'000;
}  // namespace

TournamentClockController::TournamentClockController(TimerStore& store, const Clock& clock,
                                                     LevelsSource levels, EventSink sendEvent,
                                                     QObject* parent)
    : QObject(parent),
      m_store(store),
      m_clock(clock),
      m_levels(std::move(levels)),
      m_sendEvent(std::move(sendEvent)),
      m_watchedIndex(store.state().currentLevelIndex) {
    // Whoever moves the clock to another entry (a template load, a reset, a finished game) gives it a new
    // visit, and a new visit warns again.
    connect(&m_store, &TimerStore::changed, this, &TournamentClockController::rearmOnIndexChange);
}

void TournamentClockController::handleStart() {
    const Levels& levels = m_levels();
    if (levels.empty()) {
        return;
    }
    const TimerState& state = m_store.state();
    if (state.isRunning) {
        m_store.pauseTimer();
    } else if (!state.startedAt && state.timeRemainingMs == 0) {
        const int index = clampedLevelIndex(state.currentLevelIndex, static_cast<int>(levels.size()));
        m_store.startTimer(levelDurationMs(levels[index]));
    } else {
        m_store.resumeTimer();
    }
}

void TournamentClockController::handleNext() {
    const Levels& levels = m_levels();
    const int count = static_cast<int>(levels.size());
    const int index = clampedLevelIndex(m_store.state().currentLevelIndex, count);
    if (index + 1 < count) {
        m_store.skipToLevel(index + 1, levelDurationMs(levels[index + 1]));
    }
}

void TournamentClockController::handlePrev() {
    const Levels& levels = m_levels();
    const int index = clampedLevelIndex(m_store.state().currentLevelIndex, static_cast<int>(levels.size()));
    if (!levels.empty() && index - 1 >= 0) {
        m_store.skipToLevel(index - 1, levelDurationMs(levels[index - 1]));
    }
}

void TournamentClockController::handleReset() {
    const Levels& levels = m_levels();
    if (!levels.empty()) {
        m_store.resetTimer(levelDurationMs(levels.front()));
    }
}

void TournamentClockController::step(qint64 nowMs) {
    const TimerState& state = m_store.state();
    if (!state.isRunning || !state.startedAt) {
        return;
    }
    const qint64 remaining = liveRemainingMs(state, nowMs);
    if (remaining <= 0) {
        // The stored index, not the clamped one: when entries were removed under the clock there is no
        // next entry and it stops.
        const int next = std::max(0, state.currentLevelIndex) + 1;
        const Levels& levels = m_levels();
        if (next < static_cast<int>(levels.size())) {
            const Level level = levels[next];
            // The new entry starts now with its full duration; the lateness of this frame is not carried.
            m_store.skipToLevel(next, levelDurationMs(level));
            armWarnings();
            send(kLevelChangeEvent, LevelChangePayload{next, level}.toJson());
        } else {
            m_store.pauseTimer();
        }
        return;
    }
    m_store.tick(nowMs);
    if (remaining <= kSixtySecondsMs && m_sixtyArmed) {
        m_sixtyArmed = false;
        send(kTimerWarningEvent, TimerWarningPayload{60}.toJson());
    }
    if (remaining <= kThirtySecondsMs && m_thirtyArmed) {
        m_thirtyArmed = false;
        send(kTimerWarningEvent, TimerWarningPayload{30}.toJson());
    }
}

ClockView TournamentClockController::view() const {
    return makeClockView(m_store.state(), m_levels(), m_clock.nowMs());
}

void TournamentClockController::armWarnings() {
    m_sixtyArmed = true;
    m_thirtyArmed = true;
}

void TournamentClockController::rearmOnIndexChange() {
    const int index = m_store.state().currentLevelIndex;
    if (index != m_watchedIndex) {
        m_watchedIndex = index;
        armWarnings();
    }
}

void TournamentClockController::send(const QString& name, const Json& payload) const {
    if (!m_sendEvent) {
        return;
    }
    try {
        m_sendEvent(name, payload);
    } catch (...) {
        // An event that cannot be sent is dropped: the clock must keep running.
    }
}
