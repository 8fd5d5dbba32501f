/*
 * Checks the countdown and elapsed-time arithmetic of TimerStore with a clock the tests move by
 * hand. A running stretch is held as its start and the time remaining at that start; the live
 * remainder is worked out from these, and a tick updates only the total elapsed time. Pausing or
 * skipping closes the stretch and adds it to the elapsed time before the pause, so both must
 * happen before the start is replaced or cleared. The kept-state tests then follow the JSON form
 * through a restart, where a running clock comes back paused at its last tick and marked as
 * interrupted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "src/app/KeptStores.h"
#include "src/host/LocalStorage.h"
#include "tests/support/FakeClock.h"
#include "ui/game/TimerStore.h"

// GoogleTest finds PrintTo through the argument's namespace, so this overload stands outside the
// unnamed namespace. Failed comparisons then show the fields, with "null" for an empty optional.
void PrintTo(const TimerState& s, std::ostream* os) {
    auto optional = [](const std::optional<qint64>& v) {
        return v ? std::to_string(*v) : std::string("null");
    };
    *os << "{running " << s.isRunning << ", index " << s.currentLevelIndex << ", remaining "
        << s.timeRemainingMs << ", startedAt " << optional(s.startedAt) << ", elapsed " << s.totalElapsedMs
        << ", before " << s.totalElapsedBeforePause << ", tournamentStartedAt "
        << optional(s.tournamentStartedAt) << ", interruptedAt " << optional(s.interruptedAt) << "}";
}

namespace {

// The base moment for the times in these tests. The JSON text in the interruption test spells out
// the same number, so the two must be changed together.
constexpr qint64 kNow = 1'700'000'000'000;

// With no stretch running, both elapsed values are equal and startedAt is empty.
TimerState pausedState() {
    TimerState s;
    s.currentLevelIndex = 3;
    s.timeRemainingMs = 400'000;
    s.totalElapsedMs = 2'000'000;
    s.totalElapsedBeforePause = 2'000'000;
    // The tournament began 3,000,000 ms ago but only 2,000,000 ms were played, so a calculation
    // that confuses time since the start with time played gives a visibly different result.
    s.tournamentStartedAt = kNow - 3'000'000;
    return s;
}

// Running since 100 s before kNow.
TimerState runningState() {
    // Keeps the 400,000 ms remaining as of the start of the stretch, so the live remainder at kNow
    // is 300,000.
    TimerState s = pausedState();
    s.isRunning = true;
    s.startedAt = kNow - 100'000;
    // Stands for a tick at kNow - 10,000: 2,000,000 from before plus 90,000 of the current
    // stretch. It lags behind the clock on purpose, so that tests can tell the last tick from the
    // present moment.
    s.totalElapsedMs = 2'090'000;  // last tick 10 s ago
    return s;
}

// The stretch has already run for 100,000 ms, so a value below that describes an entry that has
// run out without a pause or a skip.
TimerState runningWithRemaining(qint64 remainingMs) {
    TimerState s = runningState();
    s.timeRemainingMs = remainingMs;
    return s;
}

struct TimerOperationCase {
    const char* name;
    TimerState before;
    std::function<void(TimerStore&)> operation;
    // Receives a copy of the earlier state and edits only what should differ, so the fields it
    // does not mention are asserted to be unchanged.
    std::function<TimerState(TimerState)> expected;  // from the state before
};

// Makes GoogleTest show the case by name instead of dumping the bytes of the structure.
void PrintTo(const TimerOperationCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerStoreOperations : public ::testing::TestWithParam<TimerOperationCase> {};

TEST_P(TimerStoreOperations, GiveTheExpectedStateAndSignalOnlyRealChanges) {
    const TimerOperationCase& c = GetParam();
    FakeClock clock(kNow);
    TimerStore store(clock);
    // The starting state is installed before the signal is connected, so this replacement is not
    // counted as a change.
    store.replaceState(c.before);
    int changes = 0;
    QObject::connect(&store, &TimerStore::changed, [&changes] { ++changes; });

    c.operation(store);

    const TimerState expected = c.expected(c.before);
    EXPECT_EQ(store.state(), expected);
    // The expected count follows from the states: an operation that ends where it began must be
    // silent, and a real change must signal once however many fields it touches.
    EXPECT_EQ(changes, expected == c.before ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimerStoreOperations,
    ::testing::Values(
        TimerOperationCase{"FreshStartRecordsTournamentStart", TimerState{},
                      [](TimerStore& s) { s.startTimer(900'000); },
                      [](TimerState t) {
                          // The tournament start was empty, so this start fills it in as well as
                          // the start of the stretch.
                          t.isRunning = true;
                          t.timeRemainingMs = 900'000;
                          t.startedAt = kNow;
                          t.tournamentStartedAt = kNow;
                          return t;
                      }},
        TimerOperationCase{"StartKeepsTournamentStartAndEarlierElapsed", pausedState(),
                      [](TimerStore& s) { s.startTimer(600'000); },
                      [](TimerState t) {
                          // The tournament start and both elapsed values are not mentioned and
                          // must stay, because a later start continues the same tournament.
                          t.isRunning = true;
                          t.timeRemainingMs = 600'000;
                          t.startedAt = kNow;
                          return t;
                      }},
        TimerOperationCase{"PauseOnPausedChangesNothing", pausedState(), [](TimerStore& s) { s.pauseTimer(); },
                      [](TimerState t) { return t; }},
        TimerOperationCase{"PauseAfterTheEntryRanOutKeepsZero", runningWithRemaining(30'000),
                      [](TimerStore& s) { s.pauseTimer(); },
                      [](TimerState t) {
                          // 30,000 less the 100,000 that ran would be -70,000, so the remainder
                          // stops at 0. The elapsed time is not cut in the same way: the whole
                          // 100,000 is added, overrun included.
                          t.isRunning = false;
                          t.timeRemainingMs = 0;
                          t.startedAt.reset();
                          t.totalElapsedBeforePause += 100'000;
                          return t;
                      }},
        TimerOperationCase{"ResumeSetsOnlyTheSegmentStart", pausedState(), [](TimerStore& s) { s.resumeTimer(); },
                      [](TimerState t) {
                          // The time remaining is untouched, since the pause before it already
                          // stored the exact remainder.
                          t.isRunning = true;
                          t.startedAt = kNow;
                          return t;
                      }},
        // Restarting the segment would silently drop the 100 s it has run.
        TimerOperationCase{"ResumeOnRunningChangesNothing", runningState(), [](TimerStore& s) { s.resumeTimer(); },
                      [](TimerState t) { return t; }},
        TimerOperationCase{"SkipWhilePausedStaysPaused", pausedState(),
                      [](TimerStore& s) { s.skipToLevel(4, 1'200'000); },
                      [](TimerState t) {
                          // The start of the stretch stays empty and no elapsed time is added,
                          // because nothing was running.
                          t.currentLevelIndex = 4;
                          t.timeRemainingMs = 1'200'000;
                          return t;
                      }},
        TimerOperationCase{"SkipWhileRunningCarriesTheSegmentIntoElapsed", runningState(),
                      [](TimerStore& s) { s.skipToLevel(2, 1'200'000); },
                      [](TimerState t) {
                          t.currentLevelIndex = 2;
                          t.timeRemainingMs = 1'200'000;
                          // The 100,000 ms played on the old entry have to be added before
                          // startedAt moves to now; afterwards they could no longer be worked out.
                          t.totalElapsedBeforePause += 100'000;
                          t.startedAt = kNow;
                          return t;
                      }},
        TimerOperationCase{"ResetStopsAndClearsEverything", runningState(),
                      [](TimerStore& s) { s.resetTimer(1'200'000); },
                      [](TimerState) {
                          // Built from a blank state instead of the earlier one, so the elapsed
                          // times, the entry index and the tournament start must be cleared as
                          // well.
                          TimerState t;
                          t.timeRemainingMs = 1'200'000;
                          return t;
                      }},
        TimerOperationCase{"TickWhilePausedChangesNothing", pausedState(), [](TimerStore& s) { s.tick(kNow); },
                      [](TimerState t) { return t; }},
        // runningState() was last ticked 10 s ago: the same tick again must not rewrite the stored form.
        TimerOperationCase{"RepeatedTickChangesNothing", runningState(),
                      [](TimerStore& s) { s.tick(kNow - 10'000); }, [](TimerState t) { return t; }},
        TimerOperationCase{"TickUsesTheGivenTimeNotTheClock", runningState(),
                      [](TimerStore& s) { s.tick(kNow + 5'000); },
                      [](TimerState t) {
                          // The stretch began at kNow - 100,000, so a tick at kNow + 5,000 makes
                          // it 105,000 long. The clock still reads kNow and would have given
                          // 100,000.
                          t.totalElapsedMs = 2'000'000 + 105'000;
                          return t;
                      }}),
    [](const ::testing::TestParamInfo<TimerOperationCase>& info) { return std::string(info.param.name); });

// A pause must measure up to the current moment, not up to the last tick, or the 45,433 ms between
// the two would be lost.
TEST(TimerStore, PauseStoresTheExactLiveRemainderAndAddsTheSegment) {
    FakeClock clock(kNow);
    TimerStore store(clock);
    store.startTimer(900'000);
    clock.advance(100'000);
    store.tick(clock.steadyMs());
    clock.advance(45'433);

    store.pauseTimer();

    const TimerState& s = store.state();
    EXPECT_FALSE(s.isRunning);
    EXPECT_EQ(s.startedAt, std::nullopt);
    // 900,000 - 100,000 - 45,433 = 754,567.
    EXPECT_EQ(s.timeRemainingMs, 754'567);
    EXPECT_EQ(s.totalElapsedBeforePause, 145'433);
    EXPECT_EQ(s.totalElapsedMs, 100'000) << "elapsed stays as the last tick left it";
    EXPECT_EQ(s.tournamentStartedAt, kNow);

    // Resuming later counts on from where the pause left off, not from the wall clock.
    clock.advance(600'000);
    store.resumeTimer();
    clock.advance(4'567);
    store.tick(clock.steadyMs());
    // The 600,000 ms spent paused do not count: 754,567 - 4,567 = 750,000 remain, and 145,433 +
    // 4,567 = 150,000 have been played.
    EXPECT_EQ(store.liveRemainingMs(clock.steadyMs()), 750'000);
    EXPECT_EQ(store.state().totalElapsedMs, 150'000);
}

TEST(TimerStore, LiveRemainingCountsDownOnlyWhileRunningAndNeverBelowZero) {
    TimerState running = runningState();  // 400 s as of 100 s ago
    EXPECT_EQ(liveRemainingMs(running, kNow), 300'000);
    // At this moment the stretch is exactly 400,000 ms long, the boundary where the remainder
    // reaches zero. The next line goes past it and must not turn negative.
    EXPECT_EQ(liveRemainingMs(running, kNow + 300'000), 0);
    EXPECT_EQ(liveRemainingMs(running, kNow + 900'000), 0);
    EXPECT_EQ(liveRemainingMs(pausedState(), kNow + 900'000), 400'000);
}

TEST(TimerStoreKeptState, HoldsTheFourKeptFieldsAndTheLastTickAndComesBackPausedThere) {
    FakeClock clock(kNow);
    TimerStore store(clock);
    store.startTimer(1'200'000);
    clock.advance(300'000);
    store.skipToLevel(5, 900'000);
    clock.advance(61'000);
    // The skip carried 300,000 over and this stretch adds 61,000, so the total becomes 361,000
    // while the stored remainder stays at 900,000.
    store.tick(clock.steadyMs());

    // Ticks do not rewrite the remaining time: it is the one of the last start, resume, pause or move. A
    // running clock also keeps the moment of its last tick, which tells the next start it was interrupted.
    EXPECT_EQ(toJsonText(store.keptJson()),
              R"({"currentLevelIndex":5,"timeRemainingMs":900000,"totalElapsedMs":361000,)"
              R"("totalElapsedBeforePause":300000,"interruptedAt":)" +
                  std::to_string(kNow + 361'000) + "}");

    // Back as if the clock had been paused at its last tick, less the tournament start, which is not kept,
    // and marked as interrupted there.
    const TimerState restored = TimerState::fromKeptJson(*parseJson(toJsonText(store.keptJson())));
    // The clock has not moved since the tick, so pausing the live store now gives exactly the
    // state that the restored one should match.
    store.pauseTimer();
    TimerState expected = store.state();
    expected.tournamentStartedAt.reset();
    expected.interruptedAt = kNow + 361'000;
    EXPECT_EQ(restored, expected);
    // Reading takes the last stretch off the stored remainder: 900,000 - (361,000 - 300,000) =
    // 839,000.
    EXPECT_EQ(restored.timeRemainingMs, 839'000);

    // A paused clock was not interrupted, and its kept state is complete as it is.
    expected.interruptedAt.reset();
    EXPECT_EQ(toJsonText(store.keptJson()).find("interruptedAt"), std::string::npos);
    EXPECT_EQ(TimerState::fromKeptJson(store.keptJson()), expected);
}

// The interruption stays, across further restarts, until the operator answers it: by any start, move or
// reset of the clock, or by dismissing it.
TEST(TimerStoreKeptState, AnInterruptionLastsUntilTheClockIsStartedMovedResetOrItIsDismissed) {
    // Each entry is one way of answering, and each is tried on its own store that has just been
    // restored as interrupted.
    const std::pair<const char*, std::function<void(TimerStore&)>> answers[] = {
        {"resume", [](TimerStore& store) { store.resumeTimer(); }},
        {"start", [](TimerStore& store) { store.startTimer(600'000); }},
        {"move", [](TimerStore& store) { store.skipToLevel(3, 600'000); }},
        {"reset", [](TimerStore& store) { store.resetTimer(600'000); }},
        {"dismiss", [](TimerStore& store) { store.dismissInterruption(); }},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        FakeClock clock(kNow);
        TimerStore store(clock);
        store.replaceState(TimerState::fromKeptJson(*parseJson(
            std::string(R"({"currentLevelIndex":2,"timeRemainingMs":400000,"interruptedAt":1700000000000})"))));
        ASSERT_EQ(store.state().interruptedAt, 1'700'000'000'000);
        // Kept while unanswered: a second restart still tells.
        EXPECT_EQ(TimerState::fromKeptJson(store.keptJson()).interruptedAt, 1'700'000'000'000);
        store.pauseTimer();
        EXPECT_EQ(store.state().interruptedAt, 1'700'000'000'000) << "a pause of the paused clock is no answer";

        answer(store);
        EXPECT_EQ(store.state().interruptedAt, std::nullopt);
        // Several answers leave the clock running, and a running clock writes the moment of its
        // last tick as an interruption. Pausing first means that a mark found afterwards could
        // only be the old one.
        store.pauseTimer();
        EXPECT_EQ(TimerState::fromKeptJson(store.keptJson()).interruptedAt, std::nullopt);
    }
}

// The whole restart path: the running clock's store is written on its changes, and a new program reads it
// back.
TEST(TimerStoreKeptState, ARestartWhileRunningComesBackPausedOnTheSameEntry) {
    LocalStorage storage(QString{});
    FakeClock clock(kNow);
    {
        // The block ends without a pause, as when the program stops in the middle of play; what
        // survives is what the bound store wrote while it ran.
        TimerStore running(clock);
        bindTimerStore(running, storage);
        running.startTimer(1'200'000);
        clock.advance(1'250'000);
        // The first entry has overrun by 50,000 ms, yet the skip carries the full 1,250,000 into
        // the elapsed time.
        running.skipToLevel(2, 600'000);
        clock.advance(200'000);
        // This last tick fixes the point of return: 1,250,000 + 200,000 = 1,450,000 elapsed, and
        // 600,000 - 200,000 = 400,000 remaining.
        running.tick(clock.steadyMs());
    }

    TimerStore restarted(clock);
    bindTimerStore(restarted, storage);
    TimerState expected;
    expected.currentLevelIndex = 2;
    expected.timeRemainingMs = 400'000;  // the 200 s played before the restart stay played
    expected.totalElapsedMs = 1'450'000;
    // Raised from the stored 1,250,000 to the total, because the interrupted stretch now counts as
    // closed. Otherwise the next tick would start from the lower value and the elapsed time would
    // fall.
    expected.totalElapsedBeforePause = 1'450'000;
    expected.interruptedAt = kNow + 1'450'000;
    EXPECT_EQ(restarted.state(), expected);

    // Start resumes from there: neither the countdown nor the elapsed time jumps back.
    clock.advance(3'600'000);
    // Resuming sets a new start, so the hour the clock moved on in between is not counted and only
    // the following 1,000 ms are.
    restarted.resumeTimer();
    clock.advance(1'000);
    restarted.tick(clock.steadyMs());
    EXPECT_EQ(restarted.state().totalElapsedMs, 1'451'000);
    EXPECT_EQ(restarted.liveRemainingMs(clock.steadyMs()), 399'000);
}

TEST(TimerStoreKeptState, ReadsDamagedOrPartialMembersAsDefaults) {
    struct Case {
        const char* text;
        int index;
        qint64 remaining;
        qint64 elapsed;
        qint64 before;
    };
    // A member of the wrong type, a negative index and a text that is not an object give defaults
    // instead of an error. A fractional remainder is still used, as 1500, but a fractional
    // interruption time is dropped. Stored running flags and start times are ignored.
    const Case cases[] = {
        {R"({})", 0, 0, 0, 0},
        {R"({"currentLevelIndex":2})", 2, 0, 0, 0},
        {R"({"currentLevelIndex":"2","timeRemainingMs":null,"totalElapsedMs":true})", 0, 0, 0, 0},
        {R"({"currentLevelIndex":-4,"timeRemainingMs":1500.4,"totalElapsedBeforePause":7})", 0, 1500, 0, 7},
        {R"({"currentLevelIndex":1,"isRunning":true,"startedAt":1700000000000,"tournamentStartedAt":1})", 1,
         0, 0, 0},
        {R"([1,2,3])", 0, 0, 0, 0},
        {R"({"currentLevelIndex":1,"interruptedAt":"yesterday"})", 1, 0, 0, 0},
        {R"({"currentLevelIndex":1,"interruptedAt":17.5})", 1, 0, 0, 0},
        // Ran on past the end of its entry before the restart: nothing left, never less.
        {R"({"timeRemainingMs":50000,"totalElapsedMs":80000,"totalElapsedBeforePause":20000})", 0, 0, 80000,
         80000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The parse result is dereferenced unchecked, so each row must be valid JSON; only its
        // members may be damaged.
        const TimerState s = TimerState::fromKeptJson(*parseJson(std::string(c.text)));
        EXPECT_EQ(s.currentLevelIndex, c.index);
        EXPECT_EQ(s.timeRemainingMs, c.remaining);
        EXPECT_EQ(s.totalElapsedMs, c.elapsed);
        EXPECT_EQ(s.totalElapsedBeforePause, c.before);
        // Whatever the row says, the clock comes back stopped, so a restart cannot set it running
        // by itself.
        EXPECT_FALSE(s.isRunning);
        EXPECT_EQ(s.startedAt, std::nullopt);
        EXPECT_EQ(s.tournamentStartedAt, std::nullopt);
        EXPECT_EQ(s.interruptedAt, std::nullopt);
    }
}

}  // namespace
