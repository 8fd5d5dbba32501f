// The live view service between the settings and the server: when it serves, with which key and port, and
// what it sends when.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "tests/support/FakeClock.h"
#include "tests/support/FakeLiveViewServer.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/projector/LiveViewMessage.h"
#include "ui/projector/LiveViewService.h"
#include "ui/projector/SnapshotBuilding.h"

namespace {

using Status = LiveViewService::Status;

class LiveViewServiceTest : public ::testing::Test {
protected:
    LiveViewServiceTest()
        : tournament(clock),
          timer(clock),
          players(clock),
          network(std::make_shared<FakeLiveViewNetwork>()),
          service(settings, tournament, timer, players, clock, fakeLiveViewServers(network)) {}

    // Lets the check timer run `ms` of the fake clock in steps of its own interval.
    void runFor(qint64 ms) {
        for (qint64 passed = 0; passed < ms; passed += LiveViewService::kCheckIntervalMs) {
            clock.advance(LiveViewService::kCheckIntervalMs);
            service.checkPicture();
        }
    }

    FakeClock clock;
    SettingsStore settings;
    TournamentStore tournament;
    TimerStore timer;
    PlayersStore players;
    std::shared_ptr<FakeLiveViewNetwork> network;
    LiveViewService service;
};

TEST_F(LiveViewServiceTest, StaysOffAndUnloadedUntilSwitchedOnThenServesWithAFreshKey) {
    service.start();
    EXPECT_EQ(service.state().status, Status::Off);
    EXPECT_EQ(network->serversMade, 0);

    service.switchOn();
    EXPECT_TRUE(settings.state().liveViewEnabled);
    const QString key = settings.state().liveViewKey;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(key).hasMatch())
        << key.toStdString();
    EXPECT_EQ(service.state().status, Status::Listening);
    EXPECT_EQ(network->listens, QList<quint16>{8470});
    EXPECT_EQ(network->keys.back(), key);
    EXPECT_EQ(service.links(), (QStringList{QStringLiteral("http://192.168.1.20:8470/live/") + key,
                                            QStringLiteral("http://10.0.0.5:8470/live/") + key}));

    service.switchOff();
    EXPECT_EQ(service.state().status, Status::Off);
    EXPECT_EQ(network->closes, 1);
    EXPECT_TRUE(service.links().isEmpty());
    // The key stays: the printed QR code on the wall works again when the live view comes back.
    service.switchOn();
    EXPECT_EQ(settings.state().liveViewKey, key);
    EXPECT_EQ(network->serversMade, 1);
}

TEST_F(LiveViewServiceTest, ANewKeyReachesTheServerAndEveryKeyDiffers) {
    service.switchOn();
    QStringList keys{settings.state().liveViewKey};
    for (int i = 0; i < 5; ++i) {
        service.makeNewKey();
        EXPECT_FALSE(keys.contains(settings.state().liveViewKey));
        keys << settings.state().liveViewKey;
        EXPECT_EQ(network->keys.back(), settings.state().liveViewKey);
        EXPECT_TRUE(service.links().front().endsWith(settings.state().liveViewKey));
    }
}

TEST_F(LiveViewServiceTest, ATakenPortIsReportedWithTheNextFreeOneWhichTheOperatorCanTake) {
    network->takenPorts = {8470, 8471};
    service.switchOn();
    EXPECT_EQ(service.state().status, Status::PortTaken);
    EXPECT_EQ(service.state().port, 8470);
    EXPECT_EQ(service.state().freePort, std::optional<quint16>(8472));
    EXPECT_TRUE(service.links().isEmpty());

    service.usePort(8472);
    EXPECT_EQ(settings.state().liveViewPort, 8472);
    EXPECT_EQ(service.state().status, Status::Listening);
    EXPECT_EQ(service.state().port, 8472);

    // The other program has gone: the same port is tried again when asked for.
    network->takenPorts.clear();
    service.usePort(8470);
    EXPECT_EQ(service.state().status, Status::Listening);
}

TEST_F(LiveViewServiceTest, AMissingModuleOrAFailedListenIsShownNotHidden) {
    LiveViewService without(settings, tournament, timer, players, clock, [] { return nullptr; });
    without.switchOn();
    EXPECT_EQ(without.state().status, Status::Unavailable);
    without.switchOff();

    network->failure = QStringLiteral("Permission denied");
    service.switchOn();
    EXPECT_EQ(service.state().status, Status::Failed);
    EXPECT_EQ(service.state().error, QStringLiteral("Permission denied"));
}

