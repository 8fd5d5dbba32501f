#include "ui/game/TimerStore.h"

#include <algorithm>
#include <limits>

#include "src/base/Clock.h"

namespace {
int clampToInt(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

// A kept time: a damaged or hand-edited file may hold any number, the clock only 0 to kLongestClockMs.
qint64 keptMs(const Json& kept, const char* key) {
    return std::clamp<qint64>(jsonInteger(kept, key, 0), 0, kLongestClockMs);
}
}  // namespace

Json TimerState::keptJson() const {
    Json kept = Json::object();
    kept["currentLevelIndex"] = currentLevelIndex;
    kept["timeRemainingMs"] = timeRemainingMs;
    kept["totalElapsedMs"] = totalElapsedMs;
    kept["totalElapsedBeforePause"] = totalElapsedBeforePause;
    if (isRunning && startedAt) {
        kept["interruptedAt"] = *startedAt + (totalElapsedMs - totalElapsedBeforePause);
    } else if (interruptedAt) {
        kept["interruptedAt"] = *interruptedAt;
    }
    return kept;
}

TimerState TimerState::fromKeptJson(const Json& kept) {
    TimerState state;
    // A negative index would point before the structure; the first entry is the only sensible reading.
    state.currentLevelIndex = clampToInt(jsonInteger(kept, "currentLevelIndex", 0));
    state.timeRemainingMs = keptMs(kept, "timeRemainingMs");
    state.totalElapsedMs = keptMs(kept, "totalElapsedMs");
    state.totalElapsedBeforePause = keptMs(kept, "totalElapsedBeforePause");
    // The remaining time is kept as of the last start or move, the elapsed time as of the last tick. Elapsed
    // time beyond the time before the running segment means the clock ran until the restart: that time was
    // played, so it comes off the entry as a pause at the last tick would have taken it. Otherwise a restart
    // would hand the players back every minute played since the level began.
    const qint64 playedInSegment = state.totalElapsedMs - state.totalElapsedBeforePause;
    if (playedInSegment > 0) {
        state.timeRemainingMs = std::max<qint64>(0, state.timeRemainingMs - playedInSegment);
        state.totalElapsedBeforePause = state.totalElapsedMs;
    }
    if (const auto at = kept.find("interruptedAt"); at != kept.end() && at->is_number_integer()) {
        state.interruptedAt = std::clamp<qint64>(at->get<qint64>(), 0, kLongestClockMs);
    }
    return state;
}

qint64 liveRemainingMs(const TimerState& state, qint64 steadyNowMs) {
    if (state.isRunning && state.startedAt) {
        return std::max<qint64>(0, state.timeRemainingMs - (steadyNowMs - *state.startedAt));
    }
    return state.timeRemainingMs;
}

TimerStore::TimerStore(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

void TimerStore::startTimer(qint64 durationMs) {
    const qint64 now = m_clock.steadyMs();
    TimerState next = m_state;
    if (next.startedAt) {
        // Starting over a running segment must not lose the time that segment has run.
        next.totalElapsedBeforePause += now - *next.startedAt;
    }
    next.isRunning = true;
    next.timeRemainingMs = durationMs;
    next.startedAt = now;
    next.interruptedAt.reset();
    if (!next.tournamentStartedAt) {
        next.tournamentStartedAt = m_clock.nowMs();
    }
    apply(next);
}

void TimerStore::pauseTimer() {
    pauseTimerAt(m_clock.steadyMs());
}

void TimerStore::pauseTimerAt(qint64 steadyAtMs) {
    if (!m_state.startedAt) {
        return;
    }
    const qint64 ran = std::max<qint64>(0, steadyAtMs - *m_state.startedAt);
    TimerState next = m_state;
    next.isRunning = false;
    next.timeRemainingMs = std::max<qint64>(0, m_state.timeRemainingMs - ran);
    next.startedAt.reset();
    next.totalElapsedBeforePause += ran;
    apply(next);
}

void TimerStore::resumeTimer() {
    if (m_state.isRunning && m_state.startedAt) {
        return;
    }
    TimerState next = m_state;
    next.isRunning = true;
    next.startedAt = m_clock.steadyMs();
    next.interruptedAt.reset();
    apply(next);
}

void TimerStore::skipToLevel(int index, qint64 durationMs) {
    advanceToLevel(index, durationMs, m_clock.steadyMs());
}

void TimerStore::advanceToLevel(int index, qint64 durationMs, qint64 entryStartMs) {
    TimerState next = m_state;
    next.currentLevelIndex = index;
    next.timeRemainingMs = durationMs;
    next.interruptedAt.reset();
    if (next.isRunning && next.startedAt) {
        // The old segment ends where the new entry begins: the elapsed time neither jumps nor runs back.
        const qint64 segmentEnd = std::max(entryStartMs, *next.startedAt);
        next.totalElapsedBeforePause += segmentEnd - *next.startedAt;
        next.startedAt = segmentEnd;
    }
    apply(next);
}

void TimerStore::resetTimer(qint64 durationMs) {
    TimerState next;
    next.timeRemainingMs = durationMs;
    apply(next);
}

void TimerStore::tick(qint64 steadyNowMs) {
    if (!m_state.startedAt) {
        return;
    }
    TimerState next = m_state;
    next.totalElapsedMs = m_state.totalElapsedBeforePause + (steadyNowMs - *m_state.startedAt);
    apply(next);
}

void TimerStore::dismissInterruption() {
    TimerState next = m_state;
    next.interruptedAt.reset();
    apply(next);
}

void TimerStore::replaceState(const TimerState& state) {
    apply(state);
}

void TimerStore::apply(const TimerState& next) {
    if (next == m_state) {
        return;
    }
    m_state = next;
    Q_EMIT changed();
}
