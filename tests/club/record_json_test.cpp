/*
 * Pins down the JSON form of the club records: which defaults replace absent members, in which
 * order keys are written, and that members the program does not know survive a read and a write.
 * Most tests take JSON through fromJson or stateFromJson into the typed record and back through
 * toJson or stateToJson, then compare text, keys or single values. Fixture files supply whole
 * databases, while short literals stand for records in older forms. No store object is created;
 * the stores' conversion functions are called directly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "src/base/Json.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/club/records/DbPlayer.h"
#include "ui/club/records/Session.h"
#include "ui/club/records/Staff.h"

namespace {

// A fixture that cannot be opened is recorded as a failure without stopping the test, because
// ADD_FAILURE is not fatal. The empty object returned then lets the readers run on, so later
// expectations may fail as a consequence; look at the "missing fixture" message first.
Json fixture(const char* name) {
    QFile file(QStringLiteral(BLINDCLOCK_FIXTURES_DIR "/records/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name;
        return Json::object();
    }
    return Json::parse(file.readAll().toStdString());
}

// Returns the keys in iteration order, so comparing the result with a list checks the order of the
// members as well as their presence.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

using ReadWrite = std::function<Json(const Json&)>;

TEST(RecordFiles, RoundTripKeepsEveryMemberInItsOrder) {
    // Each fixture holds unknown members at every level (file, record, nested record) and a map whose ids are
    // not in sorted order; reading and writing it back must give the same text.
    const struct {
        const char* fixture;
        // Each case wraps its own pair of conversion functions, which lets one loop handle three
        // unrelated state types.
        ReadWrite readWrite;
    } cases[] = {
        {"game-history.json",
         [](const Json& j) { return HistoryStore::stateToJson(HistoryStore::stateFromJson(j)); }},
        {"player-database.json",
         [](const Json& j) { return DatabaseStore::stateToJson(DatabaseStore::stateFromJson(j)); }},
        {"staff-database.json",
         [](const Json& j) { return StaffStore::stateToJson(StaffStore::stateFromJson(j)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const Json original = fixture(c.fixture);
        // Comparing the written text makes member order count, and formatting both sides with the
        // same function keeps the layout of the fixture file out of the comparison.
        EXPECT_EQ(toJsonText(c.readWrite(original)), toJsonText(original));
    }
}

TEST(RecordFiles, ReadsTheFixturesIntoTheirFields) {
    const HistoryState history = HistoryStore::stateFromJson(fixture("game-history.json"));
    // The size checks are fatal on purpose: front() and the indexed reads below would be undefined
    // on an empty or shorter list.
    ASSERT_EQ(history.sessions.size(), 1u);
    const Session& session = history.sessions.front();
    EXPECT_EQ(session.config.currency, QStringLiteral("₴"));
    EXPECT_EQ(session.startedAt, 1710000000000);
    ASSERT_EQ(session.players.size(), 2u);
    EXPECT_EQ(session.players[0].player.paymentMethod, PaymentMethod::Cash);
    EXPECT_EQ(session.players[0].player.dbPlayerId, QStringLiteral("db-1"));
    EXPECT_DOUBLE_EQ(session.players[0].player.extras.at(0).amount, 75.5);
    EXPECT_DOUBLE_EQ(session.players[1].netBalance, -900);
    // An unpaid player has no payment time at all, which is kept apart from a time of 0.
    EXPECT_FALSE(session.players[1].paidAt.has_value());
    // The member "seat" has no field of its own, so it is collected in extra; this is what lets
    // the round trip write it back.
    EXPECT_EQ(session.players[0].extra, Json({{"seat", 4}}));
    ASSERT_EQ(session.staffRecords.size(), 1u);
    EXPECT_EQ(session.staffRecords[0].role, StaffRole::Admin);
    EXPECT_DOUBLE_EQ(session.staffRecords[0].hours, 4.8);

    const DatabaseState database = DatabaseStore::stateFromJson(fixture("player-database.json"));
    // The ids come in file order, not sorted: "zeta" stands before "alpha".
    EXPECT_EQ(database.gameHistory.playerIds(), QStringList({"zeta", "gone-player", "alpha"}));
    ASSERT_EQ(database.gameHistory.recordsOf("zeta").size(), 2u);
    EXPECT_EQ(database.gameHistory.recordsOf("zeta")[0].placement, 1);
    // The second game has no place, and that must stay an empty optional instead of turning into a
    // number such as 0.
    EXPECT_FALSE(database.gameHistory.recordsOf("zeta")[1].placement.has_value());
    EXPECT_EQ(database.dbPlayers[0].ratingAdjustment, -5);

    const StaffState staff = StaffStore::stateFromJson(fixture("staff-database.json"));
    ASSERT_EQ(staff.shifts.size(), 2u);
    // manualHours is optional, and comparing it with a plain number also fails when it is empty,
    // so one check covers both presence and value.
    EXPECT_EQ(staff.shifts[0].manualHours, 4.5);
    EXPECT_TRUE(staff.shifts[1].isOpen());
    EXPECT_EQ(staff.shifts[1].paymentType, PaymentType::Daily);
    // A stored rate is the rate, whatever older keys the member still carries.
    EXPECT_DOUBLE_EQ(staff.staff[1].rate, 1000);
}

TEST(RecordFiles, MissingMembersAreReadAsTheirDefaults) {
    const struct {
        const char* what;
        ReadWrite readWrite;
        const char* input;
        std::vector<std::pair<const char*, Json>> expected;  // JSON pointer into the written record -> value
    } cases[] = {
        {"session written before staff, guarantees and payment methods",
         [](const Json& j) { return Session::fromJson(j).toJson(); },
         R"({"id":"s","players":[{"id":"p","name":"A","finishPosition":1,"totalOwed":200,"isPaid":false}],
             "summary":{"totalPlayers":1,"grossPool":200}})",
         {{"/staffRecords", Json::array()},
          {"/startedAt", nullptr},
          {"/notes", ""},
          {"/summary/guarantee", 0},
          {"/summary/overlay", 0},
          {"/summary/grossPool", 200},
          {"/players/0/paymentMethod", "none"},
          {"/players/0/extras", Json::array()},
          {"/players/0/comment", ""},
          {"/players/0/rebuyEntries", Json::array()},
          {"/players/0/bonusChips", 0},
          {"/players/0/dbPlayerId", nullptr},
          {"/players/0/finishPosition", 1},
          {"/players/0/paidAt", nullptr}}},
        {"database player before rating corrections",
         [](const Json& j) { return DbPlayer::fromJson(j).toJson(); },
         R"({"id":"d","name":"Иван","createdAt":5})",
         {{"/ratingAdjustment", 0}, {"/nickname", ""}, {"/createdAt", 5}}},
        {"game record before rating points",
         [](const Json& j) { return GameRecord::fromJson(j).toJson(); },
         R"({"tournamentName":"T","placement":3,"prize":100,"id":"g"})",
         {{"/ratingPoints", 0}, {"/placement", 3}, {"/prize", 100}}},
        {"game record without a place",
         [](const Json& j) { return GameRecord::fromJson(j).toJson(); },
         R"({"tournamentName":"T","id":"g"})",
         {{"/placement", nullptr}}},
        {"shift before pay was fixed at closing",
         [](const Json& j) { return Shift::fromJson(j).toJson(); },
         R"({"id":"sh","staffId":"st","role":"manager","startedAt":5,"endedAt":9})",
         {{"/paymentType", "hourly"}, {"/manualHours", nullptr}, {"/earnings", 0}, {"/endedAt", 9}}},
        {"open shift",
         [](const Json& j) { return Shift::fromJson(j).toJson(); },
         R"({"id":"sh","staffId":"st","startedAt":5})",
         {{"/endedAt", nullptr}, {"/role", "dealer"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Checking the written form instead of the fields tests both directions at once: a default
        // must be filled in on reading and also be written out under its key.
        const Json written = c.readWrite(Json::parse(c.input));
        for (const auto& [pointer, value] : c.expected) {
            const Json::json_pointer at(pointer);
            // A missing key and a null are different results here. An expected nullptr, as for
            // "/startedAt", is met only when the key is written with a null value. The check is
            // fatal because at() on a const Json throws for an absent path; it also ends the whole
            // test, so the cases after it do not run.
            ASSERT_TRUE(written.contains(at)) << pointer;
            EXPECT_EQ(written.at(at), value) << pointer;
        }
    }
}

// Absent members are written too, with their defaults: the input has no role, endedAt or
// manualHours, and the output shows "dealer", null and null in their usual places.
TEST(RecordFiles, WrittenKeysFollowTheRecordOrderWithUnknownMembersLast) {
    // Members arrive out of order, some missing, an unknown one first: the record's order is restored and
    // the unknown member goes last, unchanged.
    const Json shift = Shift::fromJson(Json::parse(R"({"legacy":{"a":[1,2]},"earnings":350,"id":"sh",
        "startedAt":5,"staffId":"st"})"))
                           .toJson();
    EXPECT_EQ(toJsonText(shift),
              R"({"id":"sh","staffId":"st","role":"dealer","startedAt":5,"endedAt":null,"tournamentName":"",)"
              R"("notes":"","paymentType":"hourly","manualHours":null,"earnings":350,"legacy":{"a":[1,2]}})");
}

TEST(RecordFiles, SettlementKeysFollowTheRosterKeys) {
    // A finished game copies the roster entry, which may carry members this program does not know; the
    // settlement still comes right after the roster's own keys, and the unknown members after that.
    SessionPlayer settled;
    // "seat" is unknown to Player, so it first lands in the extra of the roster part. The
    // settlement fields are set on the outer object, and toJson() has to merge the two into one
    // flat object.
    settled.player = Player::fromJson(Json::parse(R"({"id":"p","name":"A","seat":3})"));
    settled.totalOwed = 200;
    settled.netBalance = -200;
    const std::vector<std::string> expected = {"id",
                                               "name",
                                               "dbPlayerId",
                                               "rebuys",
                                               "addons",
                                               "bountyWins",
                                               "paidAmount",
                                               "isEliminated",
                                               "eliminatedAt",
                                               "finishPosition",
                                               "paymentMethod",
                                               "bonusChips",
                                               "extras",
                                               "comment",
                                               "rebuyEntries",
                                               "totalOwed",
                                               "totalWon",
                                               "bountyEarnings",
                                               "netBalance",
                                               "isPaid",
                                               "paidAt",
                                               "seat"};
    const Json written = settled.toJson();
    // The sequence is the roster keys from "id" to "rebuyEntries", the settlement keys from
    // "totalOwed" to "paidAt", then "seat". Writing the roster part complete with its unknown
    // members before the settlement would put "seat" in the middle and fail here.
    EXPECT_EQ(keysOf(written), expected);
    EXPECT_EQ(written.at("seat"), 3);

    // Read back, the roster part and the settlement land in their own fields again.
    const SessionPlayer reread = SessionPlayer::fromJson(written);
    EXPECT_EQ(reread.player.name, QStringLiteral("A"));
    // In the flat object nothing tells whose unknown member "seat" was, so on reading it no longer
    // belongs to the roster part. The text comparison below shows that it is still kept and
    // written in the same place.
    EXPECT_TRUE(reread.player.extra.empty());
    EXPECT_DOUBLE_EQ(reread.netBalance, -200);
    EXPECT_EQ(toJsonText(reread.toJson()), toJsonText(written));
}

// The type is settled first: a stored one is used, otherwise a daily rate above 0 means Daily and
// anything else Hourly. A stored rate that is not null is then taken as it is; without one, the
// old key matching the type supplies it. An hourly member with only "dailyRate":500 still gets
// 500, so the other key serves as a fallback.
TEST(StaffUpgrade, CompletesPayTermsOfOlderMembersAndKeepsTheirKeys) {
    const struct {
        const char* what;
        const char* member;
        PaymentType type;
        double rate;
    } cases[] = {
        {"daily rate above 0", R"({"id":"a","name":"A","dailyRate":500})", PaymentType::Daily, 500},
        {"hourly rate only", R"({"id":"a","name":"A","hourlyRate":120})", PaymentType::Hourly, 120},
        {"both rates 0", R"({"id":"a","name":"A","hourlyRate":0,"dailyRate":0})", PaymentType::Hourly, 0},
        {"no pay keys at all", R"({"id":"a","name":"A"})", PaymentType::Hourly, 0},
        {"stored rate wins", R"({"id":"a","name":"A","rate":300,"dailyRate":500})", PaymentType::Daily, 300},
        {"stored type wins", R"({"id":"a","name":"A","paymentType":"hourly","dailyRate":500})",
         PaymentType::Hourly, 500},
        {"null rate counts as missing", R"({"id":"a","name":"A","rate":null,"hourlyRate":80})",
         PaymentType::Hourly, 80},
        // Older files kept a 0 in the key that did not apply: an hourly member keeps the hourly rate, not
        // the zero daily one.
        {"hourly member with a zero daily rate", R"({"id":"a","name":"A","hourlyRate":150,"dailyRate":0})",
         PaymentType::Hourly, 150},
        {"stored hourly type picks the hourly rate",
         R"({"id":"a","name":"A","paymentType":"hourly","hourlyRate":90,"dailyRate":500})",
         PaymentType::Hourly, 90},
    };
    // These are the keys a member is written with in the current form, in order; a stored key
    // outside this list counts as an old one.
    const std::vector<std::string> recordKeys = {"id",          "name", "role",  "phone",
                                                 "paymentType", "rate", "notes", "createdAt"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Json stored = Json::parse(c.member);
        const StaffMember member = StaffMember::fromJson(stored);
        EXPECT_EQ(member.paymentType, c.type);
        EXPECT_DOUBLE_EQ(member.rate, c.rate);

        // The old keys stay, unchanged and in their order, after the record's own keys.
        const Json written = member.toJson();
        // The expected order is built from the input: the record's keys first, then each old key
        // as it appeared. For a member with hourlyRate 90 and dailyRate 500 the list ends with
        // "hourlyRate", "dailyRate". A stored "rate":null adds nothing, since "rate" is already a
        // record key.
        std::vector<std::string> expectedKeys = recordKeys;
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            if (std::find(recordKeys.begin(), recordKeys.end(), it.key()) == recordKeys.end()) {
                expectedKeys.push_back(it.key());
                EXPECT_EQ(written.at(it.key()), it.value()) << it.key();
            }
        }
        EXPECT_EQ(keysOf(written), expectedKeys);
        // Written in the current form, the member reads back the same.
        EXPECT_EQ(StaffMember::fromJson(written), member);
    }
}

TEST(GameHistoryMap, KeepsIdsInTheirFirstOrderThroughChanges) {
    // Starts from the three ids of the fixture, "zeta", "gone-player" and "alpha", so that the
    // removal below hits the middle entry and shifts the one after it.
    GameHistory history = GameHistory::fromJson(fixture("player-database.json").at("gameHistory"));
    GameRecord record;
    record.id = "new";

    // remove() reports whether the id was there, so the same call succeeds once and then returns
    // false.
    EXPECT_TRUE(history.remove("gone-player"));
    EXPECT_FALSE(history.remove("gone-player"));
    // After a removal the later entries are still found under their own ids.
    EXPECT_EQ(history.recordsOf("alpha").at(0).id, QStringLiteral("g-2"));

    history.append("alpha", record);
    history.append("beta", record);
    // Setting an empty list clears the records but keeps the id and its first place. Only remove()
    // takes an id out, which is why "zeta" still leads the ids and the written keys below.
    history.setRecords("zeta", {});
    EXPECT_EQ(history.playerIds(), QStringList({"zeta", "alpha", "beta"}));
    // One record comes from the fixture and one from the append above; the append to a known id
    // goes to the end of its list and does not move the id.
    EXPECT_EQ(history.recordsOf("alpha").size(), 2u);
    EXPECT_EQ(history.recordsOf("alpha").back().id, QStringLiteral("new"));
    // Asking for an unknown id gives an empty list and does not add the id, as the key list
    // checked next confirms.
    EXPECT_TRUE(history.recordsOf("nobody").empty());
    EXPECT_EQ(keysOf(history.toJson()), (std::vector<std::string>{"zeta", "alpha", "beta"}));
}

}  // namespace
