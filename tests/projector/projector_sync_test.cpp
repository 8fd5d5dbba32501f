#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "src/host/EventBus.h"
#include "tests/support/FakeClock.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/projector/ProjectorSnapshot.h"
#include "ui/projector/ProjectorSync.h"

namespace {

// What reached the projector's side of the event channel, with when it arrived.
struct Received {
    QString name;
    Json payload;
    qint64 atMs;
};

class ProjectorSyncTest : public ::testing::Test {
protected:
    ProjectorSyncTest() {
        elapsed.start();
        for (const char* name : {"timer-sync", "projector-bg"}) {
            subscriptions.push_back(
                events.listen(QString::fromLatin1(name), [this, name](const Json& payload) {
                    received.push_back({QString::fromLatin1(name), payload, elapsed.elapsed()});
                }));
        }
    }

    std::vector<Received> of(const char* name) const {
        std::vector<Received> found;
        for (const Received& r : received) {
            if (r.name == QLatin1String(name)) {
                found.push_back(r);
            }
        }
        return found;
    }

    // Runs the event loop for `ms` of real time (the sync's timers are real timers).
    static void run(int ms) { QTest::qWait(ms); }

    FakeClock clock;
    EventBus events;
    SettingsStore settings;
    TournamentStore tournament{clock};
    TimerStore timer{clock};
    PlayersStore players{clock};
    ProjectorSync sync{settings, tournament, timer, players, clock, events};
    std::vector<EventBus::Subscription> subscriptions;
    std::vector<Received> received;
    QElapsedTimer elapsed;
};

TEST_F(ProjectorSyncTest, SendsNothingWhileTheProjectorIsClosed) {
    tournament.updateConfig(TournamentConfigPatch{.name = QStringLiteral("Friday")});
    run(350);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(sync.isActive());
}

TEST_F(ProjectorSyncTest, SendsASnapshotAtOnceThenEveryTenthOfASecondUntilClosed) {
    players.addPlayer(QStringLiteral("Ann"));
    const qint64 openedAt = elapsed.elapsed();
    settings.setProjectorOpen(true);
    QCoreApplication::processEvents();  // delivery is queued, never inside send()
    ASSERT_EQ(of("timer-sync").size(), 1u) << "the first snapshot goes at once";
    EXPECT_LT(of("timer-sync").front().atMs - openedAt, 50);

    // Each step reads the stores as they are then.
    players.addPlayer(QStringLiteral("Bob"));
    run(1050);
    const auto snapshots = of("timer-sync");
    // About ten a second; a busy machine may deliver a few late, never more than the timer allows.
    EXPECT_GE(snapshots.size(), 7u);
    EXPECT_LE(snapshots.size(), 13u);
    EXPECT_EQ(ProjectorSnapshot::fromJson(snapshots.front().payload).totalEntries, 1);
    EXPECT_EQ(ProjectorSnapshot::fromJson(snapshots.back().payload).totalEntries, 2);

    settings.setProjectorOpen(false);
    const std::size_t atClose = of("timer-sync").size();
    run(350);
    EXPECT_EQ(of("timer-sync").size(), atClose);
}

TEST_F(ProjectorSyncTest, FollowsTheGameModeOnEveryStep) {
    settings.setProjectorOpen(true);
    run(150);
    EXPECT_FALSE(ProjectorSnapshot::fromJson(of("timer-sync").back().payload).isCash());
    settings.setGameMode(GameMode::Cash);
    run(150);
    EXPECT_TRUE(ProjectorSnapshot::fromJson(of("timer-sync").back().payload).isCash());
}

TEST_F(ProjectorSyncTest, BackgroundGoesAtOnceAndAgainHalfASecondLaterEvenWhenEmpty) {
    settings.setProjectorOpen(true);
    run(700);
    const auto sent = of("projector-bg");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].payload, Json({{"background", ""}}));
    EXPECT_EQ(sent[1].payload, sent[0].payload);
    EXPECT_GE(sent[1].atMs - sent[0].atMs, 450);
}

TEST_F(ProjectorSyncTest, TwoChangesWithinHalfASecondSendTheFirstOnceAndTheSecondTwice) {
    settings.setProjectorOpen(true);
    run(700);
    received.clear();
    settings.setProjectorBackground(QStringLiteral("data:image/png;base64,AAAA"));
    run(100);
    // The tournament's own picture wins over the settings' fallback.
    tournament.updateConfig(
        TournamentConfigPatch{.backgroundImage = QStringLiteral("data:image/png;base64,BBBB")});
    run(800);
    std::vector<std::string> backgrounds;
    for (const Received& r : of("projector-bg")) {
        backgrounds.push_back(r.payload.at("background").get<std::string>());
    }
    EXPECT_EQ(backgrounds,
              (std::vector<std::string>{"data:image/png;base64,AAAA", "data:image/png;base64,BBBB",
                                        "data:image/png;base64,BBBB"}));
}

TEST_F(ProjectorSyncTest, ClosingDropsThePendingBackgroundResend) {
    settings.setProjectorOpen(true);
    run(100);
    settings.setProjectorOpen(false);
    run(600);
    EXPECT_EQ(of("projector-bg").size(), 1u);
}

}  // namespace
