/*
 * Drives a TournamentClockController over a real TimerStore and a hand-moved clock, then compares
 * the store's state and the sent events with exact values. Time passes only when a test advances
 * the fake clock, and the controller notices it only when step is called, so a test can put a step
 * on a chosen millisecond. Handlers and steps change the store, while level changes and warnings
 * leave through a replaceable sink that normally records them in order. The stored remaining time
 * belongs to the moment in startedAt, so live values need the clock as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "tests/support/FakeClock.h"
#include "ui/clock/ClockEvents.h"
#include "ui/clock/ClockView.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/game/TimerStore.h"

namespace {

// The spans given to runFor are multiples of 16 (10'000 ms is 625 frames), so those runs land
// exactly on the requested millisecond.
constexpr qint64 kFrameMs = 16;

// Durations are in seconds here while the store counts milliseconds: 1200 becomes 1'200'000. Only
// entries that are not blinds get a label.
Level controllerEntry(const QString& id, LevelType type, double duration, double sb = 0, double bb = 0,
            double ante = 0) {
    Level l;
    l.id = id;
    l.type = type;
    l.smallBlind = sb;
    l.bigBlind = bb;
    l.ante = ante;
    l.duration = duration;
    if (type != LevelType::Blind) {
        l.label = id;
    }
    return l;
}

Level blind(const QString& id, double duration, double sb = 100, double bb = 200) {
    return controllerEntry(id, LevelType::Blind, duration, sb, bb);
}

// Keeps name and payload as sent, so a test can compare either the short form or the full JSON.
struct SentCommand {
    QString name;
    Json payload;

    // "level-change 3" or "timer-warning 60": short enough to compare whole sequences.
    std::string brief() const {
        // Any name other than the level change is read as a warning, so a new kind of event would
        // need its own key here.
        const char* key = name == kLevelChangeEvent ? "levelIndex" : "seconds";
        return name.toStdString() + " " + std::to_string(jsonInteger(payload, key, -1));
    }
};

// Declaration order matters: the controller is built last because it holds on to the store and the
// clock and its callbacks use levels and sink. It is also destroyed first, while those still
// exist.
class ClockControllerTest : public ::testing::Test {
protected:
    FakeClock clock;
    TimerStore store{clock};
    // Indexes 0 to 3 last 1'200'000, 1'200'000, 600'000 and 900'000 ms; the expected numbers in
    // the tests below come from these.
    Levels levels = {blind("l1", 1200, 25, 50), blind("l2", 1200, 50, 100),
                     controllerEntry("br", LevelType::Break, 600), blind("l3", 900, 100, 200)};
    std::vector<SentCommand> sent;
    // A std::function rather than a fixed lambda, so that a test can put a throwing sink in its
    // place.
    std::function<void(const QString&, const Json&)> sink = [this](const QString& name, const Json& payload) {
        sent.push_back({name, payload});
    };
    // Both callbacks look up the fixture's members at call time. A test may therefore replace
    // levels or sink after construction and the controller sees the new value.
    TournamentClockController controller{
        store, clock, [this]() -> const Levels& { return levels; },
        [this](const QString& name, const Json& payload) { sink(name, payload); }};

    // Frames of the given length until `ms` have passed.
    void runFor(qint64 ms, qint64 frameMs = kFrameMs) {
        // Whole frames only: a span that is not a multiple of the frame length ends at the next
        // full frame past it.
        for (qint64 done = 0; done < ms; done += frameMs) {
            clock.advance(frameMs);
            controller.step(clock.steadyMs());
        }
    }
    // Jumps straight to one moment and steps once, with no frames between. The clock must be
    // running, since startedAt is dereferenced. The offset counts from the latest start, so after
    // a resume or an entry change it begins again at zero.
    void stepAt(qint64 offsetFromSegmentStartMs) {
        clock.advance(*store.state().startedAt + offsetFromSegmentStartMs - clock.steadyMs());
        controller.step(clock.steadyMs());
    }
    std::vector<std::string> sentBriefs() const {
        std::vector<std::string> out;
        for (const SentCommand& s : sent) {
            out.push_back(s.brief());
        }
        return out;
    }
    // Adds the running stretch to the stored total, so the result is current even when no step has
    // run since the clock was advanced.
    qint64 liveElapsed() const {
        const TimerState& s = store.state();
        return s.totalElapsedBeforePause + (s.startedAt ? clock.steadyMs() - *s.startedAt : 0);
    }
};

using Briefs = std::vector<std::string>;

TEST_F(ClockControllerTest, FirstStartRunsTheCurrentEntryFromFullDurationAndStartToggles) {
    const qint64 t0 = clock.nowMs();
    controller.handleStart();
    EXPECT_TRUE(store.state().isRunning);
    EXPECT_EQ(store.state().timeRemainingMs, 1'200'000);
    EXPECT_EQ(store.state().tournamentStartedAt, t0);

    runFor(10'000);
    controller.handleStart();  // pause
    EXPECT_FALSE(store.state().isRunning);
    EXPECT_EQ(store.state().timeRemainingMs, 1'190'000);

    // Five minutes pass while paused; the remaining time must still be 1'190'000 afterwards.
    clock.advance(300'000);
    controller.handleStart();  // resume, not a new start
    EXPECT_TRUE(store.state().isRunning);
    EXPECT_EQ(store.state().timeRemainingMs, 1'190'000);
    EXPECT_EQ(store.state().tournamentStartedAt, t0);
    EXPECT_TRUE(sent.empty()) << "starting, pausing and resuming send nothing";
}

TEST_F(ClockControllerTest, EmptyStructureMakesEveryHandlerDoNothing) {
    levels.clear();
    const std::function<void()> handlers[] = {
        [this] { controller.handleStart(); }, [this] { controller.handleNext(); },
        [this] { controller.handlePrev(); }, [this] { controller.handleReset(); },
        [this] { controller.step(clock.steadyMs()); }};
    int changes = 0;
    // Counting the signal shows that the handlers do not even notify listeners, which comparing
    // the state alone would miss.
    QObject::connect(&store, &TimerStore::changed, [&changes] { ++changes; });
    for (const auto& handler : handlers) {
        handler();
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(store.state(), TimerState{});
}

TEST_F(ClockControllerTest, StepNeverAdvancesAPausedClock) {
    // A fresh clock has 0 remaining: a stray frame must not take that for a finished entry.
    controller.step(clock.steadyMs());
    // Longer than the whole structure, which lasts 3'900'000 ms, so a step that ignored the pause
    // would have moved on.
    clock.advance(5'000'000);
    controller.step(clock.steadyMs());
    EXPECT_EQ(store.state(), TimerState{});
    EXPECT_TRUE(sent.empty());
}

TEST_F(ClockControllerTest, NextAndPreviousMoveByHandWithoutEventsOrElapsedJumps) {
    struct Case {
        const char* name;
        bool running;
        int from;
        bool next;
        int to;
    };
    const Case cases[] = {
        {"next while paused", false, 1, true, 2},       {"previous while paused", false, 2, false, 1},
        {"next while running", true, 1, true, 2},       {"previous while running", true, 2, false, 1},
        {"next on the last", true, 3, true, 3},         {"previous on the first", false, 0, false, 0},
        {"previous onto the first", true, 1, false, 0}, {"next on the last, paused", false, 3, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.resetTimer(0);
        // 333 s is no entry's full duration, so a move that kept the old remaining time cannot
        // pass for one that loaded the new entry.
        store.skipToLevel(c.from, 333'000);
        controller.handleStart();  // resumes the 333 s
        // No step follows this advance, so a move on a running clock has to account for these 50 s
        // itself.
        clock.advance(50'000);
        if (!c.running) {
            controller.handleStart();
        }
        const TimerState before = store.state();
        const qint64 elapsedBefore = liveElapsed();
        int changes = 0;
        const auto connection = QObject::connect(&store, &TimerStore::changed, [&changes] { ++changes; });

        c.next ? controller.handleNext() : controller.handlePrev();
        QObject::disconnect(connection);

        const TimerState& after = store.state();
        EXPECT_EQ(after.currentLevelIndex, c.to);
        EXPECT_EQ(after.isRunning, c.running);
        EXPECT_EQ(liveElapsed(), elapsedBefore);
        // At either end of the structure the move is no move: the remaining time is not refilled
        // and no change is signalled.
        if (c.to == c.from) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(changes, 0);
        } else {
            EXPECT_EQ(store.liveRemainingMs(clock.steadyMs()), levelDurationMs(levels[c.to]));
            EXPECT_EQ(after.startedAt.has_value(), c.running);
        }
        // Equal totals right after the move could hide a wrong start moment. One more second must
        // add exactly 1'000 to a running clock and nothing to a paused one.
        clock.advance(1'000);
        EXPECT_EQ(liveElapsed(), elapsedBefore + (c.running ? 1'000 : 0));
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(ClockControllerTest, HandlersUseTheIndexInsideTheStructureWhenEntriesWereRemoved) {
    // Index 7 lies past the four entries and is treated as the last one, 3. Next leaves the stored
    // 7 alone, while previous goes to 3 - 1 = 2, the 600 s break.
    store.skipToLevel(7, 1'000);
    controller.handleNext();
    EXPECT_EQ(store.state().currentLevelIndex, 7) << "already on the last entry as shown";
    controller.handlePrev();
    EXPECT_EQ(store.state().currentLevelIndex, 2);
    EXPECT_EQ(store.state().timeRemainingMs, 600'000);
}

TEST_F(ClockControllerTest, RunningOutOfTheStoredIndexPastTheEndStopsTheClock) {
    // Only 10 s are left, already under both limits, so both warnings go out, the 60 one first. At
    // zero there is no later entry, so no level change follows.
    store.skipToLevel(7, 10'000);
    controller.handleStart();
    runFor(10'000 + kFrameMs);
    EXPECT_FALSE(store.state().isRunning);
    EXPECT_EQ(store.state().timeRemainingMs, 0);
    EXPECT_EQ(Briefs(sentBriefs()), Briefs({"timer-warning 60", "timer-warning 30"}));
}

TEST_F(ClockControllerTest, ResetOnARunningClockStopsAtTheFirstEntryAndTheNextStartResumes) {
    controller.handleStart();
    runFor(1'300'000);  // into the second entry
    ASSERT_EQ(store.state().currentLevelIndex, 1);

    controller.handleReset();
    // A default state apart from the remaining time: reset must also clear the start moments, the
    // elapsed totals and the running flag.
    TimerState expected;
    expected.timeRemainingMs = 1'200'000;
    EXPECT_EQ(store.state(), expected);

    const qint64 resumedAt = clock.steadyMs();
    // Reset leaves 1'200'000 ms on the clock, and a start with time remaining counts as a resume,
    // so tournamentStartedAt stays empty.
    controller.handleStart();
    EXPECT_TRUE(store.state().isRunning);
    EXPECT_EQ(store.state().startedAt, resumedAt);
    EXPECT_EQ(store.state().timeRemainingMs, 1'200'000);
    EXPECT_EQ(store.state().tournamentStartedAt, std::nullopt) << "resumed, not started";
}

// A step that notices the end a little late (stalled frames) starts the next entry where the previous one
// ended, so the schedule does not slip; a step more than a few seconds late (the machine slept) starts it
// afresh at that step.
TEST_F(ClockControllerTest, AdvanceStartsTheNextEntryWhereThePreviousEndedUnlessTheStepCameMuchLater) {
    // The limit is 5'000 ms and includes that value: 5'000 late keeps the schedule, 5'001 does
    // not.
    const struct {
        const char* name;
        qint64 lateMs;
        bool onSchedule;
    } cases[] = {
        {"on time", 0, true},         {"one frame late", 16, true},    {"a 2 s stall", 2'000, true},
        {"a 5 s stall", 5'000, true}, {"just over 5 s", 5'001, false}, {"a minute", 60'000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.resetTimer(0);
        sent.clear();
        controller.handleStart();
        stepAt(1'200'000 - 1);  // 1 ms left: still the first entry
        ASSERT_EQ(store.state().currentLevelIndex, 0);
        // Taken before the late step, because that step overwrites startedAt.
        const qint64 endedAt = *store.state().startedAt + 1'200'000;

        stepAt(1'200'000 + c.lateMs);

        const TimerState& s = store.state();
        EXPECT_EQ(s.currentLevelIndex, 1);
        EXPECT_TRUE(s.isRunning);
        EXPECT_EQ(s.startedAt, c.onSchedule ? endedAt : clock.steadyMs());
        EXPECT_EQ(s.timeRemainingMs, 1'200'000) << "kept whole, as of the entry's start";
        // With a 2 s stall the new entry has already used 2'000 ms and shows 1'198'000. A minute
        // late, it starts at the step and shows the full 1'200'000.
        EXPECT_EQ(store.liveRemainingMs(clock.steadyMs()), 1'200'000 - (c.onSchedule ? c.lateMs : 0));
        // The late time counts as elapsed in both cases: 60'000 late gives 1'260'000, although the
        // new entry itself starts afresh.
        EXPECT_EQ(liveElapsed(), 1'200'000 + c.lateMs) << "the elapsed time runs on without a jump";
        // Only the last event is compared, since the step with 1 ms left has already sent both
        // warnings.
        EXPECT_EQ(Briefs(sentBriefs()).back(), "level-change 1");
    }
}

TEST_F(ClockControllerTest, AdvanceSendsTheNewEntryWhole) {
    // A field outside the known ones, to show that the event carries the entry with its extras.
    levels[2].extra["colour"] = "amber";
    controller.handleStart();
    stepAt(1'200'000 + 16);
    // The same offset works twice because the first advance moved startedAt to where the second
    // entry began.
    stepAt(1'200'000 + 16);
    ASSERT_EQ(store.state().currentLevelIndex, 2);

    ASSERT_FALSE(sent.empty());
    const SentCommand& last = sent.back();
    EXPECT_EQ(last.name, QString(kLevelChangeEvent));
    EXPECT_EQ(toJsonText(last.payload), toJsonText(Json{{"levelIndex", 2}, {"level", levels[2].toJson()}}));
    const LevelChangePayload read = LevelChangePayload::fromJson(last.payload);
    EXPECT_EQ(read.levelIndex, 2);
    EXPECT_EQ(read.level, levels[2]);
}

TEST_F(ClockControllerTest, AStallLongerThanTheNextEntryMovesOnlyOneEntry) {
    levels = {blind("a", 600), controllerEntry("rc", LevelType::RegistrationClose, 60), blind("b", 600)};
    controller.handleStart();
    // The step is 180 s late, three times the length of the 60 s entry, yet that entry is shown in
    // full instead of being skipped.
    stepAt(600'000 + 180'000);  // three minutes without a frame, e.g. a suspended laptop
    EXPECT_EQ(store.state().currentLevelIndex, 1);
    EXPECT_EQ(store.liveRemainingMs(clock.steadyMs()), 60'000);
    // The jump passed the first entry's warning times and its end in one step, so its warnings are
    // never sent. The new entry's own warning waits for the next step.
    EXPECT_EQ(Briefs(sentBriefs()), Briefs({"level-change 1"}));
}

TEST_F(ClockControllerTest, TheLastEntryStopsAtZeroSilentlyAndStartRunsItAgain) {
    levels = {blind("a", 90), blind("b", 90)};
    controller.handleStart();
    // Ten frames beyond the end, to show that further steps neither repeat events nor change the
    // stopped state.
    runFor(180'000 + 10 * kFrameMs);

    const TimerState& s = store.state();
    EXPECT_FALSE(s.isRunning);
    EXPECT_EQ(s.currentLevelIndex, 1);
    EXPECT_EQ(s.timeRemainingMs, 0);
    EXPECT_EQ(s.startedAt, std::nullopt);
    const ClockView view = controller.view();
    EXPECT_EQ(view.timeRemainingMs, 0);
    EXPECT_EQ(view.currentLevel->id, "b");
    const Briefs played = {"timer-warning 60", "timer-warning 30", "level-change 1", "timer-warning 60",
                           "timer-warning 30"};
    EXPECT_EQ(Briefs(sentBriefs()), played);

    const qint64 restartAt = clock.steadyMs();
    // With nothing remaining there is nothing to resume, so start loads the last entry's full
    // 90'000 ms again.
    controller.handleStart();
    EXPECT_TRUE(store.state().isRunning);
    EXPECT_EQ(store.state().currentLevelIndex, 1);
    EXPECT_EQ(store.state().startedAt, restartAt);
    EXPECT_EQ(store.liveRemainingMs(clock.steadyMs()), 90'000);
    runFor(kFrameMs);
    EXPECT_EQ(Briefs(sentBriefs()), played) << "Start sends no event";
}

TEST_F(ClockControllerTest, ShortEntriesWarnOnTheFirstStepAfterTheirLevelChange) {
    struct Case {
        double seconds;
        Briefs firstStep;
    };
    // One frame into a 60 s entry 59'984 ms are left, which is under 60'000, so it warns at once.
    // At 45 s only the first limit is passed; at 30 s, with 29'984 ms left, both are.
    const Case cases[] = {
        {90, {}},
        {60, {"timer-warning 60"}},
        {45, {"timer-warning 60"}},
        {30, {"timer-warning 60", "timer-warning 30"}},
        {10, {"timer-warning 60", "timer-warning 30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        levels = {blind("a", 600), controllerEntry("short", LevelType::RegistrationClose, c.seconds), blind("b", 600)};
        store.resetTimer(0);
        controller.handleStart();
        runFor(580'000);  // past both warnings of the first entry
        // Lands exactly on the end, so the short entry starts at this step with its full duration.
        stepAt(600'000);
        ASSERT_EQ(store.state().currentLevelIndex, 1);
        // Drops the first entry's warnings and the level change, leaving just what the following
        // step sends.
        sent.clear();

        runFor(kFrameMs);
        EXPECT_EQ(sentBriefs(), c.firstStep);
    }
}

TEST_F(ClockControllerTest, PauseAndResumeDoNotRearmTheWarnings) {
    controller.handleStart();
    // With 60'001 ms left nothing is sent, so the limit is met at exactly 60'000 and not earlier.
    stepAt(1'200'000 - 60'001);
    EXPECT_TRUE(sent.empty());
    stepAt(1'200'000 - 60'000);  // exactly 60 s left
    EXPECT_EQ(Briefs(sentBriefs()), Briefs({"timer-warning 60"}));
    stepAt(1'200'000 - 45'000);
    controller.handleStart();  // pause at 45 s
    clock.advance(600'000);
    controller.handleStart();  // resume
    stepAt(kFrameMs);
    // Offsets now count from the resume with 45'000 ms left, so this step leaves 30'001, one
    // millisecond above the second limit.
    stepAt(15'000 - 1);
    EXPECT_EQ(Briefs(sentBriefs()), Briefs({"timer-warning 60"}));
    stepAt(15'000);  // exactly 30 s left
    EXPECT_EQ(Briefs(sentBriefs()), Briefs({"timer-warning 60", "timer-warning 30"}));
    runFor(10'000);
    EXPECT_EQ(Briefs(sentBriefs()), Briefs({"timer-warning 60", "timer-warning 30"}));
}

TEST_F(ClockControllerTest, WarningsAreArmedAtCreationSoARestoredClockWarnsOnItsFirstStep) {
    // A restart inside the last minute: the clock comes back paused with 45 s left.
    TimerState kept;
    kept.currentLevelIndex = 1;
    kept.timeRemainingMs = 45'000;
    store.replaceState(kept);
    // A second controller on the same store stands for the restarted program. The fixture's own
    // controller is not stepped here.
    TournamentClockController fresh(
        store, clock, [this]() -> const Levels& { return levels; },
        [this](const QString& n, const Json& p) {
            sent.push_back({n, p});
        });
    fresh.handleStart();
    // Leaves 44'984 ms, under 60 s but above 30 s, so only the first warning is due.
    clock.advance(kFrameMs);
    fresh.step(clock.steadyMs());
    EXPECT_EQ(Briefs(sentBriefs()), Briefs({"timer-warning 60"}));
}

TEST_F(ClockControllerTest, AnIndexChangeFromAnywhereRearmsTheWarnings) {
    struct Case {
        const char* name;
        std::function<void()> move;
    };
    const Case cases[] = {
        {"next by hand", [this] { controller.handleNext(); }},
        {"previous by hand", [this] { controller.handlePrev(); }},
        {"a template load elsewhere", [this] { store.resetTimer(1'200'000); }},
        {"a restored state",
         [this] {
             TimerState s = store.state();
             s.currentLevelIndex = 3;
             s.timeRemainingMs = 900'000;
             store.replaceState(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.resetTimer(0);
        // Starts from index 1 so that each move really changes the index: next gives 2, previous
        // and the reset give 0, and the restored state gives 3.
        store.skipToLevel(1, 1'200'000);
        controller.handleStart();
        // Stops with 20'000 ms left, when both warnings have been used up.
        runFor(1'200'000 - 20'000);
        ASSERT_FALSE(controller.isSixtySecondWarningArmed());
        ASSERT_FALSE(controller.isThirtySecondWarningArmed());

        c.move();
        // Checked straight after the move, with no step between: the warnings must not depend on a
        // later frame to be armed again.
        EXPECT_TRUE(controller.isSixtySecondWarningArmed());
        EXPECT_TRUE(controller.isThirtySecondWarningArmed());
    }
}

TEST_F(ClockControllerTest, AnEventThatCannotBeSentIsDroppedAndTheClockRunsOn) {
    sink = [](const QString&, const Json&) { throw std::runtime_error("window gone"); };
    controller.handleStart();
    // One step with 10'000 ms left makes both warnings due, and the sink throws for each. Neither
    // exception may escape step or keep a warning armed.
    stepAt(1'200'000 - 10'000);
    EXPECT_FALSE(controller.isSixtySecondWarningArmed()) << "a failed warning is not retried";
    EXPECT_FALSE(controller.isThirtySecondWarningArmed());
    // The level change cannot be sent either, but the store must still move to the next entry.
    stepAt(1'200'000);
    EXPECT_EQ(store.state().currentLevelIndex, 1);
    EXPECT_TRUE(store.state().isRunning);
}

// Ten hours of play, one step per frame. Every entry starts where the one before ended, not on the frame
// that notices it, so the evening lasts exactly the sum of its entries whatever the frame grid.
TEST_F(ClockControllerTest, TenHoursFrameByFrameEndWithoutDrift) {
    // Mostly 20-minute levels, some a second off so the frame grid does not divide them, breaks, a
    // registration-close marker and one entry shorter than a minute.
    levels.clear();
    double seconds = 0;
    for (int i = 1; seconds < 34'000; ++i) {
        // The order of the conditions decides: 3 and 8 are special, then multiples of five are
        // breaks (599 s for 5, 600 s for 10). The rest are blinds of 1199 to 1201 s, such as 1200
        // s for i = 1.
        const Level l = i == 3       ? controllerEntry("rc", LevelType::RegistrationClose, 60)
                        : i == 8     ? blind("short", 45)
                        : i % 5 == 0 ? controllerEntry(QString("break %1").arg(i), LevelType::Break, i % 2 ? 599 : 600)
                                     : blind(QString::number(i), 1199 + i % 3);
        seconds += l.duration;
        levels.push_back(l);
    }
    // The loop stops between 34'000 and 35'201 s because no entry exceeds 1201 s, so this one gets
    // more than 799 s.
    levels.push_back(blind("last", 36'000 - seconds));  // fills the ten hours
    ASSERT_GT(levels.back().duration, 60);

    // Neither frame length divides all the entries: 1'201'000 / 16 is 75'062.5, so some ends fall
    // between two frames. Starting entries on the frame that notices the end would add up to a
    // visible drift.
    for (const qint64 frameMs : {qint64{16}, qint64{33}}) {
        SCOPED_TRACE(frameMs);
        store.resetTimer(0);
        sent.clear();
        controller.handleStart();
        qint64 expectedTotal = 0;
        Briefs expectedEvents;
        for (size_t i = 0; i < levels.size(); ++i) {
            const qint64 ms = levelDurationMs(levels[i]);
            expectedTotal += ms;
            if (i > 0) {
                expectedEvents.push_back("level-change " + std::to_string(i));
            }
            // Both warnings are expected for each entry, even the 45 s one, which is under the
            // first limit from its beginning.
            expectedEvents.push_back("timer-warning 60");
            expectedEvents.push_back("timer-warning 30");
        }

        // The loop ends by itself when the last entry runs out, because that step stops the clock.
        while (store.state().isRunning) {
            clock.advance(frameMs);
            controller.step(clock.steadyMs());
        }

        const TimerState& s = store.state();
        EXPECT_EQ(s.currentLevelIndex, static_cast<int>(levels.size()) - 1);
        EXPECT_EQ(s.timeRemainingMs, 0);
        ASSERT_EQ(expectedTotal, 36'000'000);
        // The stopping step may come after the true end, but the stored total must not include
        // that overshoot.
        EXPECT_EQ(s.totalElapsedBeforePause, expectedTotal) << "stopped where the last entry ended";
        // The integer division rounds down to a frame, and the - 1 leaves out a frame falling
        // exactly on the end. At 16 ms this gives 35'999'984, at 33 ms 35'999'997.
        EXPECT_EQ(s.totalElapsedMs, (expectedTotal - 1) / frameMs * frameMs)
            << "as of the last tick, the last frame before the end";
        EXPECT_EQ(sentBriefs(), expectedEvents);
        for (const SentCommand& e : sent) {
            if (e.name == kLevelChangeEvent) {
                // The short forms compare only indexes; this checks that the entry sent along is
                // the one at that index.
                const LevelChangePayload p = LevelChangePayload::fromJson(e.payload);
                EXPECT_EQ(p.level.id, levels[p.levelIndex].id);
            }
        }
    }
}

}  // namespace
