/*
 * Runs the history, player and staff stores against a fake host that answers loads and records
 * each call. A store starts empty and unloaded, asks for its file, and accepts changes only after
 * the load has ended; an accepted change updates the state, emits changed and sends the complete
 * content as one save. The tests follow that path from normal and failed loads through refused
 * early changes to the saved text. They read results from the store's state, from signal spies,
 * from the captured log and from the calls the fake has recorded.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "src/base/Json.h"
#include "src/host/DataFilesService.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/LogCapture.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"

namespace {

// The record operations are written against replaceContent(); the tests reach it the same way.
template <typename Store>
class EditableStore final : public Store {
public:
    using Store::replaceContent;
    using Store::Store;
};

// Hands over the raw text, unlike a parsed fixture, because parsing is part of the store's load.
// If the file cannot be opened, the failure is recorded and the test goes on with an empty text.
std::string fixtureText(const char* name) {
    QFile file(QStringLiteral(BLINDCLOCK_FIXTURES_DIR "/records/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name;
        return {};
    }
    return file.readAll().toStdString();
}

using StoresFiles = FakeRecordFiles;

// Loads `store` with the host answering the load of its file with `answer`.
template <typename Store>
void loadWith(FakeRecordFiles& files, Store& store, const RecordFiles::TextResult& answer) {
    // The answer has to be in place before the store asks for its file. settle() then lets the
    // pending answer arrive, so callers can check the loaded state as soon as this returns.
    files.replyLoad(store.files().file, answer);
    store.loadFromDisk();
    FakeRecordFiles::settle();
}

// Looks at the latest save of the given file, so earlier saves do not matter. The check for an
// empty list keeps back() from being called on nothing; the null Json returned instead lets the
// test continue to its own comparison.
Json storesSavedContent(const FakeRecordFiles& files, RecordFile file) {
    const auto saves = files.callsOf(StoresFiles::Op::Save, file);
    if (saves.empty()) {
        ADD_FAILURE() << "nothing was saved";
        return Json();
    }
    return Json::parse(saves.back().text);
}

TEST(RecordStores, LoadTheirOwnFiles) {
    FakeRecordFiles files;

    HistoryStore history(files);
    // The spy has to exist before the load, since it counts only signals emitted after its
    // creation. A successful load emits changed exactly once.
    QSignalSpy historyChanged(&history, &FileBackedStore::changed);
    EXPECT_FALSE(history.isLoaded());
    loadWith(files, history, StoresFiles::fileText(fixtureText("game-history.json")));
    EXPECT_TRUE(history.isLoaded());
    EXPECT_EQ(historyChanged.count(), 1);
    ASSERT_EQ(history.state().sessions.size(), 1u);
    EXPECT_EQ(history.state().sessions[0].players[1].player.name, QStringLiteral("Ольга"));

    DatabaseStore database(files);
    loadWith(files, database, StoresFiles::fileText(fixtureText("player-database.json")));
    EXPECT_EQ(database.state().dbPlayers.size(), 2u);
    EXPECT_EQ(database.state().gameHistory.playerIds(), QStringList({"zeta", "gone-player", "alpha"}));

    StaffStore staff(files);
    loadWith(files, staff, StoresFiles::fileText(fixtureText("staff-database.json")));
    ASSERT_EQ(staff.state().staff.size(), 2u);
    EXPECT_EQ(staff.state().staff[0].role, StaffRole::Admin);
    EXPECT_TRUE(staff.state().shifts[1].isOpen());

    // Each store asked for its own file, and saved nothing on loading.
    std::vector<std::pair<StoresFiles::Op, RecordFile>> asked;
    // The list holds the calls of all three stores in the order they were made. Comparing it whole
    // proves two things at once: each store loaded its own file once, and no Save entry slipped in
    // between.
    for (const auto& call : files.calls()) {
        asked.emplace_back(call.op, call.file);
    }
    EXPECT_EQ(asked,
              (std::vector<std::pair<StoresFiles::Op, RecordFile>>{{StoresFiles::Op::Load, RecordFile::GameHistory},
                                                             {StoresFiles::Op::Load, RecordFile::PlayerDatabase},
                                                             {StoresFiles::Op::Load, RecordFile::StaffDatabase}}));
    // Notices and the log name the file the host reads.
    for (const FileBackedStore* store :
         {static_cast<const FileBackedStore*>(&history), static_cast<const FileBackedStore*>(&database),
          static_cast<const FileBackedStore*>(&staff)}) {
        EXPECT_EQ(store->files().fileName, DataFilesService::fileNameOf(store->files().file));
    }
}

TEST(RecordStores, MissingMembersLoadAsEmpty) {
    FakeRecordFiles files;
    EditableStore<DatabaseStore> database(files);
    loadWith(files, database, StoresFiles::fileText(R"({"dbPlayers":[{"id":"a","name":"Иван"}]})"));
    // Fatal, because the state is indexed or saved below only on the footing of a successful load;
    // a file without "gameHistory" must count as one.
    ASSERT_FALSE(database.loadFailed());
    EXPECT_EQ(database.state().dbPlayers.size(), 1u);
    EXPECT_TRUE(database.state().gameHistory.isEmpty());

    // The next save writes the map, empty, beside the players.
    ASSERT_TRUE(database.replaceContent(database.state(), "test"));
    EXPECT_EQ(storesSavedContent(files, RecordFile::PlayerDatabase),
              Json::parse(R"({"dbPlayers":[{"id":"a","name":"Иван","nickname":"","phone":"","notes":"",)"
                          R"("createdAt":0,"ratingAdjustment":0}],"gameHistory":{}})"));

    HistoryStore history(files);
    // An object without any members is a valid file with no sessions, not a failed load.
    loadWith(files, history, StoresFiles::fileText("{}"));
    EXPECT_FALSE(history.loadFailed());
    EXPECT_TRUE(history.state().sessions.empty());

    StaffStore staff(files);
    // A null list is treated like an absent one. This differs from a value of another type, such
    // as a string or an object in place of a list, which makes the load fail.
    loadWith(files, staff, StoresFiles::fileText(R"({"staff":null})"));
    EXPECT_FALSE(staff.loadFailed());
    EXPECT_TRUE(staff.state().staff.empty());
    EXPECT_TRUE(staff.state().shifts.empty());
}

// A load that fails leaves the store loaded but empty, and logs the store's prefix with the reason.
template <typename Store>
void expectFailedLoadsKeepTheStoreEmpty(const char* prefix, const char* wrongShape, const char* shapeError) {
    const struct {
        const char* what;
        RecordFiles::TextResult answer;
        QString logged;  // the whole line; empty: only the prefix is checked
    } cases[] = {
        {"host error", StoresFiles::loadFails("Permission denied (os error 13)"),
         QString::fromUtf8(prefix) + " Permission denied (os error 13)"},
        {"not JSON", StoresFiles::fileText("{\"sessions\": ["), QString()},
        {"not an object", StoresFiles::fileText("[1,2]"), QString()},
        // Parsed, but a list is something else: writing an empty list over it would lose it.
        {"wrong shape", StoresFiles::fileText(wrongShape), QString::fromUtf8(prefix) + " " + shapeError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeRecordFiles files;
        // Each case gets a fresh fake, store, spy and log, so neither a previous load nor its log
        // line can satisfy the checks of the next one.
        Store store(files);
        QSignalSpy changed(&store, &FileBackedStore::changed);
        // The capture must start before the load, because the line to check is logged while the
        // answer is handled.
        LogCapture log;
        loadWith(files, store, c.answer);

        // Loaded and failed hold together: isLoaded() says that the load has ended, and
        // loadFailed() tells how. Code that needs real content has to look at both.
        EXPECT_TRUE(store.isLoaded());
        EXPECT_TRUE(store.loadFailed());
        EXPECT_EQ(changed.count(), 0);
        // decay_t strips reference and const from what state() returns, leaving the plain state
        // type; its default value is the empty state to compare with, whichever store is being
        // tested.
        EXPECT_EQ(store.state(), typename std::decay_t<decltype(store.state())>{});
        // Fatal, since first() needs at least one message.
        ASSERT_FALSE(log.messages().isEmpty());
        const QString line = log.messages().first();
        EXPECT_TRUE(line.startsWith(QString::fromUtf8(prefix) + " ")) << line.toStdString();
        if (!c.logged.isEmpty()) {
            EXPECT_EQ(line, c.logged);
        }
    }
}

TEST(RecordStores, FailedLoadKeepsTheEmptyStoreAndLogsItsPrefix) {
    {
        SCOPED_TRACE("history");
        // The inputs are valid JSON with one member of the wrong type, and the expected text names
        // that member. In the database case "dbPlayers" is a correct list, so the error must come
        // from "gameHistory" alone.
        expectFailedLoadsKeepTheStoreEmpty<HistoryStore>(
            "Failed to load game history:", R"({"sessions":"none"})", R"("sessions" is not a list)");
    }
    {
        SCOPED_TRACE("database");
        expectFailedLoadsKeepTheStoreEmpty<DatabaseStore>(
            "Failed to load player database:", R"({"dbPlayers":[],"gameHistory":[]})",
            R"("gameHistory" is not an object)");
    }
    {
        SCOPED_TRACE("staff");
        expectFailedLoadsKeepTheStoreEmpty<StaffStore>(
            "Failed to load staff database:", R"({"staff":[],"shifts":{"a":1}})",
            R"("shifts" is not a list)");
    }
}

TEST(RecordStores, EveryChangeSavesTheWholeContentCompactly) {
    FakeRecordFiles files;
    EditableStore<StaffStore> staff(files);

    // Before the load has ended nothing may change: a save then would replace the whole file.
    StaffState oneMember;
    StaffMember member;
    member.id = "st-9";
    member.name = "Оля";
    member.role = StaffRole::Admin;
    member.paymentType = PaymentType::Daily;
    member.rate = 1000;
    member.createdAt = 5;
    oneMember.staff.push_back(member);
    // The second argument names the operation. The refusal must show in both places: the call
    // returns false, and the state still has no member.
    EXPECT_FALSE(staff.replaceContent(oneMember, "addStaff"));
    EXPECT_TRUE(staff.state().staff.empty());

    loadWith(files, staff, StoresFiles::fileText(R"({"staff":[],"shifts":[]})"));
    // Created after the load, so the count of 1 below belongs to the change alone and not to the
    // load's own signal.
    QSignalSpy changed(&staff, &FileBackedStore::changed);
    ASSERT_TRUE(staff.replaceContent(oneMember, "addStaff"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(staff.state(), oneMember);
    const auto saves = files.callsOf(StoresFiles::Op::Save, RecordFile::StaffDatabase);
    // Exactly one save also shows that the attempt refused before the load was not queued and sent
    // later.
    ASSERT_EQ(saves.size(), 1u);
    // The comparison is on the exact text: no spaces or line breaks, Cyrillic letters written as
    // they are instead of as escapes, the rate 1000 without a decimal part, and the empty "shifts"
    // list written along with the changed one.
    EXPECT_EQ(
        saves[0].text,
        R"({"staff":[{"id":"st-9","name":"Оля","role":"admin","phone":"","paymentType":"daily","rate":1000,)"
        R"("notes":"","createdAt":5}],"shifts":[]})");
}

// Before the load has ended every record operation is refused as NotLoaded, also one that would find nothing
// to work on in the still empty store (an unknown id, nothing to add): the caller must not take it for done.
TEST(RecordStores, EveryOperationBeforeTheLoadIsRefusedAsNotLoaded) {
    FakeRecordFiles files;  // the loads are never answered
    HistoryStore history(files);
    DatabaseStore database(files);
    StaffStore staff(files);
    // The loads are requested but stay open, so the stores are tested while waiting for an answer,
    // not merely before they have asked.
    history.loadFromDisk();
    database.loadFromDisk();
    staff.loadFromDisk();
    QSignalSpy historyChanged(&history, &FileBackedStore::changed);
    QSignalSpy databaseChanged(&database, &FileBackedStore::changed);
    QSignalSpy staffChanged(&staff, &FileBackedStore::changed);
    LogCapture log;

    // The operations return different success types, so this generic lambda reduces each answer to
    // one common form: empty when the change was accepted, otherwise its error.
    const auto refusalOf = [](const auto& answer) {
        return answer ? std::nullopt : std::optional<RecordChangeError>(answer.error());
    };
    // A refusal is reported through the return value alone. If the callback ran as well, a caller
    // would handle the same refusal twice, so any call to it fails the test.
    const FileBackedStore::SaveDone unanswered = [](const RecordFiles::SaveResult&) {
        ADD_FAILURE() << "a refused save is never answered";
    };
    DbPlayerPatch rename;
    rename.name = QStringLiteral("Иван");
    StaffMemberPatch rate;
    rate.rate = 100;
    // One valid record for the game operations; the cases also pass an empty list, to show that
    // having nothing to add does not pass for success before the load.
    const DatabaseStore::FinishedGameRecords oneRecord = {{QStringLiteral("p"), GameRecord()}};
    const struct {
        const char* what;
        const FileBackedStore& store;
        // The change is kept as a function and runs only inside the loop, under its own trace. The
        // lambdas capture the stores by reference, so all cases act on the same three objects and
        // the checks after the loop cover their combined effect.
        std::function<std::optional<RecordChangeError>()> change;
    } cases[] = {
        {"addSession", history, [&] { return refusalOf(history.addSession(Session())); }},
        {"addSessionSaved", history,
         [&] { return refusalOf(history.addSessionSaved(Session(), unanswered)); }},
        {"deleteSession", history, [&] { return refusalOf(history.deleteSession(QStringLiteral("s1"))); }},
        {"setPlayerPayment", history,
         [&] {
             return refusalOf(
                 history.setPlayerPayment(QStringLiteral("s1"), QStringLiteral("a"), PaymentMethod::Cash));
         }},
        {"updateNotes", history,
         [&] { return refusalOf(history.updateNotes(QStringLiteral("s1"), QStringLiteral("x"))); }},
        {"addDbPlayer", database, [&] { return refusalOf(database.addDbPlayer(QStringLiteral("Иван"))); }},
        {"updateDbPlayer", database,
         [&] { return refusalOf(database.updateDbPlayer(QStringLiteral("p"), rename)); }},
        {"removeDbPlayer", database, [&] { return refusalOf(database.removeDbPlayer(QStringLiteral("p"))); }},
        {"addGameRecord", database,
         [&] { return refusalOf(database.addGameRecord(QStringLiteral("p"), GameRecord())); }},
        {"adjustRating", database, [&] { return refusalOf(database.adjustRating(QStringLiteral("p"), 5)); }},
        {"addFinishedGameRecords", database,
         [&] { return refusalOf(database.addFinishedGameRecords(oneRecord)); }},
        {"addFinishedGameRecords of nothing", database,
         [&] { return refusalOf(database.addFinishedGameRecords({})); }},
        {"addFinishedGameSaved", database,
         [&] { return refusalOf(database.addFinishedGameSaved({}, oneRecord, unanswered)); }},
        {"addStaff", staff,
         [&] { return refusalOf(staff.addStaff(QStringLiteral("Оля"), StaffRole::Admin)); }},
        {"updateStaff", staff, [&] { return refusalOf(staff.updateStaff(QStringLiteral("st"), rate)); }},
        {"removeStaff", staff, [&] { return refusalOf(staff.removeStaff(QStringLiteral("st"))); }},
        {"startShift", staff, [&] { return refusalOf(staff.startShift(QStringLiteral("st"), QString())); }},
        {"endShift", staff, [&] { return refusalOf(staff.endShift(QStringLiteral("sh"))); }},
        {"closeRecordedShifts", staff, [&] { return refusalOf(staff.closeRecordedShifts({})); }},
        {"closeRecordedShiftsSaved", staff,
         [&] { return refusalOf(staff.closeRecordedShiftsSaved({}, unanswered)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RecordChangeError> refusal = c.change();
        // Fatal, because the refusal is dereferenced in the next lines.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->kind, RecordChangeError::Kind::NotLoaded);
        // The text starts with the file name of the store the case belongs to, which is why each
        // case also carries a reference to its store.
        EXPECT_EQ(refusal->text, c.store.files().fileName + QStringLiteral(" has not been loaded yet"));
    }
    EXPECT_EQ(history.state(), HistoryState());
    EXPECT_EQ(database.state(), DatabaseState());
    EXPECT_EQ(staff.state(), StaffState());
    // One sum is enough, as counts cannot be negative: a total of 0 means that none of the three
    // stores signalled a change.
    EXPECT_EQ(historyChanged.count() + databaseChanged.count() + staffChanged.count(), 0);
    // No store may be left waiting for a save either, since a refused change never gets as far as
    // the host.
    EXPECT_FALSE(history.isAwaitingSave() || database.isAwaitingSave() || staff.isAwaitingSave());
    EXPECT_TRUE(files.callsOf(StoresFiles::Op::Save).empty()) << "a save now would replace the whole file";
}

TEST(RecordStores, SavesKeepTheLoadedOrderAndUnknownMembers) {
    FakeRecordFiles files;
    EditableStore<DatabaseStore> database(files);
    loadWith(files, database, StoresFiles::fileText(fixtureText("player-database.json")));

    // The change is made on a copy and handed back whole. The copy takes the unknown members and
    // the id order along, so whatever it lost would be missing from the file after the save.
    DatabaseState next = database.state();
    GameRecord record;
    record.tournamentName = "Вторник";
    record.id = "g-9";
    // "beta" is new to the map and must go to the end, while "zeta" is known and must keep the
    // first place although it is changed last.
    next.gameHistory.append("beta", record);
    next.gameHistory.append("zeta", record);
    ASSERT_TRUE(database.replaceContent(next, "addGameRecord"));

    const Json saved = storesSavedContent(files, RecordFile::PlayerDatabase);
    QStringList ids;
    for (auto it = saved.at("gameHistory").begin(); it != saved.at("gameHistory").end(); ++it) {
        ids.append(QString::fromStdString(it.key()));
    }
    EXPECT_EQ(ids, QStringList({"zeta", "gone-player", "alpha", "beta"}));
    // Two games come from the fixture and one from the append above.
    EXPECT_EQ(saved.at("gameHistory").at("zeta").size(), 3u);
    // "vip" and "bounties" are members without fields of their own, one in a player and one in a
    // game record. Finding them in the saved content shows that they pass through load, copy and
    // save.
    EXPECT_EQ(saved.at("dbPlayers").at(0).at("vip"), true);
    EXPECT_EQ(saved.at("gameHistory").at("zeta").at(0).at("bounties"), 2);

    EditableStore<HistoryStore> editableHistory(files);
    loadWith(files, editableHistory, StoresFiles::fileText(fixtureText("game-history.json")));
    // Saving the state just loaded must reproduce the file's content. The fixture is parsed and
    // written again for the comparison, so that its line breaks and indentation do not count, only
    // members, values and order.
    ASSERT_TRUE(editableHistory.replaceContent(editableHistory.state(), "updateNotes"));
    EXPECT_EQ(toJsonText(storesSavedContent(files, RecordFile::GameHistory)),
              toJsonText(Json::parse(fixtureText("game-history.json"))));
}

}  // namespace
