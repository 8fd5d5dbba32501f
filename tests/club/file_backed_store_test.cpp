/*
 * Exercises the load and save rules of FileBackedStore through a small store of notes and tags,
 * with a fake host whose answers the tests script. A change is accepted only after a load has
 * ended; it updates memory, signals changed and sends the complete content. After a failed load
 * the old file must first be set aside, and if that fails, saves stay blocked while memory keeps
 * working. Awaited saves report through a callback, and changes made meanwhile are held back until
 * that save is out. StoreNotices carries what the operator should see, and later good loads or
 * saves withdraw it.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "src/host/StoreNotices.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/LogCapture.h"
#include "ui/club/FileBackedStore.h"

namespace {

using Op = FakeRecordFiles::Op;
using BackedFiles = FakeRecordFiles;
// The store below keeps its notes in the history's file, under a name of its own.
constexpr RecordFile kBackedFile = RecordFile::GameHistory;
const QString kPrefix = QStringLiteral("Failed to load notes:");

// A record store with a list and a map, as the club's stores have.
class NotesStore final : public FileBackedStore {
public:
    // The host is addressed by kBackedFile, while notes.json is the name that appears in logs,
    // notices and error texts. notices may be null; two tests here build the store without them.
    NotesStore(RecordFiles& files, StoreNotices* notices = nullptr)
        : FileBackedStore(files, {kBackedFile, QStringLiteral("notes.json"), kPrefix}, notices) {}

    const Json& notes() const { return m_notes; }
    const Json& tags() const { return m_tags; }

    // Shows the order a change must follow: ask checkCanChange first, which logs the name of a
    // refused operation, then replace the member, then call commitChange. The commit comes last
    // because the text it sends is built from contentJson(), which reads the members; called
    // earlier it would save the old notes.
    void addNote(const std::string& text) {
        if (!checkCanChange("addNote")) {
            return;
        }
        Json next = m_notes;
        next.push_back(text);
        m_notes = std::move(next);
        commitChange();
    }

    // Saves the content as it stands, awaited; its text is made only once `release` is ready, so that a test
    // can change the store meanwhile.
    RecordChange saveAwaitedAfter(std::shared_future<void> release, SaveDone done) {
        // The content is copied here, on the caller's side, so the lambda needs nothing from the
        // store when it runs later; a note added in the meantime changes m_notes but not this
        // copy.
        Json content = contentJson();
        return saveAwaited(
            [content, release] {
                release.wait();
                return toJsonText(content);
            },
            std::move(done));
    }
    RecordChange saveAwaitedWith(std::function<std::string()> produceText, SaveDone done) {
        return saveAwaited(std::move(produceText), std::move(done));
    }

protected:
    void applyLoadedJson(const Json& content) override {
        Json notes = content.value("notes", Json::array());
        Json tags = content.value("tags", Json::object());
        // Both kinds are checked before either member is assigned, so a file such as {"notes":"x"}
        // throws and leaves the store as it was rather than half loaded. A missing member takes
        // the default from value() and passes the check.
        if (!notes.is_array() || !tags.is_object()) {
            throw std::runtime_error("notes or tags of the wrong kind");
        }
        m_notes = std::move(notes);
        m_tags = std::move(tags);
    }
    Json contentJson() const override { return {{"notes", m_notes}, {"tags", m_tags}}; }

private:
    Json m_notes = Json::array();
    Json m_tags = Json::object();
};

Json backedSavedContent(const FakeRecordFiles::Call& call) {
    return Json::parse(call.text);
}

class FileBackedStoreTest : public ::testing::Test {
protected:
    FakeRecordFiles files;
    StoreNotices notices;
    NotesStore store{files, &notices};

    std::vector<FakeRecordFiles::Call> saves() const { return files.callsOf(Op::Save, kBackedFile); }
    std::vector<FakeRecordFiles::Call> keeps() const { return files.callsOf(Op::Keep); }

    // The answer has to be in place before loadFromDisk(), and settle() then delivers it, so the
    // load has ended when this returns. It may be called again on the same store, as the test of a
    // later good load does.
    void loadWith(const RecordFiles::TextResult& answer) {
        files.replyLoad(kBackedFile, answer);
        store.loadFromDisk();
        FakeRecordFiles::settle();
    }
};

TEST_F(FileBackedStoreTest, LoadFillsTheStoreAndMissingMembersBecomeEmpty) {
    const struct {
        const char* name;
        const char* file;
        Json notes;
        Json tags;
    } cases[] = {
        {"both members", R"({"notes":["a","b"],"tags":{"z":1,"a":2}})", {"a", "b"}, {{"z", 1}, {"a", 2}}},
        {"tags missing", R"({"notes":["a"]})", {"a"}, Json::object()},
        {"empty object", R"({})", Json::array(), Json::object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRecordFiles files;
        NotesStore store(files);
        QSignalSpy changed(&store, &FileBackedStore::changed);
        QSignalSpy ended(&store, &FileBackedStore::loadEnded);
        files.replyLoad(kBackedFile, BackedFiles::fileText(c.file));
        store.loadFromDisk();
        EXPECT_FALSE(store.isLoaded()) << "the answer comes later";
        FakeRecordFiles::settle();
        EXPECT_TRUE(store.isLoaded());
        EXPECT_FALSE(store.loadFailed());
        EXPECT_EQ(store.notes(), c.notes);
        EXPECT_EQ(store.tags(), c.tags);
        // Dumped text shows the order of the members: the file has z before a, which sorting by
        // key would turn round.
        EXPECT_EQ(store.tags().dump(), c.tags.dump()) << "member order as in the file";
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(ended.count(), 1);
        EXPECT_TRUE(files.callsOf(Op::Save).empty()) << "loading saves nothing";
    }
}

TEST_F(FileBackedStoreTest, FailedLoadLogsThePrefixAndLeavesAnEmptyUsableStore) {
    const struct {
        const char* name;
        RecordFiles::TextResult answer;
        const char* error;  // part of the logged error after the prefix
    } cases[] = {
        {"the host fails", BackedFiles::loadFails("read: permission denied (os error 13)"),
         "read: permission denied (os error 13)"},
        {"not JSON", BackedFiles::fileText("{\"notes\": ["), "parse error"},
        {"not an object", BackedFiles::fileText("[1,2]"), "object"},
        {"member of the wrong kind", BackedFiles::fileText(R"({"notes":"x"})"), "wrong kind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRecordFiles files;
        NotesStore store(files);
        QSignalSpy ended(&store, &FileBackedStore::loadEnded);
        LogCapture log;
        files.replyLoad(kBackedFile, c.answer);
        store.loadFromDisk();
        FakeRecordFiles::settle();

        ASSERT_EQ(log.messages().size(), 1);
        EXPECT_TRUE(log.messages().front().startsWith(kPrefix + " ")) << log.messages().front().toStdString();
        EXPECT_TRUE(log.messages().front().contains(c.error)) << log.messages().front().toStdString();
        // A failed load still counts as ended: isLoaded() and loadFailed() are both true, and
        // changes are allowed on the empty content.
        EXPECT_TRUE(store.isLoaded());
        EXPECT_TRUE(store.loadFailed());
        EXPECT_TRUE(store.canChange());
        EXPECT_EQ(store.notes(), Json::array());
        EXPECT_EQ(ended.count(), 1);
    }
}

TEST_F(FileBackedStoreTest, ChangesBeforeTheLoadHasEndedAreRefused) {
    files.replySave(kBackedFile, BackedFiles::saved());
    LogCapture log;
    store.addNote("before load");  // not even asked to load
    store.loadFromDisk();
    store.addNote("while loading");
    EXPECT_FALSE(store.canChange());
    EXPECT_EQ(store.notes(), Json::array());
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(log.messages().size(), 2);
    EXPECT_TRUE(log.contains("addNote"));

    // No answer was set for this load, so it stays open until it is answered by hand here. The
    // answer arrives within the call, with no settle(), and the next change is already accepted.
    files.answer(files.indexOf(Op::Load, kBackedFile), BackedFiles::fileText(R"({"notes":["from file"]})"));
    store.addNote("after load");
    // The two refused notes are gone, not queued: only the file's note and the one added after the
    // load remain.
    EXPECT_EQ(store.notes(), (Json{"from file", "after load"}));
    ASSERT_EQ(saves().size(), 1u);
}

TEST_F(FileBackedStoreTest, EveryChangeSendsTheWholeContentAtOnceWithoutWaiting) {
    loadWith(BackedFiles::fileText(R"({"notes":["a"],"tags":{"k":"v"}})"));
    QSignalSpy changed(&store, &FileBackedStore::changed);
    store.addNote("b");
    store.addNote("c");
    EXPECT_EQ(changed.count(), 2);
    // Two saves out before any answer, in the order of the changes, each complete.
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 2u);
    // The first text still lacks c, so each text was fixed when its change was made; a host that
    // works through them in order ends with the newest content.
    EXPECT_EQ(backedSavedContent(sent[0]), (Json{{"notes", {"a", "b"}}, {"tags", {{"k", "v"}}}}));
    EXPECT_EQ(backedSavedContent(sent[1]), (Json{{"notes", {"a", "b", "c"}}, {"tags", {{"k", "v"}}}}));
    EXPECT_EQ(sent[1].text, R"({"notes":["a","b","c"],"tags":{"k":"v"}})") << "compact text";
    EXPECT_TRUE(keeps().empty()) << "a good file is never set aside";
}

TEST_F(FileBackedStoreTest, FailedSaveIsLoggedAndTheStoreKeepsItsContent) {
    loadWith(BackedFiles::fileText(R"({})"));
    files.replySave(kBackedFile, BackedFiles::saveFails("write: No space left on device (os error 28)"));
    LogCapture log;
    store.addNote("kept");
    FakeRecordFiles::settle();
    EXPECT_EQ(store.notes(), (Json{"kept"}));
    EXPECT_TRUE(log.contains("No space left on device"));
    EXPECT_TRUE(log.contains("notes.json"));
}

TEST_F(FileBackedStoreTest, AFailedLoadIsNoticedWithItsReasonAndALaterGoodLoadWithdrawsIt) {
    {
        LogCapture quiet;
        loadWith(BackedFiles::loadFails("read: Permission denied (os error 13)"));
    }
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(notices.notices()[0], (StoreNotice{StoreNotice::Kind::LoadFailed,
                                                 QStringLiteral("notes.json"),
                                                 {},
                                                 QStringLiteral("read: Permission denied (os error 13)")}));

    loadWith(BackedFiles::fileText(R"({"notes":["kept"]})"));
    EXPECT_EQ(store.notes(), Json({"kept"}));
    EXPECT_TRUE(notices.notices().empty());
}

// After a failed load the damaged file must survive: it is set aside before anything is saved over it.
class AfterFailedLoad : public FileBackedStoreTest {
protected:
    void SetUp() override {
        LogCapture quiet;
        // The text breaks off inside a string, so parsing fails and the tests of this fixture
        // start with a LoadFailed notice and a file that must not be overwritten yet.
        loadWith(BackedFiles::fileText("{\"notes\": [\"trunc"));
    }
};

TEST_F(AfterFailedLoad, FileIsSetAsideBeforeTheFirstSaveAndThenSavesGoOn) {
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(notices.notices()[0].kind, StoreNotice::Kind::LoadFailed);
    // The first note asks the host to set the file aside; the second finds that request open and
    // only changes memory. No answer to Keep is set, which holds the store in this state until the
    // test answers.
    store.addNote("one");
    store.addNote("two");  // while the host is still setting the file aside
    EXPECT_EQ(store.notes(), (Json{"one", "two"}));
    ASSERT_EQ(keeps().size(), 1u);
    EXPECT_EQ(keeps()[0].file, kBackedFile) << "the store's own file";
    EXPECT_TRUE(saves().empty()) << "nothing is saved before the file is safe";

    files.answer(files.indexOf(Op::Keep, kBackedFile), BackedFiles::keptAs("notes.unreadable-20261216-101500.json"));
    // One save with the latest content, then saves as usual.
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(backedSavedContent(saves()[0]).at("notes"), (Json{"one", "two"}));
    store.addNote("three");
    ASSERT_EQ(saves().size(), 2u);
    EXPECT_EQ(keeps().size(), 1u);
    EXPECT_LT(files.indexOf(Op::Keep, kBackedFile), files.indexOf(Op::Save, kBackedFile));

    ASSERT_EQ(notices.notices().size(), 1u);
    // The LoadFailed notice has been replaced, not joined: the operator now reads the old name and
    // the name under which the unreadable file is kept.
    EXPECT_EQ(
        notices.notices()[0],
        (StoreNotice{
            StoreNotice::Kind::KeptUnreadable, "notes.json", "notes.unreadable-20261216-101500.json", {}}));
}

TEST_F(AfterFailedLoad, NoFileToSetAsideKeepsTheLoadNoticeUntilASaveGoesThrough) {
    // With nothing to set aside there is no old content to lose, so the save may go out. It has no
    // answer set, which leaves the load notice standing until the answer below.
    files.replyKeep(kBackedFile, BackedFiles::nothingToKeep());
    store.addNote("one");
    FakeRecordFiles::settle();
    ASSERT_EQ(saves().size(), 1u);
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(notices.notices()[0].kind, StoreNotice::Kind::LoadFailed) << "nothing was set aside to name";

    files.answer(files.indexOf(Op::Save, kBackedFile), BackedFiles::saved());
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(AfterFailedLoad, WhenTheFileCannotBeSetAsideNothingIsEverSaved) {
    files.replyKeep(kBackedFile, BackedFiles::keepFails("rename: Permission denied (os error 13)"));
    LogCapture log;
    store.addNote("one");
    FakeRecordFiles::settle();
    // The failure to set the file aside is remembered: the second note neither asks again nor
    // saves, hence a single Keep call.
    store.addNote("two");
    FakeRecordFiles::settle();

    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(keeps().size(), 1u);
    EXPECT_TRUE(store.savesBlocked());
    EXPECT_EQ(store.notes(), (Json{"one", "two"})) << "work goes on in memory";
    EXPECT_TRUE(log.contains("Permission denied"));
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(notices.notices()[0].kind, StoreNotice::Kind::CouldNotKeep);
    EXPECT_EQ(notices.notices()[0].fileName, QStringLiteral("notes.json"));
    EXPECT_EQ(notices.notices()[0].error, QStringLiteral("rename: Permission denied (os error 13)"));
}

// An awaited save that cannot reach the host still answers, and says why: a finish tells the operator.
TEST_F(AfterFailedLoad, AnAwaitedSaveThatNeverReachesTheHostSaysWhy) {
    files.replyKeep(kBackedFile, BackedFiles::keepFails("rename: Permission denied (os error 13)"));
    LogCapture log;
    store.addNote("one");
    FakeRecordFiles::settle();
    ASSERT_TRUE(store.savesBlocked());

    std::optional<RecordFiles::SaveResult> blocked;
    // Starting succeeds although saves are blocked; the refusal comes later through the callback.
    // A caller must therefore wait for the answer and not take the true result as a finished save.
    ASSERT_TRUE(store.saveAwaitedWith([] { return std::string(R"({"notes":[]})"); },
                                      [&](const RecordFiles::SaveResult& a) { blocked = a; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocked.has_value(); }, 10000));
    ASSERT_FALSE(*blocked);
    // The Keep had failed before this save was asked for, and the error names the file instead of
    // repeating the host's reason.
    EXPECT_EQ(blocked->error(),
              (RecordFileError{BackedFiles::Kind::SavesStopped,
                               "notes.json could not be set aside, so it is not overwritten"}));
    EXPECT_TRUE(saves().empty());
}

TEST_F(FileBackedStoreTest, AnAwaitedSaveWhoseTextCannotBeMadeSaysWhyAndSendsNothing) {
    loadWith(BackedFiles::fileText(R"({})"));
    LogCapture log;
    std::optional<RecordFiles::SaveResult> answer;
    // The exception from the text function does not escape to the caller; its message becomes the
    // text of the TextNotMade error.
    ASSERT_TRUE(store.saveAwaitedWith([]() -> std::string { throw std::runtime_error("out of memory"); },
                                      [&](const RecordFiles::SaveResult& a) { answer = a; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    ASSERT_FALSE(*answer);
    EXPECT_EQ(answer->error(), (RecordFileError{BackedFiles::Kind::TextNotMade, "out of memory"}));
    EXPECT_TRUE(saves().empty());
    // The failure also ends the awaiting state; otherwise later changes would wait for a save that
    // was not sent.
    EXPECT_FALSE(store.isAwaitingSave());
    EXPECT_TRUE(log.contains("out of memory"));
}

}  // namespace

TEST_F(FileBackedStoreTest, AChangeMadeWhileAnAwaitedSaveIsWrittenOutReachesTheHostAfterIt) {
    loadWith(BackedFiles::fileText(R"({})"));
    files.replySave(kBackedFile, BackedFiles::saved());
    store.addNote("a");
    // Keeps the text of the awaited save from being finished until the test sets it, so the note b
    // surely falls in between.
    std::promise<void> release;
    std::optional<RecordFiles::SaveResult> answer;
    ASSERT_TRUE(store.saveAwaitedAfter(release.get_future().share(),
                                       [&](const RecordFiles::SaveResult& a) { answer = a; }));
    EXPECT_TRUE(store.isAwaitingSave());
    // An empty future is enough here: the second call is refused before its text function could
    // wait on it.
    const RecordChange second = store.saveAwaitedAfter({}, [](const RecordFiles::SaveResult&) {});
    ASSERT_FALSE(second) << "one awaited save at a time";
    EXPECT_EQ(second.error().kind, RecordChangeError::Kind::AwaitingSave);
    EXPECT_EQ(second.error().text, QStringLiteral("an awaited save of notes.json is under way"));

    store.addNote("b");
    EXPECT_EQ(saves().size(), 1u) << "sent now, it would be overwritten by the older content";
    release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    const auto sent = saves();
    // The change a, then the awaited save copied before b existed, then the held-back change with
    // both notes.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(backedSavedContent(sent[1]).at("notes"), Json({"a"}));
    EXPECT_EQ(backedSavedContent(sent[2]).at("notes"), Json({"a", "b"}));
    EXPECT_TRUE(answer->isOk());
    EXPECT_FALSE(store.isAwaitingSave());
}

// The host refuses to save more than 10,485,760 bytes; a file that big was not written by us and cannot be
// written back, which the operator hears when it loads.
TEST_F(FileBackedStoreTest, AFileHoldingMoreThanASaveTakesIsNoticedWhenItLoadsAndStaysReadable) {
    constexpr std::size_t kSaveLimit = 10'485'760;
    const std::string prefix = R"({"notes":[")";
    // prefix has 11 characters and suffix 13, so the case at the limit holds 10,485,760 - 24 =
    // 10,485,736 x's. The empty tags are spelled out because the store writes them too, and the
    // compact text then matches the file byte for byte.
    const std::string suffix = R"("],"tags":{}})";  // the file as the store writes it back
    const struct {
        const char* name;
        std::string file;
        // Whether the operator is told; what counts is the size of the text written back. The
        // spaces case is 74 bytes over the limit as a file (1 + 200 + 10 - 150 + 13), yet without
        // its 200 spaces it is 126 bytes under.
        bool noticed;
    } cases[] = {
        {"one byte over", prefix + std::string(kSaveLimit - prefix.size() - suffix.size() + 1, 'x') + suffix,
         true},
        {"exactly the limit", prefix + std::string(kSaveLimit - prefix.size() - suffix.size(), 'x') + suffix,
         false},
        // Laid out for reading: the file is over, the content as saved is not.
        {"spaces over",
         "{" + std::string(200, ' ') + prefix.substr(1) + std::string(kSaveLimit - 150, 'x') + suffix, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRecordFiles files;
        StoreNotices notices;
        NotesStore store(files, &notices);
        LogCapture log;
        files.replyLoad(kBackedFile, BackedFiles::fileText(c.file));
        store.loadFromDisk();
        FakeRecordFiles::settle();
        ASSERT_FALSE(store.loadFailed());
        EXPECT_EQ(store.notes().size(), 1u) << "the records can be read all the same";
        if (!c.noticed) {
            EXPECT_TRUE(notices.notices().empty());
            continue;
        }
        ASSERT_EQ(notices.notices().size(), 1u);
        EXPECT_EQ(notices.notices()[0],
                  (StoreNotice{StoreNotice::Kind::TooLargeToSave, QStringLiteral("notes.json"), {}, {}}));
        // Once a save goes through, the file is small enough again.
        files.replySave(kBackedFile, BackedFiles::saved());
        store.addNote("y");
        FakeRecordFiles::settle();
        // Adding y has made the content longer still; it is the host accepting the save that
        // withdraws the notice, not a smaller content.
        EXPECT_TRUE(notices.notices().empty());
    }
}

TEST_F(FileBackedStoreTest, FailedSaveShowsANoticeKeepsTheDataAndTheNextGoodSaveWithdrawsIt) {
    loadWith(BackedFiles::fileText(R"({"notes":[]})"));
    LogCapture log;
    files.replySave(kBackedFile, BackedFiles::saveFails("Notes data too large", BackedFiles::Kind::TooLarge));
    store.addNote("a");
    FakeRecordFiles::settle();
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(notices.notices()[0],
              (StoreNotice{
                  StoreNotice::Kind::SaveFailed, QStringLiteral("notes.json"), {}, "Notes data too large"}));
    EXPECT_EQ(store.notes(), Json({"a"})) << "the change stays in memory";

    // A second failure replaces the notice instead of piling up banners.
    files.replySave(kBackedFile, BackedFiles::saveFails("write: No space left on device (os error 28)"));
    store.addNote("b");
    FakeRecordFiles::settle();
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(notices.notices()[0].error, QStringLiteral("write: No space left on device (os error 28)"));

    // The next change sends everything again; once it is saved the notice goes.
    files.replySave(kBackedFile, BackedFiles::saved());
    store.addNote("c");
    FakeRecordFiles::settle();
    // The two failed saves are not repeated one by one; the third carries a and b along with c.
    EXPECT_EQ(backedSavedContent(saves().back()).at("notes"), Json({"a", "b", "c"}));
    EXPECT_TRUE(notices.notices().empty());
}
