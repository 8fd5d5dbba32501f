/*
 * Runs the staff store against fake files and a hand-moved clock, checking both what it keeps in
 * memory and what it sends to be saved. In the fixture an empty database is loaded first, because
 * the store refuses changes until loading has ended. After that a test adds members, opens shifts,
 * moves the clock and closes them, then compares the state, the number of saves and the JSON of
 * the last one. The loading and saving tests at the end build their own store, since they need a
 * load that stays unanswered or a save that fails.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <limits>

#include "src/host/StoreNotices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/LogCapture.h"
#include "ui/club/StaffStore.h"

namespace {
using Files = FakeRecordFiles;
using ChangeKind = RecordChangeError::Kind;
constexpr RecordFile kFile = RecordFile::StaffDatabase;
constexpr qint64 kStart = 1'765'000'000'000;
constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 60 * kMinute;

class StaffStoreTest : public ::testing::Test {
protected:
    FakeRecordFiles files;
    FakeClock clock{kStart};
    StoreNotices notices;
    // Declared last because it is built from the three members above: members are constructed in
    // order of declaration and destroyed in reverse, so the store goes away before the things it
    // was given.
    StaffStore store{files, clock, &notices};

    void SetUp() override {
        // The replies are set up before the load is requested, and settling lets the answer reach
        // the store. Without a finished load, addStaff would return an error and the helpers
        // below, which take the value unchecked, would fail.
        files.replyLoad(kFile, Files::fileText(R"({"staff":[],"shifts":[]})"));
        files.replySave(kFile, Files::saved());
        store.loadFromDisk();
        FakeRecordFiles::settle();
    }

    std::size_t saveCount() const { return files.callsOf(Files::Op::Save, kFile).size(); }
    // Reads the text of the latest save, so at least one save must have been requested; on an
    // empty list back() is undefined behaviour.
    Json saved() const { return Json::parse(files.callsOf(Files::Op::Save, kFile).back().text); }

    QString addHourly(const char* name, double rate) {
        return store.addStaff(QString::fromUtf8(name), StaffRole::Dealer, {}, PaymentType::Hourly, rate)
            .value()
            .id;
    }
    // Opens a shift for the member and lets `lengthMs` pass.
    QString workFor(const QString& staffId, qint64 lengthMs) {
        // The shift is left open for the caller to end. The clock is shared by the whole test, so
        // the next shift starts where this one's time ran out.
        const QString id = store.startShift(staffId, QStringLiteral("Пятница")).value().id;
        clock.advance(lengthMs);
        return id;
    }
};
}  // namespace

TEST_F(StaffStoreTest, MembersAreAddedEditedAndSavedWholeInTheFileFormat) {
    QSignalSpy changed(&store, &FileBackedStore::changed);
    const StaffMember anna = store
                                 .addStaff(QStringLiteral("Анна"), StaffRole::Admin, QStringLiteral("067"),
                                           PaymentType::Daily, 1000, QStringLiteral("ночь"))
                                 .value();
    EXPECT_FALSE(anna.id.isEmpty());
    EXPECT_EQ(anna.createdAt, kStart);
    const StaffMember bohdan = store.addStaff(QStringLiteral("Богдан"), StaffRole::Dealer).value();
    EXPECT_EQ(bohdan.rate, 0);
    EXPECT_EQ(bohdan.paymentType, PaymentType::Hourly);
    EXPECT_EQ(changed.count(), 2);

    // A copy is needed, as saved() returns a fresh temporary on each call. Walking it gives the
    // keys in file order, and the comparison below is sensitive to that order as well as to a
    // missing or extra key.
    Json member = saved().at("staff")[0];
    std::vector<std::string> keys;
    for (auto it = member.begin(); it != member.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "role", "phone", "paymentType", "rate", "notes",
                                              "createdAt"}));
    EXPECT_EQ(member.at("role"), "admin");
    EXPECT_EQ(member.at("paymentType"), "daily");
    EXPECT_EQ(saved().at("staff").size(), 2u);

    // A patch carries just the fields that were set; the others must come through the update
    // untouched, here the name and the notes.
    StaffMemberPatch patch;
    patch.rate = 1200;
    patch.role = StaffRole::Manager;
    ASSERT_TRUE(store.updateStaff(anna.id, patch));
    const StaffMember* updated = store.findStaff(anna.id);
    EXPECT_EQ(updated->rate, 1200);
    EXPECT_EQ(updated->role, StaffRole::Manager);
    EXPECT_EQ(updated->name, QStringLiteral("Анна")) << "fields not given stay";
    EXPECT_EQ(updated->notes, QStringLiteral("ночь"));
    EXPECT_EQ(saved().at("staff")[0].at("rate"), 1200);
}

TEST_F(StaffStoreTest, AShiftTakesTheMembersTermsAtOpeningAndAnUnknownMemberChangesNothing) {
    const QString id =
        store.addStaff(QStringLiteral("Анна"), StaffRole::Manager, {}, PaymentType::Daily, 900).value().id;
    const Result<Shift, RecordChangeError> started = store.startShift(id, QStringLiteral("Пятница"));
    ASSERT_TRUE(started);
    const Shift& shift = started.value();
    EXPECT_EQ(shift.staffId, id);
    EXPECT_EQ(shift.role, StaffRole::Manager);
    EXPECT_EQ(shift.paymentType, PaymentType::Daily);
    EXPECT_EQ(shift.startedAt, kStart);
    EXPECT_TRUE(shift.isOpen());
    EXPECT_EQ(shift.tournamentName, QStringLiteral("Пятница"));
    EXPECT_EQ(shift.earnings, 0);
    // An open shift is written with explicit nulls for its end and typed hours; the keys are not
    // left out, or at() would throw here.
    EXPECT_TRUE(saved().at("shifts")[0].at("endedAt").is_null());
    EXPECT_TRUE(saved().at("shifts")[0].at("manualHours").is_null());

    // Starting a shift for an unknown member stops before the save, unlike ending an unknown
    // shift, which still writes the store.
    const std::size_t saves = saveCount();
    const Result<Shift, RecordChangeError> unknown =
        store.startShift(QStringLiteral("nobody"), QStringLiteral("Пятница"));
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().kind, ChangeKind::NoSuchRecord);
    EXPECT_EQ(saveCount(), saves) << "nothing saved";
    EXPECT_EQ(store.state().shifts.size(), 1u);
}

TEST_F(StaffStoreTest, EndingAShiftUsesItsOwnTypeAndTheMembersCurrentRate) {
    const QString id = addHourly("Дмитро", 150);
    // 2 h 20 min at 150 an hour gives exactly 350. The later cases add 3 typed hours × 150 = 450,
    // though the clock shows 2, and 3 hours × the new rate of 1000 = 3000.
    const QString fromClock = workFor(id, 2 * kHour + 20 * kMinute);
    EXPECT_TRUE(store.endShift(fromClock));
    const Shift* closed = store.findShift(fromClock);
    EXPECT_EQ(closed->earnings, 350);
    EXPECT_EQ(closed->endedAt, kStart + 2 * kHour + 20 * kMinute);
    EXPECT_FALSE(closed->manualHours.has_value());

    const QString typed = workFor(id, 2 * kHour);
    EXPECT_TRUE(store.endShift(typed, 3.0, QStringLiteral("закрыл стол")));
    EXPECT_EQ(store.findShift(typed)->earnings, 450);
    EXPECT_EQ(store.findShift(typed)->manualHours, 3.0);
    EXPECT_EQ(store.findShift(typed)->notes, QStringLiteral("закрыл стол"));

    // Switched to daily at 1000 while an hourly shift was open: the shift's rule, the new rate.
    const QString switched = workFor(id, 3 * kHour);
    StaffMemberPatch toDaily;
    toDaily.paymentType = PaymentType::Daily;
    toDaily.rate = 1000;
    ASSERT_TRUE(store.updateStaff(id, toDaily));
    EXPECT_TRUE(store.endShift(switched));
    EXPECT_EQ(store.findShift(switched)->earnings, 3000);
    // Shifts are saved in the order they were opened, so index 2 is the third one, closed after
    // the member's terms had changed.
    EXPECT_EQ(saved().at("shifts")[2].at("earnings"), 3000);
}

TEST_F(StaffStoreTest, EndingRefusesWhatWouldRewriteOrInventPay) {
    const QString id = addHourly("Дмитро", 150);
    const QString shiftId = workFor(id, kHour);
    const struct {
        const char* what;
        double hours;
    } refused[] = {{"negative hours", -2},
                   {"not a number", std::numeric_limits<double>::quiet_NaN()},
                   {"endless", std::numeric_limits<double>::infinity()}};
    // The same open shift is used for each bad value, which works because a refusal leaves it open
    // and unsaved. It can still be ended normally after the loop.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const std::size_t saves = saveCount();
        const RecordChange ended = store.endShift(shiftId, c.hours);
        ASSERT_FALSE(ended);
        EXPECT_EQ(ended.error().kind, ChangeKind::InvalidHours);
        EXPECT_TRUE(store.findShift(shiftId)->isOpen());
        EXPECT_EQ(saveCount(), saves);
    }

    ASSERT_TRUE(store.endShift(shiftId));
    // Copied by value, so the last check compares against the shift as it was. A pointer into the
    // store would only compare the shift with itself.
    const Shift closed = *store.findShift(shiftId);
    // Time and rate both move on, so a second closing would show: 8 typed hours at 500 would pay
    // 4000, where the shift holds 1 hour × 150 = 150.
    clock.advance(5 * kHour);
    StaffMemberPatch raise;
    raise.rate = 500;
    ASSERT_TRUE(store.updateStaff(id, raise));
    LogCapture log;
    const RecordChange again = store.endShift(shiftId, 8.0);
    ASSERT_FALSE(again) << "a closed shift keeps the pay it was closed with";
    EXPECT_EQ(again.error().kind, ChangeKind::ShiftClosed);
    EXPECT_EQ(*store.findShift(shiftId), closed);
}

TEST_F(StaffStoreTest, AnUnknownShiftChangesNothingButTheStoreIsStillSaved) {
    addHourly("Дмитро", 150);
    // The whole state is copied so that a change to any member or shift would be noticed, while
    // the save counter must still go up by one despite the error.
    const StaffState before = store.state();
    const std::size_t saves = saveCount();
    const RecordChange ended = store.endShift(QStringLiteral("nothing"));
    ASSERT_FALSE(ended);
    EXPECT_EQ(ended.error().kind, ChangeKind::NoSuchRecord);
    EXPECT_EQ(store.state(), before);
    EXPECT_EQ(saveCount(), saves + 1);
}

TEST_F(StaffStoreTest, ShiftsClosedByAFinishedGameArePreviewedThenClosedAsRecordedOnce) {
    const QString dealer = addHourly("Дмитро", 150);
    const QString admin =
        store.addStaff(QStringLiteral("Анна"), StaffRole::Admin, {}, PaymentType::Daily, 800).value().id;
    // One shift is already closed before the game ends. It must not appear in the preview, nor be
    // altered when the records are applied.
    const QString early = workFor(dealer, kHour);
    ASSERT_TRUE(store.endShift(early));
    ASSERT_TRUE(store.startShift(dealer, QStringLiteral("Пятница")));
    ASSERT_TRUE(store.startShift(admin, QStringLiteral("Пятница")));
    clock.advance(2 * kHour);
    const std::size_t saves = saveCount();
    QSignalSpy changed(&store, &FileBackedStore::changed);

    // The preview returns closed copies in the store's order: the dealer's 2 hours × 150 = 300
    // first, then the admin's flat 800. Nothing is written, so the same two shifts remain open in
    // the store.
    const std::vector<Shift> closed = store.openShiftsClosedAt(clock.nowMs());
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[0].earnings, 300);
    EXPECT_EQ(closed[1].earnings, 800);
    EXPECT_EQ(closed[0].endedAt, clock.nowMs());
    EXPECT_EQ(store.getActiveShifts().size(), 2u) << "a preview changes nothing";
    EXPECT_EQ(saveCount(), saves);

    std::vector<StaffRecord> records;
    for (const Shift& shift : closed) {
        // Each record carries the shift id that finds the open shift again, plus the end and pay
        // from the preview. Reading the end through the optional relies on the preview having set
        // it.
        records.push_back({shift.staffId, {}, shift.role, shift.id, shift.startedAt, *shift.endedAt,
                           shift.paymentType, 0, shift.earnings, Json::object()});
    }
    clock.advance(kHour);  // applied later, as after the history's answer: the recorded end holds
    EXPECT_TRUE(store.closeRecordedShifts(records));
    EXPECT_TRUE(store.getActiveShifts().empty());
    EXPECT_EQ(store.findShift(closed[0].id)->endedAt, closed[0].endedAt);
    EXPECT_EQ(store.findShift(closed[1].id)->earnings, 800);
    EXPECT_EQ(store.findShift(early)->endedAt, kStart + kHour) << "closed shifts are left alone";
    // Both shifts are closed as one change, with a single signal and a single save, so the file
    // never holds a state with just one of them closed.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(saveCount(), saves + 1);

    const RecordChange again = store.closeRecordedShifts(records);
    ASSERT_FALSE(again) << "a recovery that runs again closes nothing";
    EXPECT_EQ(again.error().kind, ChangeKind::NothingToChange);
    EXPECT_EQ(saveCount(), saves + 1);
}

TEST_F(StaffStoreTest, RemovingAMemberTakesAllTheirShiftsEvenAnOpenOne) {
    const QString gone = addHourly("Дмитро", 150);
    const QString stays = addHourly("Анна", 100);
    // The removed member has one closed and one open shift, and the other member an open one, so
    // the single shift left shows that removal goes by member and not by whether a shift is open.
    ASSERT_TRUE(store.endShift(workFor(gone, kHour)));
    workFor(gone, kHour);
    const QString kept = workFor(stays, kHour);
    ASSERT_TRUE(store.removeStaff(gone));
    EXPECT_EQ(store.findStaff(gone), nullptr);
    ASSERT_EQ(store.state().shifts.size(), 1u);
    EXPECT_EQ(store.state().shifts[0].id, kept);
    EXPECT_EQ(saved().at("shifts").size(), 1u);
}

TEST_F(StaffStoreTest, StatisticsAndShiftListsFollowTheStore) {
    const QString id = addHourly("Дмитро", 150);
    ASSERT_TRUE(store.endShift(workFor(id, 2 * kHour)));
    ASSERT_TRUE(store.endShift(workFor(id, kHour), 4.0));
    const QString open = workFor(id, 30 * kMinute);
    // The first shift counts 2 hours from the clock and the second its 4 typed hours, giving 6
    // hours and 6 × 150 = 900. Typed hours do not move the clock, so the open shift starts 2 + 1 =
    // 3 hours after the beginning.
    const StaffStats stats = store.getStaffStats(id);
    EXPECT_EQ(stats.totalShifts, 2);
    EXPECT_DOUBLE_EQ(stats.totalHours, 6.0);
    EXPECT_EQ(stats.totalEarned, 900);
    EXPECT_EQ(stats.lastShift, kStart + 3 * kHour);
    EXPECT_EQ(store.getStaffShifts(id).front().id, open);
    ASSERT_EQ(store.getActiveShifts().size(), 1u);
    EXPECT_EQ(store.getActiveShifts()[0].id, open);
}

TEST(StaffStoreLoading, ChangesBeforeTheLoadHasEndedAreRefused) {
    FakeRecordFiles files;
    FakeClock clock;
    StaffStore store{files, clock};
    // No reply is prepared, so the load stays pending. A change accepted now could be saved over
    // the file before its contents had been read.
    store.loadFromDisk();  // not answered yet
    LogCapture log;
    EXPECT_FALSE(store.addStaff(QStringLiteral("Анна"), StaffRole::Admin));
    EXPECT_TRUE(store.state().staff.empty());
    EXPECT_TRUE(files.callsOf(Files::Op::Save, kFile).empty());
}

TEST(StaffStoreSaving, AFailedSaveIsNoticedKeepsTheDataAndTheNextChangeSavesEverything) {
    FakeRecordFiles files;
    FakeClock clock;
    StoreNotices notices;
    StaffStore store{files, clock, &notices};
    files.replyLoad(kFile, Files::fileText(R"({"staff":[],"shifts":[]})"));
    store.loadFromDisk();
    FakeRecordFiles::settle();

    files.replySave(kFile, Files::saveFails(QStringLiteral("Staff data too large"), Files::Kind::TooLarge));
    LogCapture log;
    // Adding the member succeeds at once, as the change is made in memory and the save's failure
    // arrives only when the fake is settled. That is why the notice is checked after settling.
    const QString id = store.addStaff(QStringLiteral("Анна"), StaffRole::Admin).value().id;
    FakeRecordFiles::settle();
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(notices.notices()[0].kind, StoreNotice::Kind::SaveFailed);
    EXPECT_EQ(notices.notices()[0].fileName, QStringLiteral("staff-database.json"));
    EXPECT_EQ(notices.notices()[0].error, QStringLiteral("Staff data too large"));
    EXPECT_NE(store.findStaff(id), nullptr) << "the data stays in memory";

    files.replySave(kFile, Files::saved());
    ASSERT_TRUE(store.startShift(id, QStringLiteral("Пятница")));
    FakeRecordFiles::settle();
    const auto saves = files.callsOf(Files::Op::Save, kFile);
    // Each save holds the whole database, so the one triggered by the new shift also brings in the
    // member whose own save failed. No separate retry is needed.
    const Json last = Json::parse(saves.back().text);
    EXPECT_EQ(last.at("staff").size(), 1u);
    EXPECT_EQ(last.at("shifts").size(), 1u);
    EXPECT_TRUE(notices.notices().empty()) << "a good save withdraws the notice";
}
