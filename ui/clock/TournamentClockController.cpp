#include "ui/clock/TournamentClockController.h"

#include <algorithm>
#include <utility>

#include "src/base/Clock.h"
#include "ui/clock/ClockEvents.h"
#include "ui/clock/ClockView.h"
#include "ui/game/TimerStore.h"

namespace {
constexpr qint64 kSixtySecondsMs = 60'000;
constexpr qint64 kThirtySecondsMs = 30'000;
// Up to this, a late step is a busy machine's stall while play went on; later, nobody was stepping the clock.
constexpr qint64 kLatenessKeptOnScheduleMs = 5'000;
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

void TournamentClockController::step(qint64 steadyNowMs) {
    const TimerState& state = m_store.state();
    if (!state.isRunning || !state.startedAt) {
        return;
    }
    const qint64 remaining = liveRemainingMs(state, steadyNowMs);
    if (remaining <= 0) {
        // A step a little late (a stall of the frames) must not push the schedule back: the next entry began
        // when this one ran out and has that much less to run, so a long evening ends on time. A step much
        // later means the clock was not being stepped (the machine slept): the players were not playing to
        // it, so the next entry starts at this step with its full duration.
        const qint64 endedAt = *state.startedAt + state.timeRemainingMs;
        const qint64 nextStart = steadyNowMs - endedAt <= kLatenessKeptOnScheduleMs ? endedAt : steadyNowMs;
        // The stored index, not the clamped one: when entries were removed under the clock there is no
        // next entry and it stops.
        const int next = std::max(0, state.currentLevelIndex) + 1;
        const Levels& levels = m_levels();
        if (next < static_cast<int>(levels.size())) {
            const Level level = levels[next];
            m_store.advanceToLevel(next, levelDurationMs(level), nextStart);
            armWarnings();
            send(kLevelChangeEvent, LevelChangePayload{next, level}.toJson());
        } else {
            m_store.pauseTimerAt(nextStart);
        }
        return;
    }
    m_store.tick(steadyNowMs);
    if (remaining <= kSixtySecondsMs && m_sixtyArmed) {
        m_sixtyArmed = false;
        send(kTimerWarningEvent, TimerWarningPayload{60}.toJson());
    }
    if (remaining <= kThirtySecondsMs && m_thirtyArmed) {
        m_thirtyArmed = false;
        send(kTimerWarningEvent, TimerWarningPayload{30}.toJson());
    }
}

qint64 TournamentClockController::msUntilNextStep(qint64 steadyNowMs) const {
    const qint64 remaining = liveRemainingMs(m_store.state(), steadyNowMs);
    if (remaining <= 0) {
        return 1;
    }
    const qint64 intoSecond = remaining % 1000;
    return intoSecond == 0 ? 1000 : intoSecond;
}

ClockView TournamentClockController::view() const {
    return makeClockView(m_store.state(), m_levels(), m_clock.steadyMs());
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
