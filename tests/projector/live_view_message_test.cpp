// What the live view sends to every phone in the room: the projector's picture and nothing personal, and
// only when the picture changes beyond what the page counts by itself.
#include <gtest/gtest.h>

#include <set>

#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/projector/LiveViewMessage.h"
#include "ui/projector/SnapshotBuilding.h"

namespace {

// A fixed "now" that is handed to the snapshot builder, so no result depends on the real clock.
// Timers below start at this same moment, which makes kMessageNow + 1000 exactly one second of
// play.
constexpr qint64 kMessageNow = 1'700'000'000'000;

// Minutes become seconds here: 15 × 60 = 900, which the message later gives as 900,000 ms. The id
// is built from the big blind, so two levels in one structure need different big blinds.
Level messageBlind(double smallBlind, double bigBlind, double minutes = 15) {
    Level level;
    level.id = QStringLiteral("b%1").arg(bigBlind);
    level.type = LevelType::Blind;
    level.duration = minutes * 60;
    level.smallBlind = smallBlind;
    level.bigBlind = bigBlind;
    return level;
}

Level messagePause(double minutes) {
    Level level;
    // A fixed id, so a structure can hold just one of these breaks.
    level.id = QStringLiteral("break");
    level.type = LevelType::Break;
    level.duration = minutes * 60;
    return level;
}

// A roster full of what must never leave the building: names, comments with a phone number, what each paid.
Players personalRoster() {
    // The values are odd enough not to turn up in a message by chance, so finding one means that
    // it leaked. The amount paid also appears inside the comment, so one search covers both.
    Players players;
    const char* names[] = {"Олександр Коваль", "Marta Nowak", "Ігор Дзюба"};
    for (int i = 0; i < 3; ++i) {
        Player p;
        p.id = QStringLiteral("player-%1").arg(i);
        p.name = QString::fromUtf8(names[i]);
        p.dbPlayerId = QStringLiteral("db-secret-%1").arg(i);
        p.comment = QStringLiteral("тел. +380501234567, винен 98765");
        p.paidAmount = 98765;
        p.paymentMethod = PaymentMethod::Card;
        p.extras.push_back({QStringLiteral("drinks"), 4321});
        players.push_back(p);
    }
    // Leaves two of three players in and gives the snapshot a finished place as well, so an
    // eliminated player's details are searched for too.
    players[2].isEliminated = true;
    players[2].finishPosition = 3;
    return players;
}

TournamentState namedTournament() {
    TournamentState state;
    state.config.name = QStringLiteral("Пʼятничний турнір");
    // The break directly follows the first level. A timer on level 0 therefore has a next break to
    // count down to, and index 1 is the break itself.
    state.levels = {messageBlind(100, 200), messagePause(10), messageBlind(200, 400)};
    return state;
}

// The remaining time is meant as of kMessageNow. A snapshot built for a later moment takes off the
// time since then: 754,000 becomes 753,000 one second later.
TimerState runningOn(int index, qint64 remainingMs) {
    TimerState timer;
    timer.currentLevelIndex = index;
    timer.timeRemainingMs = remainingMs;
    timer.isRunning = true;
    timer.startedAt = kMessageNow;
    return timer;
}

// Only the top-level names, as a set, so the order does not matter while a missing or an extra
// name fails the comparison.
std::set<std::string> keysOf(const Json& object) {
    std::set<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        keys.insert(it.key());
    }
    return keys;
}