TEST_F(LiveViewServiceTest, ARestoredLiveViewServesOnlyOnceStarted) {
    SettingsState restored = settings.state();
    restored.liveViewEnabled = true;
    restored.liveViewKey = QStringLiteral("not a key");
    settings.replaceState(restored);
    EXPECT_EQ(network->serversMade, 0);

    service.start();
    EXPECT_EQ(service.state().status, Status::Listening);
    // A kept key that is not 32 hex digits is replaced rather than served.
    EXPECT_NE(settings.state().liveViewKey, QStringLiteral("not a key"));
    EXPECT_EQ(network->keys.back(), settings.state().liveViewKey);
}

TEST_F(LiveViewServiceTest, AViewerWhoJoinsLateFirstGetsThePictureOfThatMoment) {
    service.switchOn();
    timer.resumeTimer();
    // Nobody watches: a minute of the running clock goes by without a message.
    runFor(60'000);
    ASSERT_EQ(network->broadcasts.size(), 1);

    const QByteArray first = network->firstMessageOfANewViewer();
    const Json picture = Json::parse(first.toStdString());
    EXPECT_TRUE(picture["running"].get<bool>());
    const ProjectorSnapshot now = buildProjectorSnapshot(settings.state(), tournament.state(), timer.state(),
                                                         players.state().players, clock.steadyMs());
    EXPECT_EQ(first, liveViewMessageText(now));
    EXPECT_NE(first, network->broadcasts.back());
}

TEST_F(LiveViewServiceTest, SendsWhenThePictureChangesAndOnceASecondOtherwise) {
    service.switchOn();
    network->broadcasts.clear();
    network->setViewers(1);
    EXPECT_EQ(service.state().viewers, 1);

    // Paused, nothing changes: one message a second keeps the page sure of its connection.
    runFor(3000);
    EXPECT_EQ(network->broadcasts.size(), 3);

    // A change goes out at the next check, not at the next second.
    network->broadcasts.clear();
    clock.advance(100);
    timer.resumeTimer();
    runFor(LiveViewService::kCheckIntervalMs);
    ASSERT_EQ(network->broadcasts.size(), 1);
    EXPECT_TRUE(network->broadcasts.front().contains(R"("running":true)"));

    // No viewers, nothing sent.
    network->setViewers(0);
    network->broadcasts.clear();
    runFor(3000);
    EXPECT_TRUE(network->broadcasts.isEmpty());
}

}  // namespace

namespace {

// The page and the invalid-link page are in the room's language, and follow it while serving; a phone
// already watching learns it from the next message.
TEST_F(LiveViewServiceTest, BothPagesAreInTheRoomsLanguageAndFollowIt) {
    service.switchOn();
    EXPECT_TRUE(network->page.contains("<html lang=\"uk\">"));
    EXPECT_TRUE(network->page.contains("<script>"));
    EXPECT_TRUE(QString::fromUtf8(network->invalidLinkPage).contains(QStringLiteral("відскануйте QR-код")));

    network->setViewers(1);
    const qsizetype sentBefore = network->broadcasts.size();
    settings.setRoomLanguage(RoomLanguage::English);
    EXPECT_TRUE(network->page.contains("<html lang=\"en\">"));
    const QString invalid = QString::fromUtf8(network->invalidLinkPage);
    EXPECT_TRUE(invalid.contains(QStringLiteral("<html lang=\"en\">")));
    EXPECT_TRUE(
        invalid.contains(QStringLiteral("This link is no longer valid — scan the QR code at the floor")));
    runFor(LiveViewService::kCheckIntervalMs);
    ASSERT_GT(network->broadcasts.size(), sentBefore);
    EXPECT_EQ(parseJson(QString::fromUtf8(network->broadcasts.back())).value()["language"], "en");

    // Chosen while the live view is off, the language is there when it comes back.
    service.switchOff();
    settings.setRoomLanguage(RoomLanguage::Russian);
    service.switchOn();
    EXPECT_TRUE(network->page.contains("<html lang=\"ru\">"));
    EXPECT_TRUE(QString::fromUtf8(network->invalidLinkPage).contains(QStringLiteral("отсканируйте QR-код")));
}

}  // namespace
