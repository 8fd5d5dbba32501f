/*
 * Checks the calculations behind a finish, which work on plain values without stores or files:
 * offering and choosing places, turning the finished roster into a session with its money and
 * summary, deriving each player's game record and each staff record from it, and listing what is
 * still amiss before the operator confirms. The results feed one another, since places decide
 * prizes, prizes decide balances, and records are read from the built session. Most expected
 * figures are worked out by hand from small games, so changing a fixture value means recalculating
 * the numbers that depend on it.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "ui/clock/ClockView.h"
#include "ui/club/SessionFigures.h"
#include "ui/finish/FinishChecklist.h"
#include "ui/finish/FinishPlaces.h"
#include "ui/finish/SessionBuilding.h"
#include "ui/game/DefaultStructure.h"
#include "ui/projector/ProjectorContent.h"

namespace {

// In milliseconds, like the other times here.
constexpr qint64 kHour = 3'600'000;
// 2025-03-07 21:30 local time: the date is written zero-padded.
const qint64 kNow = QDateTime(QDate(2025, 3, 7), QTime(21, 30)).toMSecsSinceEpoch();

// Makes a bare entry whose name is its id in capitals, which is why the warnings further down
// expect pairs such as b and B.
Player entry(const char* id, bool eliminated = false, std::optional<int> place = std::nullopt) {
    Player player;
    player.id = QString::fromLatin1(id);
    player.name = QString::fromLatin1(id).toUpper();
    player.isEliminated = eliminated;
    player.finishPosition = place;
    return player;
}

TEST(RatingPoints, DependOnThePlaceAlone) {
    // Places 5 to 9 share 2 points and everything from 10 on gets 1, so both ends of the band are
    // listed. A missing, zero or negative place also gets 1 and is not an error.
    const std::vector<std::pair<std::optional<int>, int>> table = {
        {1, 10}, {2, 8}, {3, 6}, {4, 3}, {5, 2}, {9, 2}, {10, 1}, {25, 1}, {std::nullopt, 1}, {0, 1}, {-3, 1}};
    for (const auto& [place, points] : table) {
        // A missing place is shown as 0 in the failure message.
        EXPECT_EQ(pointsForPlace(place), points) << (place ? *place : 0);
    }
}

TEST(FinishPlaces, OfferOnlyPlacesNobodyEliminatedHolds) {
    // b was knocked out third, then c was restored to play: place 3 of the three still in is taken.
    const Players players = {entry("a"), entry("b", true, 3), entry("c"), entry("d"), entry("e", true, 5)};
    // Three are in play, so places 1 to 3 are candidates. Entry b holds 3, which leaves 1 and 2,
    // and the 5 held by e lies outside the range.
    EXPECT_EQ(offeredPlaces(players), (std::vector<int>{1, 2}));
    EXPECT_TRUE(initialAssignment(players).empty());

    // Pressing returns a new assignment and leaves the one passed in as it was, so the result has
    // to be kept.
    PlaceAssignment chosen = pressPlace({}, "a", 1);
    chosen = pressPlace(chosen, "c", 2);
    EXPECT_FALSE(isAssignmentComplete(chosen, players)) << "three in play, two places to give";

    // With a single entry left in play and first place free there is nothing to choose, so it is
    // filled in beforehand.
    EXPECT_EQ(initialAssignment({entry("a", true, 2), entry("b")}), (PlaceAssignment{{"b", 1}}));
    // With nobody in play an empty assignment is already complete.
    EXPECT_TRUE(isAssignmentComplete({}, {entry("a", true, 1), entry("b", true, 2)}));
}

TEST(FinishPlaces, PressingAPlaceChoosesClearsOrIsRefused) {
    const Players players = {entry("a"), entry("b")};
    PlaceAssignment chosen = pressPlace({}, "a", 1);
    EXPECT_EQ(placeChoice(chosen, "a", 1), PlaceChoice::ChosenHere);
    EXPECT_EQ(placeChoice(chosen, "b", 1), PlaceChoice::ChosenElsewhere);
    EXPECT_EQ(pressPlace(chosen, "b", 1), chosen) << "another entry's place is not taken over";
    EXPECT_FALSE(isAssignmentComplete(chosen, players));

    chosen = pressPlace(chosen, "b", 2);
    EXPECT_TRUE(isAssignmentComplete(chosen, players));
    // The same press as the first one; a press on a place the entry already holds works as a
    // switch.
    chosen = pressPlace(chosen, "a", 1);
    EXPECT_EQ(placeChoice(chosen, "a", 1), PlaceChoice::Free) << "pressing one's own place clears it";
    EXPECT_FALSE(isAssignmentComplete(chosen, players));

    EXPECT_FALSE(isAssignmentComplete({{"a", 0}, {"b", 1}}, players)) << "places start at 1";
    // Two places for two entries would fit by number, but x is not in the roster and b has no
    // place.
    EXPECT_FALSE(isAssignmentComplete({{"a", 1}, {"x", 2}}, players)) << "an entry not in play";
}

// A bounty game: buy-in 100, rebuy 100, add-on 50, bounty 20, club 10 %, guarantee 1000.
class BuildSessionTest : public ::testing::Test {
protected:
    BuildSessionTest() {
        game.config.name = QStringLiteral("Пятница");
        game.config.buyIn = 100;
        game.config.rebuyAmount = 100;
        game.config.addonAmount = 50;
        game.config.bountyEnabled = true;
        game.config.bountyAmount = 20;
        // Taken from the whole pool before the bounties are set aside: 10 % of 750 is 75.
        game.config.clubPercent = 10;
        game.config.guarantee = 1000;
        game.config.backgroundImage = QStringLiteral("data:image/png;base64,AAAA");
        // Three levels, so index 2 below is the last valid one.
        game.levels.resize(3);
        game.currentLevelIndex = 2;
        game.totalElapsedMs = 5'400'000;
        game.tournamentStartedAt = kNow - 2 * kHour;
        // Only two places are paid; third and fourth win nothing but bounties.
        game.payouts = {{1, 500, Json::object()}, {2, 200, Json::object()}};

        Player winner = entry("w", true, 1);
        // Two knock-outs at 20 each give 40, which is kept apart from the prize.
        winner.bountyWins = 2;
        // One rebuy makes 100 + 100 = 200 owed, and the next line pays it in full.
        winner.rebuys = 1;
        winner.paidAmount = 200;
        Player second = entry("s", true, 2);  // paid nothing, but won more than owed
        Player third = entry("t", true, 3);   // lost, paid everything
        third.addons = 1;
        third.paidAmount = 150;
        Player fourth = entry("f", true, 4);  // lost, paid part
        // Two rebuys make 300 owed against 100 paid, so this is the one loser who still has a
        // debt.
        fourth.rebuys = 2;
        fourth.bountyWins = 1;
        fourth.paidAmount = 100;
        // The session keeps this order, and the tests use it as the index.
        game.roster = {winner, second, third, fourth};
    }

    FinishedGame game;
};

TEST_F(BuildSessionTest, PlayersCarryTheirMoneyAndTheSummaryTheFinishedPool) {
    const Session session = buildSession(game, kNow, QStringLiteral("s1"));
    EXPECT_EQ(session.id, "s1");
    EXPECT_EQ(session.date, "2025-03-07");
    EXPECT_EQ(session.finishedAt, kNow);
    EXPECT_EQ(session.startedAt, kNow - 2 * kHour);
    EXPECT_EQ(session.finalLevelIndex, 2);
    EXPECT_TRUE(session.config.backgroundImage.isEmpty()) << "the picture is not kept with every game";
    EXPECT_EQ(session.config.name, "Пятница");
    EXPECT_TRUE(session.notes.isEmpty());

    struct Expected {
        double owed, won, bounty, net;
        bool paid;
    };
    // The net is prize plus bounties minus what was owed: 500 + 40 - 200 = 340 for the winner and
    // 0 + 20 - 300 = -280 for the fourth. Paid compares the money handed in with the amount owed,
    // so the second is unpaid despite a profit of 100.
    const std::vector<Expected> expected = {
        {200, 500, 40, 340, true}, {100, 200, 0, 100, false}, {150, 0, 0, -150, true}, {300, 0, 20, -280, false}};
    ASSERT_EQ(session.players.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const SessionPlayer& player = session.players[i];
        EXPECT_EQ(player.player.id, game.roster[i].id) << "roster order";
        EXPECT_EQ(player.totalOwed, expected[i].owed) << i;
        EXPECT_EQ(player.totalWon, expected[i].won) << i;
        EXPECT_EQ(player.bountyEarnings, expected[i].bounty) << i;
        EXPECT_EQ(player.netBalance, expected[i].net) << i;
        EXPECT_EQ(player.isPaid, expected[i].paid) << i;
        EXPECT_FALSE(player.paidAt.has_value());
    }

    const SessionSummary& summary = session.summary;
    EXPECT_EQ(summary.totalPlayers, 4);
    // One rebuy by the winner and two by the fourth.
    EXPECT_EQ(summary.totalRebuys, 3);
    EXPECT_EQ(summary.totalAddons, 1);
    EXPECT_EQ(summary.grossPool, 750);  // 4 × 100 + 3 × 100 + 50
    EXPECT_EQ(summary.clubFee, 75);
    // 750 less the club's 75.
    EXPECT_EQ(summary.netPool, 675);
    // One bounty of 20 for each of the four entries, however many knock-outs were credited.
    EXPECT_EQ(summary.bountyPool, 80);
    // The net pool without the bounties: 675 - 80 = 595.
    EXPECT_EQ(summary.mainPool, 595);
    // What the club adds to reach the guarantee, measured from the net pool: 1000 - 675 = 325.
    EXPECT_EQ(summary.overlay, 325);
    // The second also paid nothing, but with a positive balance there is nothing to collect, so
    // only the fourth's 280 is left.
    EXPECT_EQ(summary.totalUnpaid, 280) << "only the unpaid losing balance counts";
}

TEST_F(BuildSessionTest, GameRecordsLeaveBountiesOutOfThePrize) {
    const Session session = buildSession(game, kNow, QStringLiteral("s1"));
    const GameRecord winner = gameRecordOf(session.players[0], session);
    EXPECT_EQ(winner.tournamentName, "Пятница");
    EXPECT_EQ(winner.date, kNow);
    EXPECT_EQ(winner.placement, 1);
    EXPECT_EQ(winner.totalPlayers, 4);
    EXPECT_EQ(winner.prize, 500);
    // 500 - 200 = 300; the 40 from bounties is not part of this figure.
    EXPECT_EQ(winner.netResult, 300);
    EXPECT_EQ(winner.ratingPoints, 10);
    const GameRecord fourth = gameRecordOf(session.players[3], session);
    EXPECT_EQ(fourth.prize, 0) << "knock-outs won, no paid place";
    EXPECT_EQ(fourth.netResult, -300);
    EXPECT_EQ(fourth.ratingPoints, 3);

    // Kept beside the prize, so the player's card and the history count the same for the game.
    for (const std::size_t i : {std::size_t{0}, std::size_t{3}}) {
        // Entries 0 and 3 are the ones with bounties, where leaving them out would make the record
        // and the session differ. With them the balances are 340 and -280, as in the session.
        const SessionPlayer& player = session.players[i];
        const GameRecord record = gameRecordOf(player, session);
        EXPECT_EQ(record.bountyEarnings, player.bountyEarnings) << i;
        EXPECT_EQ(record.winnings(), sessionPlayerWinnings(player)) << i;
        EXPECT_EQ(record.balance(), player.netBalance) << i;
    }
    EXPECT_EQ(gameRecordOf(session.players[0], session).toJson().at("bountyEarnings"), 40);
    EXPECT_FALSE(gameRecordOf(session.players[1], session).toJson().contains("bountyEarnings"))
        << "written only when there were bounties";
}

// The level a game ended at is the number the clock and the projector showed: breaks and markers are not
// counted; standing on a break, it is the last level played.
TEST(FinalBlindLevel, IsTheNumberTheClockAndTheProjectorShowed) {
    // The cases below depend on this structure: positions count from zero and include the breaks.
    // The last position, 19, is the twentieth entry, and three breaks before it leave 20 - 3 = 17.
    const Levels levels = defaultStructure();  // a break after the fourth level
    const struct {
        const char* name;
        int index;
        int number;
    } cases[] = {
        {"first level", 0, 1},
        {"on the first break", 4, 4},
        {"right after it", 5, 5},
        {"last level, after three breaks", 19, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinishedGame game;
        game.levels = levels;
        game.currentLevelIndex = c.index;
        const Session session = buildSession(game, kNow, QStringLiteral("s"));
        EXPECT_EQ(session.finalLevelIndex, c.index) << "kept as it was";
        EXPECT_EQ(session.finalBlindLevel, c.number);
        EXPECT_EQ(sessionEndLevel(session), c.number) << "the history and the workbook";
        // The number has to survive being written and read back, because the history shows
        // sessions loaded from the file.
        EXPECT_EQ(Session::fromJson(session.toJson()).finalBlindLevel, c.number);

        TimerState timer;
        timer.currentLevelIndex = c.index;
        // The clock works the number out from its own timer and levels, so this keeps two separate
        // counts in step.
        EXPECT_EQ(makeClockView(timer, levels, 0).blindLevelNumber, c.number) << "the clock";
        ProjectorSnapshot snapshot;
        snapshot.levels = levels;
        snapshot.currentLevelIndex = c.index;
        const QString round = tournamentProjectorContent(snapshot).leftTiles.at(0).value;
        // During a break the projector shows the word for it in place of a number, while the
        // session still records the last level played.
        EXPECT_EQ(round, levels[static_cast<std::size_t>(c.index)].isBreak() ? QStringLiteral("ПЕРЕРВА")
                                                                             : QString::number(c.number))
            << "the projector";
    }

    // A record from before the number was kept shows the entry's position, as it always did.
    Session older = Session::fromJson(Json::parse(R"({"id":"old","finalLevelIndex":4})"));
    EXPECT_FALSE(older.finalBlindLevel.has_value());
    // Without a stored number the end level is the index plus one, 4 + 1 = 5, even if breaks were
    // passed on the way.
    EXPECT_EQ(sessionEndLevel(older), 5);
    EXPECT_FALSE(older.toJson().contains("finalBlindLevel")) << "nothing made up on the way back";
}

TEST(FinishedRoster, ActiveEntriesGoOutAtTheirAssignedPlaces) {
    const Players players = {entry("a"), entry("b", true, 3), entry("c")};
    // Only a and c are assigned, and the time passed in becomes the moment they went out.
    const Players finished = finishedRoster(players, {{"a", 2}, {"c", 1}}, kNow);
    EXPECT_EQ(finished[0].finishPosition, 2);
    EXPECT_EQ(finished[0].eliminatedAt, kNow);
    // Compares the whole entry, so any change to it would show.
    EXPECT_EQ(finished[1], players[1]) << "an entry already out keeps its place and time";
    EXPECT_EQ(finished[2].finishPosition, 1);
    EXPECT_TRUE(finished[2].isEliminated);
}

TEST(StaffRecords, FreezeTheClosedShift) {
    const std::vector<StaffMember> staff = {{QStringLiteral("m1"), QStringLiteral("Анна")}};
    Shift open;
    open.id = QStringLiteral("sh");
    open.staffId = QStringLiteral("m1");
    open.role = StaffRole::Admin;
    // Two hours and five minutes are 2.0833 hours, which the record rounds to 2.1.
    open.startedAt = kNow - 2 * kHour - 5 * 60'000;  // 2.0833 h on the clock
    open.paymentType = PaymentType::Daily;
    Shift closed = open;
    closed.endedAt = kNow;
    // Not a figure the hours could give; the record has to copy it from the closed shift.
    closed.earnings = 800;

    // The time passed in is an hour later than the closed shift's end, so using the wrong one
    // would show in the end time and the hours.
    StaffRecord record = staffRecordOf(open, &closed, staff, kNow + kHour);
    EXPECT_EQ(record.name, "Анна");
    EXPECT_EQ(record.role, StaffRole::Admin);
    EXPECT_EQ(record.endedAt, kNow) << "the closed shift's end, not the time of the call";
    EXPECT_EQ(record.hours, 2.1);
    EXPECT_EQ(record.earnings, 800);

    // Typed hours take precedence over the 2.1 from the shift's times, and 3.25 is rounded up to
    // 3.3.
    closed.manualHours = 3.25;
    EXPECT_EQ(staffRecordOf(open, &closed, staff, kNow).hours, 3.3) << "typed hours, one decimal";

    // With no closed shift and an unknown member the record is still made: the name becomes a
    // question mark, the time passed in serves as the end, and nothing is earned.
    record = staffRecordOf(open, nullptr, {}, kNow);
    EXPECT_EQ(record.name, "?");
    EXPECT_EQ(record.endedAt, kNow);
    EXPECT_EQ(record.earnings, 0);
}

// An evening of four at 100 each, bounties of 20 on, for the checklist: everyone paid, every bounty
// collected, payouts of the main pool (400 - 80 = 320) finalised to the unit, every place decided.
struct ChecklistEvening {
    TournamentConfig config;
    Players players;
    PayoutStructure structure;
    PayoutFinalization finalization;
    PlaceAssignment assignment;

    // Starts from an evening that raises no warning, so that each case shows only the effect of
    // its own change.
    ChecklistEvening() {
        config.buyIn = 100;
        config.bountyEnabled = true;
        config.bountyAmount = 20;
        players = {entry("a"), entry("b"), entry("c", true, 3), entry("d", true, 4)};
        for (Player& p : players) {
            p.paidAmount = 100;
        }
        // The wins must add up to one bounty per entry, the winner's own included: 3 + 1 = 4.
        players[0].bountyWins = 3;  // a knocked out c and d, and wins b's bounty at the end...
        players[1].bountyWins = 1;  // ...b took one
        structure.places = 2;
        // Shares of the main pool: 65 % of 320 is 208 and 35 % is 112, the same as the finalised
        // amounts below.
        structure.percentages = {65, 35};
        finalization.isFinalized = true;
        finalization.finalPayouts = {{1, 208, Json::object()}, {2, 112, Json::object()}};
        assignment = {{"a", 1}, {"b", 2}};
    }

    std::vector<FinishWarning> warnings() const {
        return finishChecklist(config, players, structure, finalization, assignment);
    }
};

TEST(FinishChecklist, EachWarningSaysWhatIsAmissAndWithWhom) {
    // Each expected warning gives its kind, the amount, the number of bounties and the players
    // concerned with their own amounts. The order of the warnings counts in the comparison.
    const struct {
        const char* what;
        std::function<void(ChecklistEvening&)> change;
        std::vector<FinishWarning> expected;
    } cases[] = {
        {"all in order", [](ChecklistEvening&) {}, {}},
        {"two still owe",
         [](ChecklistEvening& e) {
             // Owed is now 100 + 200 = 300, so 200 is missing; with the unpaid 100 of d that makes
             // 300. The pool grows to 400 + 200 - 80 = 520, which is 200 more than the finalised
             // 320.
             e.players[1].rebuys = 1;  // paid 100 of 300
             e.config.rebuyAmount = 200;
             e.players[3].paidAmount = 0;
         },
         {{FinishWarningKind::MoneyOwed, 300, 0, {{"b", "B", 200}, {"d", "D", 100}}},
          // The rebuy grew the pool: the finalised amounts no longer add up to it.
          {FinishWarningKind::PayoutRemainder, 200, 0, {}}}},
        {"bounties left, winner known",
         [](ChecklistEvening& e) { e.players[0].bountyWins = 1; },
         {{FinishWarningKind::BountiesUnawarded, 40, 2, {{"a", "A", 40}}}}},
        {"bounties left, winner not chosen yet",
         [](ChecklistEvening& e) {
             // Three of the four bounties are credited, so one of 20 is left. With nobody chosen
             // for first place the warning cannot name who should get it, and a is listed as
             // lacking a place.
             e.players[0].bountyWins = 2;
             e.assignment = {{"b", 2}};
         },
         {{FinishWarningKind::BountiesUnawarded, 20, 1, {}},
          {FinishWarningKind::PlayersWithoutPlace, 0, 0, {{"a", "A", 0}}}}},
        {"bounties off: nothing to collect",
         [](ChecklistEvening& e) {
             e.config.bountyEnabled = false;
             e.players[0].bountyWins = 0;
             // Without bounties nothing is set aside, so the amounts have to add up to the full
             // 400: 260 + 140.
             e.finalization.finalPayouts = {{1, 260, Json::object()}, {2, 140, Json::object()}};
         },
         {}},
        {"payouts not finalised: the suggested amounts add up",
         [](ChecklistEvening& e) { e.finalization.isFinalized = false; },
         {{FinishWarningKind::PayoutsNotFinalized, 0, 0, {}}}},
        {"finalised amounts short of the pool",
         [](ChecklistEvening& e) {
             // The remainder is the pool minus the finalised amounts: 320 - 300 = 20. In the next
             // case 230 + 112 = 342 exceeds the pool and gives -22.
             e.finalization.finalPayouts = {{1, 200, Json::object()}, {2, 100, Json::object()}};
         },
         {{FinishWarningKind::PayoutRemainder, 20, 0, {}}}},
        {"finalised amounts over the pool",
         [](ChecklistEvening& e) { e.finalization.finalPayouts[0].amount = 230; },
         {{FinishWarningKind::PayoutRemainder, -22, 0, {}}}},
        {"an eliminated player without a place and nobody placed yet",
         [](ChecklistEvening& e) {
             // Players who are out but have no place are listed together with those still in play,
             // in roster order.
             e.players[3].finishPosition.reset();
             e.assignment.clear();
         },
         {{FinishWarningKind::PlayersWithoutPlace, 0, 0, {{"a", "A", 0}, {"b", "B", 0}, {"d", "D", 0}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new evening for each case, so that one change does not carry over into the next.
        ChecklistEvening evening;
        c.change(evening);
        EXPECT_EQ(evening.warnings(), c.expected);
    }
}

TEST(FinishChecklist, TheWinnerIsTheFirstPlaceChosenOrHeld) {
    const Players players = {entry("a"), entry("b", true, 1), entry("c")};
    // Entry b already holds first place, yet the choice made for c comes before it.
    EXPECT_EQ(finishingWinner(players, {{"c", 1}, {"a", 2}}), QStringLiteral("c"));
    EXPECT_EQ(finishingWinner(players, {}), QStringLiteral("b")) << "held by an eliminated entry";
    // A chosen second place alone does not make the other entry the winner.
    EXPECT_EQ(finishingWinner({entry("a"), entry("b")}, {{"b", 2}}), std::nullopt);
}

TEST(FinishChecklist, JsonNamesEachWarningWithItsPlayersAndAmounts) {
    const FinishWarning owed{FinishWarningKind::MoneyOwed, 150, 0, {{"p1", "Анна", 150}}};
    const FinishWarning bounties{FinishWarningKind::BountiesUnawarded, 40, 2, {}};
    // The number of bounties is written for the bounty warning but not for the money owed, while
    // the list of players is written even when it is empty.
    EXPECT_EQ(finishChecklistToJson({owed, bounties}), Json::parse(R"({"warnings":[
                  {"kind":"moneyOwed","amount":150,"players":[{"id":"p1","name":"Анна","amount":150}]},
                  {"kind":"bountiesUnawarded","amount":40,"bounties":2,"players":[]}]})"));
}

}  // namespace
