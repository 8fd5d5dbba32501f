/*
 * Checks how HistoryStore changes its list of games, what text it saves and what happens when a
 * save fails. LoadedHistory provides a store already loaded with two games; its operations change
 * the list at once and send all of it. addSessionSaved works the other way round: the text with
 * the new game is sent first, and the list takes the game only after a good answer. Changes need a
 * load that has ended, and the awaited answer arrives while the event loop runs.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "src/host/StoreNotices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/HistorySessions.h"
#include "tests/support/LogCapture.h"
#include "ui/club/HistoryStore.h"

namespace {

using HistoryFiles = FakeRecordFiles;
using SaveResult = RecordFiles::SaveResult;
constexpr RecordFile kHistoryFile = RecordFile::GameHistory;

// A history store whose host answers saves with `saveAnswer`, loaded with two games "s1" and "s2".
struct LoadedHistory {
    // Runs after the members below are built, so the store already refers to the host when the
    // answers are set. The seed goes through stateToJson(), so the loaded file has the same form
    // as the store's own, and settle() ends the load before a test makes its first change.
    explicit LoadedHistory(const SaveResult& saveAnswer = HistoryFiles::saved()) {
        HistoryState seeded;
        seeded.sessions = {threePlayerSession("s1"), threePlayerSession("s2")};
        files.replyLoad(kHistoryFile, HistoryFiles::fileText(HistoryStore::stateToJson(seeded).dump()));
        files.replySave(kHistoryFile, saveAnswer);
        store.loadFromDisk();
        FakeRecordFiles::settle();
    }

    std::vector<QString> ids() const {
        std::vector<QString> out;
        for (const Session& session : store.state().sessions) {
            out.push_back(session.id);
        }
        return out;
    }

    // The file as the latest save wrote it.
    Json savedFile() const {
        // Guards back(), which is undefined on an empty list; the test fails with a message and
        // goes on with a null Json.
        const auto saves = this->saves();
        if (saves.empty()) {
            ADD_FAILURE() << "nothing was saved";
            return Json();
        }
        return Json::parse(saves.back().text);
    }
    std::vector<FakeRecordFiles::Call> saves() const { return files.callsOf(HistoryFiles::Op::Save, kHistoryFile); }

    // The store comes last because it is built from the three others and must be destroyed before
    // them.
    FakeClock clock;
    FakeRecordFiles files;
    StoreNotices notices;
    HistoryStore store{files, clock, &notices};
};

TEST(HistoryStore, EachOperationChangesOnlyWhatItNamesAndSavesTheWholeList) {
    struct Case {
        const char* what;
        std::function<RecordChange(HistoryStore&)> operation;
        std::vector<QString> ids;
        std::function<void(const HistoryState&)> check;
    };
    const auto untouched = [](const HistoryState& state) {
        EXPECT_EQ(state.sessions[0], threePlayerSession("s1"));
        EXPECT_EQ(state.sessions[1], threePlayerSession("s2"));
    };
    const std::vector<Case> cases = {
        {"addSession puts the game in front",
         [](HistoryStore& s) { return s.addSession(threePlayerSession("new")); },
         {"new", "s1", "s2"},
         [](const HistoryState&) {}},
        {"deleteSession removes only that game",
         [](HistoryStore& s) { return s.deleteSession(QStringLiteral("s1")); },
         {"s2"},
         [](const HistoryState& state) { EXPECT_EQ(state.sessions[0], threePlayerSession("s2")); }},
        {"updateNotes sets the notes of that game only",
         [](HistoryStore& s) { return s.updateNotes(QStringLiteral("s2"), QStringLiteral("стол 2")); },
         {"s1", "s2"},
         [](const HistoryState& state) {
             EXPECT_EQ(state.sessions[0].notes, QString());
             EXPECT_EQ(state.sessions[1].notes, QStringLiteral("стол 2"));
         }},
        {"setPlayerPayment settles one player of that game and stamps the time",
         [](HistoryStore& s) {
             return s.setPlayerPayment(QStringLiteral("s2"), QStringLiteral("a"), PaymentMethod::Card);
         },
         {"s1", "s2"},
         [](const HistoryState& state) {
             const SessionPlayer& settled = state.sessions[1].players[1];
             EXPECT_EQ(settled.player.paymentMethod, PaymentMethod::Card);
             EXPECT_TRUE(settled.isPaid);
             // The clock is not set in this test, so this is the time FakeClock starts with;
             // paidAt comes from the store's clock and not from the caller.
             EXPECT_EQ(settled.paidAt, std::optional<qint64>(1'700'000'000'000));
             EXPECT_EQ(state.sessions[1].summary.totalUnpaid, 800);
             EXPECT_EQ(state.sessions[0], threePlayerSession("s1")) << "the other game is untouched";
         }},
        {"an unknown session id changes nothing",
         [](HistoryStore& s) { return s.deleteSession(QStringLiteral("gone")); },
         {"s1", "s2"},
         untouched},
        {"an unknown player id changes nothing",
         [](HistoryStore& s) {
             return s.setPlayerPayment(QStringLiteral("s1"), QStringLiteral("nobody"), PaymentMethod::Cash);
         },
         {"s1", "s2"},
         untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedHistory history;
        // Attached after the constructor has ended the load, so the load's own signal is not
        // counted.
        QSignalSpy changed(&history.store, &FileBackedStore::changed);

        EXPECT_TRUE(c.operation(history.store));
        EXPECT_EQ(history.ids(), c.ids);
        c.check(history.store.state());
        // One signal even when the id matched nothing. DatabaseStore differs here: updating or
        // removing an unknown id sends no save.
        EXPECT_EQ(changed.count(), 1);
        // Saved even when the id missed: every operation saves the whole list, which also retries a failed save.
        ASSERT_EQ(history.saves().size(), 1u);
        EXPECT_EQ(history.savedFile(), HistoryStore::stateToJson(history.store.state()));
    }
}

TEST(HistoryStore, TheSavedFileHoldsOnlyTheSessionsKeyWrittenCompactly) {
    LoadedHistory history;
    ASSERT_TRUE(history.store.updateNotes(QStringLiteral("s1"), QStringLiteral("x")));
    const std::string text = history.saves().back().text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // rfind with position 0 can match only at the start, so this says the text begins with the
    // sessions key and the id of the first game.
    EXPECT_EQ(text.rfind(R"({"sessions":[{"id":"s1")", 0), 0u) << text.substr(0, 40);
}

TEST(HistoryStore, NothingChangesBeforeTheLoadHasEnded) {
    FakeClock clock;
    FakeRecordFiles files;  // the load is never answered
    HistoryStore store{files, clock};
    LogCapture log;
    store.loadFromDisk();
    EXPECT_FALSE(store.addSession(threePlayerSession()));
    EXPECT_TRUE(store.state().sessions.empty());
    EXPECT_TRUE(files.callsOf(HistoryFiles::Op::Save, kHistoryFile).empty()) << "an empty list must not replace the file";
}

TEST(HistoryStore, AFailedSaveIsNoticedKeepsTheChangeAndTheNextChangeSavesEverything) {
    LoadedHistory history(HistoryFiles::saveFails(QStringLiteral("Disk full")));
    LogCapture log;
    ASSERT_TRUE(
        history.store.setPlayerPayment(QStringLiteral("s1"), QStringLiteral("a"), PaymentMethod::Cash))
        << "the change is made; only its save fails";
    FakeRecordFiles::settle();

    ASSERT_EQ(history.notices.notices().size(), 1u);
    const StoreNotice& notice = history.notices.notices().front();
    EXPECT_EQ(notice.kind, StoreNotice::Kind::SaveFailed);
    EXPECT_EQ(notice.fileName, QStringLiteral("game-history.json"));
    EXPECT_EQ(notice.error, QStringLiteral("Disk full"));
    EXPECT_TRUE(history.store.state().sessions[0].players[1].isPaid) << "the change stays in memory";

    history.files.replySave(kHistoryFile, HistoryFiles::saved());
    ASSERT_TRUE(history.store.updateNotes(QStringLiteral("s2"), QStringLiteral("n")));
    FakeRecordFiles::settle();
    const Json saved = history.savedFile();
    // Session 0 is s1 and player 1 is a: the payment whose save failed travels in the save made
    // for the notes of s2.
    EXPECT_TRUE(saved["sessions"][0]["players"][1]["isPaid"].get<bool>())
        << "the earlier change is saved too";
    EXPECT_TRUE(history.notices.notices().empty()) << "a good save withdraws the notice";
}

}  // namespace

namespace {

// Runs the event loop until the awaited save has answered (its text is made on a worker thread).
bool waitForAnswer(const std::optional<SaveResult>& answer) {
    // At most 400 waits of 5 ms, about 2 seconds. qWait() keeps handling events, which a plain
    // sleep would not, so the callback can run; on a timeout the result is false and the caller's
    // assertion ends the test.
    for (int i = 0; i < 400 && !answer; ++i) {
        QTest::qWait(5);
    }
    return answer.has_value();
}

TEST(HistoryStore, AFinishedGameJoinsTheListOnlyOnceTheFileHoldsIt) {
    struct Case {
        const char* what;
        RecordFiles::KeepResult keepAnswer;  // the unreadable file is set aside first
        SaveResult saveAnswer;
        std::optional<RecordFileError> error;  // what the caller hears when it is not saved
    };
    const std::vector<Case> cases = {
        {"saved", HistoryFiles::nothingToKeep(), HistoryFiles::saved(), std::nullopt},
        {"write failed", HistoryFiles::nothingToKeep(), HistoryFiles::saveFails(QStringLiteral("disk full")),
         RecordFileError{RecordFileError::Kind::WriteFailed, QStringLiteral("disk full")}},
        // The host's reason, told as what it means for the save.
        {"not set aside", HistoryFiles::keepFails(QStringLiteral("read-only")), HistoryFiles::saved(),
         RecordFileError{RecordFileError::Kind::SavesStopped, QStringLiteral("read-only")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClock clock;
        FakeRecordFiles files;
        HistoryStore store{files, clock};
        // A file that is not JSON makes the load fail, which forces the set-aside step before the
        // save; that lets the table cover a failure of either step.
        files.replyLoad(kHistoryFile, HistoryFiles::fileText("not json"));
        files.replyKeep(kHistoryFile, c.keepAnswer);
        files.replySave(kHistoryFile, c.saveAnswer);
        LogCapture log;
        store.loadFromDisk();
        FakeRecordFiles::settle();

        std::optional<SaveResult> answer;
        // A true result says only that the save has started. answer is captured by reference and
        // filled by the callback, so it must outlive the wait below.
        ASSERT_TRUE(store.addSessionSaved(threePlayerSession("new"),
                                          [&](const SaveResult& result) { answer = result; }));
        EXPECT_TRUE(store.state().sessions.empty()) << "not before the answer";
        ASSERT_TRUE(waitForAnswer(answer));
        const bool saved = !c.error;
        ASSERT_EQ(answer->isOk(), saved);
        if (!saved) {
            // In the last case this save itself had to wait for the set-aside, and the host's
            // read-only text is passed on under the kind SavesStopped.
            EXPECT_EQ(answer->error(), *c.error);
        }
        // In memory the list follows the answer: one game after a good save, none after a failed
        // one.
        EXPECT_EQ(store.state().sessions.size(), saved ? 1u : 0u);
        EXPECT_FALSE(store.isAwaitingSave());
        // nothingToKeep() counts as a good answer, so the first two cases reach the save.
        if (c.keepAnswer.isOk()) {
            ASSERT_EQ(files.callsOf(HistoryFiles::Op::Save, kHistoryFile).size(), 1u);
            // The sent text holds the new game even where the write failed and the list stayed
            // empty, so it was not made from the state as it stood.
            EXPECT_EQ(Json::parse(files.callsOf(HistoryFiles::Op::Save, kHistoryFile)[0].text)["sessions"][0]["id"], "new");
        } else {
            EXPECT_TRUE(files.callsOf(HistoryFiles::Op::Save, kHistoryFile).empty())
                << "the unreadable file is never overwritten";
        }
    }
}

}  // namespace