TEST(LiveViewMessageTest, CarriesThePictureAndNothingPersonal) {
    const Players roster = personalRoster();
    const ProjectorSnapshot snapshot = buildTournamentSnapshot(runningOn(0, 754'000), namedTournament(),
                                                               roster, QStringLiteral("red"), kMessageNow);
    // Searches the whole serialised text rather than chosen fields, so a leak is found wherever in
    // the message it sits.
    const QString text = QString::fromUtf8(liveViewMessageText(snapshot));

    for (const Player& player : roster) {
        EXPECT_FALSE(text.contains(player.name)) << player.name.toStdString();
        EXPECT_FALSE(text.contains(player.id));
        EXPECT_FALSE(text.contains(*player.dbPlayerId));
    }
    // Amounts are looked for both plain and with a no-break space between digit groups, since the
    // message carries texts already formatted for display.
    for (const char* personal : {"380501234567", "98765", "98\u00a0765", "4321", "4\u00a0321", "винен"}) {
        EXPECT_FALSE(text.contains(QString::fromUtf8(personal))) << personal;
    }

    const Json message = liveViewMessage(snapshot);
    EXPECT_EQ(message["mode"], "tournament");
    EXPECT_EQ(message["running"], true);
    // The accent arrives as a colour value: the name "red" given to the builder has become a hex
    // code.
    EXPECT_EQ(message["palette"]["accent"], "#ef4444");
    EXPECT_EQ(message["times"]["remainingMs"], 754'000);
    EXPECT_EQ(message["times"]["entryDurationMs"], 900'000);
    // The picture of the other mode is sent as null rather than left out, so both names are
    // present in either mode.
    EXPECT_TRUE(message["cash"].is_null());
    const Json& view = message["tournament"];
    EXPECT_EQ(view["title"], "Пʼятничний турнір");
    EXPECT_EQ(view["centreValue"], "100 / 200");
    EXPECT_EQ(view["rightTiles"][0]["countdown"], "nextBreak");
}

// The message carries the picture and the times, nothing else (the snapshot's own members are pinned, with a
// word for whoever adds one, in snapshot_building_test).
TEST(LiveViewMessageTest, CarriesOnlyThePictureAndTheTimes) {
    // An empty snapshot is enough, because the top-level names do not depend on what it holds.
    EXPECT_EQ(
        keysOf(liveViewMessage(ProjectorSnapshot{})),
        (std::set<std::string>{"mode", "language", "running", "palette", "times", "tournament", "cash"}));
}

TEST(LiveViewMessageTest, CashGamesSendTheCashPicture) {
    ProjectorSnapshot snapshot;
    snapshot.gameMode = QStringLiteral("cash");
    snapshot.cashSmallBlind = 5;
    snapshot.cashBigBlind = 10;
    snapshot.sessionElapsedMs = 3'723'000;
    snapshot.playersIn = 7;
    const Json message = liveViewMessage(snapshot);
    EXPECT_EQ(message["mode"], "cash");
    EXPECT_TRUE(message["tournament"].is_null());
    EXPECT_EQ(message["cash"]["blinds"], "5 / 10");
    EXPECT_EQ(message["cash"]["players"]["value"], "7");
    EXPECT_TRUE(message["cash"]["breakTile"].is_null());
    EXPECT_EQ(message["times"]["sessionElapsedMs"], 3'723'000);

    // The session time counts up on the page: a second later it needs no message, a reset does.
    snapshot.isRunning = true;
    // Copied after the snapshot was set running, since session time is expected to grow only then.
    // Growth of 1,000 ms over 1,000 ms is what the page counted itself; a drop to 0 is not.
    ProjectorSnapshot later = snapshot;
    later.sessionElapsedMs += 1000;
    EXPECT_FALSE(liveViewPictureChanged(snapshot, later, 1000));
    ProjectorSnapshot reset = snapshot;
    reset.sessionElapsedMs = 0;
    EXPECT_TRUE(liveViewPictureChanged(snapshot, reset, 1000));
}

// Works on its own copy and returns it, so a table row can vary the language without touching the
// snapshot it came from.
ProjectorSnapshot inEnglish(ProjectorSnapshot snapshot) {
    snapshot.language = RoomLanguage::English;
    return snapshot;
}

TEST(LiveViewMessageTest, OnlyChangesThePageCannotCountThemselvesCallForAMessage) {
    const TournamentState tournament = namedTournament();
    const Players roster = personalRoster();
    // Holds tournament, roster and accent fixed, so that snapshots made here differ only by timer
    // and time. The rows that vary the roster or the accent call the builder themselves.
    const auto at = [&](const TimerState& timer, qint64 now) {
        return buildTournamentSnapshot(timer, tournament, roster, QStringLiteral("green"), now);
    };
    const TimerState running = runningOn(0, 754'000);
    const ProjectorSnapshot sent = at(running, kMessageNow);

    // Stopped at 753,000, exactly what the running timer has left after one second. The remaining
    // time therefore agrees, and only the pause can call for a message.
    TimerState paused = running;
    paused.isRunning = false;
    paused.startedAt.reset();
    paused.timeRemainingMs = 753'000;
    TimerState adjusted = running;
    // One second later this leaves 813,000 where the page, counting from 754,000, is at 753,000.
    adjusted.timeRemainingMs += 60'000;
    TimerState nextLevel = runningOn(1, 600'000);
    Players oneMoreOut = roster;
    oneMoreOut[1].isEliminated = true;

    const struct {
        ProjectorSnapshot now;
        qint64 elapsedMs;
        bool changed;
        const char* why;
    } cases[] = {
        {at(running, kMessageNow + 1000), 1000, false, "a second of countdown"},
        {at(running, kMessageNow + 250), 250, false, "a quarter second"},
        {at(paused, kMessageNow + 1000), 1000, true, "paused"},
        {at(adjusted, kMessageNow + 1000), 1000, true, "a minute added by hand"},
        {at(nextLevel, kMessageNow + 1000), 1000, true, "the next level"},
        {buildTournamentSnapshot(running, tournament, oneMoreOut, QStringLiteral("green"), kMessageNow + 500),
         500, true, "a player out"},
        {buildTournamentSnapshot(running, tournament, roster, QStringLiteral("blue"), kMessageNow + 500), 500,
         true, "another accent"},
        {inEnglish(at(running, kMessageNow + 500)), 500, true, "the room's language"},
    };
    // Each row is compared with the same first message and not with the row before it. The elapsed
    // time passed along matches the moment its snapshot was built for.
    for (const auto& each : cases) {
        EXPECT_EQ(liveViewPictureChanged(sent, each.now, each.elapsedMs), each.changed) << each.why;
    }

    // Standing still, nothing moves.
    const ProjectorSnapshot still = at(paused, kMessageNow);
    // The time passed must not be taken off a stopped clock: after 5 seconds the page still shows
    // 753,000, and so does the new snapshot.
    EXPECT_FALSE(liveViewPictureChanged(still, at(paused, kMessageNow + 5000), 5000));
}

}  // namespace
