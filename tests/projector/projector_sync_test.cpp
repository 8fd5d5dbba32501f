/*
 * Watches what the sync sends to the projector's side while a test opens or closes the projector
 * and edits the stores. The fixture's handlers stamp each arriving snapshot and background with
 * the real time since construction, and the tests then let the event loop run and check counts,
 * order and spacing. The fake clock passed to the sync is never advanced here; the sending follows
 * real time, so the waits are real and the bounds carry slack.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "tests/support/FakeClock.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/projector/ProjectorSnapshot.h"
#include "ui/projector/ProjectorSync.h"

namespace {

// What reached the projector's side, with when it arrived.
template <typename Value>
struct Received {
    Value value;
    // Real milliseconds since the fixture was constructed, not the fake clock's time.
    qint64 atMs;
};

class ProjectorSyncTest : public ::testing::Test {
protected:
    ProjectorSyncTest() {
        // Must be started before a handler can run, since an unstarted QElapsedTimer gives no
        // meaningful reading.
        elapsed.start();
        // Sender and receiver share a thread, so the handler runs inside the emission and a
        // snapshot sent at once is already recorded when the triggering call returns.
        QObject::connect(&sync, &ProjectorSync::snapshotSent, &sync,
                         [this](const ProjectorSnapshot& snapshot) {
                             snapshots.push_back({snapshot, elapsed.elapsed()});
                         });
        QObject::connect(&sync, &ProjectorSync::backgroundSent, &sync, [this](const QString& dataUrl) {
            backgrounds.push_back({dataUrl, elapsed.elapsed()});
        });
    }

    // Runs the event loop for `ms` of real time (the sync's timers are real timers).
    static void run(int ms) { QTest::qWait(ms); }

    FakeClock clock;
    SettingsStore settings;
    TournamentStore tournament{clock};
    TimerStore timer{clock};
    PlayersStore players{clock};
    // Declared after the stores and the clock it is built from, so it is constructed after them
    // and destroyed before them.
    ProjectorSync sync{settings, tournament, timer, players, clock};
    std::vector<Received<ProjectorSnapshot>> snapshots;
    std::vector<Received<QString>> backgrounds;
    QElapsedTimer elapsed;
};

TEST_F(ProjectorSyncTest, SendsNothingWhileTheProjectorIsClosed) {
    tournament.updateConfig(TournamentConfigPatch{.name = QStringLiteral("Friday")});
    run(350);
    EXPECT_TRUE(snapshots.empty());
    EXPECT_TRUE(backgrounds.empty());
    EXPECT_FALSE(sync.isActive());
}

TEST_F(ProjectorSyncTest, SendsASnapshotAtOnceThenEveryTenthOfASecondUntilClosed) {
    players.addPlayer(QStringLiteral("Ann"));
    const qint64 openedAt = elapsed.elapsed();
    settings.setProjectorOpen(true);
    ASSERT_EQ(snapshots.size(), 1u) << "the first snapshot goes at once";
    // Half a step of the tenth-of-a-second timer: a first snapshot that waited for the timer would
    // arrive too late to pass.
    EXPECT_LT(snapshots.front().atMs - openedAt, 50);

    // Each step reads the stores as they are then.
    players.addPlayer(QStringLiteral("Bob"));
    run(1050);
    // About ten a second; a busy machine may deliver a few late, never more than the timer allows.
    EXPECT_GE(snapshots.size(), 7u);
    // The opening snapshot plus about ten steps in 1050 ms makes 11; the bounds allow for late or
    // bunched ticks.
    EXPECT_LE(snapshots.size(), 13u);
    EXPECT_EQ(snapshots.front().value.totalEntries, 1);
    EXPECT_EQ(snapshots.back().value.totalEntries, 2);

    settings.setProjectorOpen(false);
    const std::size_t atClose = snapshots.size();
    run(350);
    EXPECT_EQ(snapshots.size(), atClose);
}

TEST_F(ProjectorSyncTest, FollowsTheGameModeOnEveryStep) {
    settings.setProjectorOpen(true);
    run(150);
    EXPECT_FALSE(snapshots.back().value.isCash());
    settings.setGameMode(GameMode::Cash);
    run(150);
    EXPECT_TRUE(snapshots.back().value.isCash());
}

TEST_F(ProjectorSyncTest, BackgroundGoesAtOnceAndAgainHalfASecondLaterEvenWhenEmpty) {
    settings.setProjectorOpen(true);
    run(700);
    // Exactly two after 700 ms: the background is repeated once, not on every step like the
    // snapshots.
    ASSERT_EQ(backgrounds.size(), 2u);
    EXPECT_TRUE(backgrounds[0].value.isEmpty());
    EXPECT_EQ(backgrounds[1].value, backgrounds[0].value);
    EXPECT_GE(backgrounds[1].atMs - backgrounds[0].atMs, 450);
}

TEST_F(ProjectorSyncTest, TwoChangesWithinHalfASecondSendTheFirstOnceAndTheSecondTwice) {
    settings.setProjectorOpen(true);
    run(700);
    // By now the opening pair has gone out, so what follows comes from the two changes alone.
    backgrounds.clear();
    settings.setProjectorBackground(QStringLiteral("data:image/png;base64,AAAA"));
    run(100);
    // The tournament's own picture wins over the settings' fallback.
    tournament.updateConfig(
        TournamentConfigPatch{.backgroundImage = QStringLiteral("data:image/png;base64,BBBB")});
    // AAAA's repeat was due 500 ms after it was set, but BBBB at 100 ms takes its place; BBBB's
    // own repeat falls near 600 ms, well inside this wait.
    run(800);
    std::vector<std::string> sent;
    for (const Received<QString>& r : backgrounds) {
        sent.push_back(r.value.toStdString());
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"data:image/png;base64,AAAA", "data:image/png;base64,BBBB",
                                              "data:image/png;base64,BBBB"}));
}

TEST_F(ProjectorSyncTest, ClosingDropsThePendingBackgroundResend) {
    settings.setProjectorOpen(true);
    run(100);
    settings.setProjectorOpen(false);
    // The repeat would have come about 500 ms after opening; this wait runs to about 700 ms, so a
    // timer left running would show as a second background.
    run(600);
    EXPECT_EQ(backgrounds.size(), 1u);
}

}  // namespace
