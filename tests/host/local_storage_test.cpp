/*
 * Checks a key-value store that answers from memory and saves all its items as one JSON object in
 * a file. Changes are gathered for a short window and written together, on an IoWorker if the
 * storage was given one; flushNow() and destruction do not wait for the window. The rest covers
 * what happens when the disk does not cooperate: failed writes, damaged files that are set aside,
 * and a storage that can only work in memory. StoreNotices carries those troubles to the operator,
 * and LogCapture counts what reaches the log.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "src/base/Json.h"
#include "src/host/AtomicFile.h"
#include "src/host/IoWorker.h"
#include "src/host/LocalStorage.h"
#include "src/host/StoreNotices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

namespace {

// A file that cannot be read gives empty bytes, the same as an empty file, so compare the result
// with expected content and do not use it to test for existence.
QByteArray fileBytes(const QString& path) {
    const Result<QByteArray> read = readWholeFile(path);
    return read.isOk() ? read.value() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that; a failure ends only this helper and not the calling
// test. The file is closed when `file` goes out of scope.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class LocalStorageTest : public ::testing::Test {
protected:
    TempDataDir dir;
    // Built from `dir`, so `dir` has to be declared first.
    QString path = dir.filePath(QStringLiteral("local-storage.json"));
};

TEST_F(LocalStorageTest, ManyWritesInOneWindowCostOneDiskWriteHoldingTheLatestValues) {
    IoWorker worker;
    LocalStorage storage(path, &worker);
    for (int i = 0; i < 200; ++i) {
        storage.setItem(QStringLiteral("poker-timer"), QString::number(i));
    }
    storage.setItem(QStringLiteral("poker-language"), QStringLiteral("en"));
    // Set and removed within the same window: the key must leave no trace in the file, which is
    // why the expected JSON below holds the timer alone.
    storage.removeItem(QStringLiteral("poker-language"));

    // Memory changes at once; the disk waits for the window to close.
    EXPECT_EQ(storage.getItem(QStringLiteral("poker-timer")), QStringLiteral("199"));
    EXPECT_EQ(storage.diskWriteCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(path));

    ASSERT_TRUE(QTest::qWaitFor([&] { return storage.diskWriteCount() > 0; }, 3000));
    // The count can rise before the worker has finished, so the queue is drained before the file
    // is read.
    worker.drain();
    EXPECT_EQ(storage.diskWriteCount(), 1);
    EXPECT_EQ(parseJson(fileBytes(path).toStdString()), (Json{{"poker-timer", "199"}}));

    // Writes that keep coming do not postpone the flush for ever: a clock writing every frame still
    // reaches the disk within the window.
    const int before = storage.diskWriteCount();
    QElapsedTimer elapsed;
    elapsed.start();
    // A change arrives about every 16 ms. A window that started again with each change would never
    // close, and the loop would give up after 3 seconds with the count unchanged.
    for (int i = 0; storage.diskWriteCount() == before && elapsed.elapsed() < 3000; ++i) {
        storage.setItem(QStringLiteral("poker-timer"), QStringLiteral("tick %1").arg(i));
        QTest::qWait(16);
    }
    EXPECT_EQ(storage.diskWriteCount(), before + 1);
}

TEST_F(LocalStorageTest, WritingTheSameTextAgainIsNoChange) {
    LocalStorage storage(path);
    storage.setItem(QStringLiteral("k"), QStringLiteral("v"));
    storage.flushNow();
    // Neither the same text nor the removal of an absent key marks the storage as changed, so the
    // second flushNow() has nothing to write and the count stays at 1.
    storage.setItem(QStringLiteral("k"), QStringLiteral("v"));
    storage.removeItem(QStringLiteral("absent"));
    storage.flushNow();
    EXPECT_EQ(storage.diskWriteCount(), 1);
}

TEST_F(LocalStorageTest, ContentSurvivesIntoTheNextInstanceWithoutWaitingForTheWindow) {
    // JSON text inside a JSON string, with escaped quotes, Cyrillic letters, a newline, a tab and
    // a euro sign: each has to survive being escaped, encoded as UTF-8 and read back.
    const QString awkward =
        QStringLiteral("{\"state\":{\"name\":\"Турнир \\\"Пятница\\\"\"},\"version\":0}\n\t€");
    {
        // Declared before the storage and so destroyed after it; the storage needs a living worker
        // for its last write.
        IoWorker worker;
        LocalStorage storage(path, &worker);
        storage.setItem(QStringLiteral("poker-tournament"), awkward);
        storage.setItem(QStringLiteral("poker-players"), QStringLiteral("[]"));
        storage.setItem(QStringLiteral("gone"), QStringLiteral("x"));
        // Puts a first version on its way with "gone" in it and the players as "[]". If that write
        // landed after the final one, the reopened storage would show these older values.
        storage.flushNow();
        storage.removeItem(QStringLiteral("gone"));
        storage.setItem(QStringLiteral("poker-players"), QStringLiteral("[1]"));
        // Destroyed with changes pending and a write possibly queued: both must land, the later last.
    }
    LocalStorage reopened(path);
    EXPECT_EQ(reopened.getItem(QStringLiteral("poker-tournament")), awkward);
    EXPECT_EQ(reopened.getItem(QStringLiteral("poker-players")), QStringLiteral("[1]"));
    EXPECT_EQ(reopened.getItem(QStringLiteral("gone")), std::nullopt);
    EXPECT_TRUE(reopened.keptUnreadableFile().isEmpty());
}

// A write that fails (a full disk, a folder made read-only) is said in the log once per run of failures, and
// shown to the operator until a write succeeds again; every write still tries.
TEST_F(LocalStorageTest, AFailedWriteIsNoticedOnceAndWithdrawnByTheNextGoodOne) {
    IoWorker worker;
    LocalStorage storage(path, &worker);
    StoreNotices notices;
    storage.reportTo(notices);
    // Looks the notice up afresh on each call and gives nullopt once it has been withdrawn, so the
    // same check serves for both appearing and disappearing.
    const auto failureNotice = [&]() -> std::optional<StoreNotice> {
        for (const StoreNotice& notice : notices.notices()) {
            if (notice.kind == StoreNotice::Kind::SaveFailed && notice.fileName == "local-storage.json") {
                return notice;
            }
        }
        return std::nullopt;
    };
    // Waits for the next flush and its answer; the flush runs on the worker, the answer comes back queued.
    const auto changeAndWaitForTheDisk = [&](const QString& value) {
        // Failed attempts count as well, or the wait below would time out while the folder is in
        // the way. Each call needs a new value, because setting the same text would cause no
        // write.
        const int before = storage.diskWriteCount();
        storage.setItem(QStringLiteral("poker-timer"), value);
        EXPECT_TRUE(QTest::qWaitFor([&] { return storage.diskWriteCount() > before; }, 5000));
        // The order matters: drain() lets the worker finish the write, and only then is there a
        // queued answer for processEvents() to deliver.
        worker.drain();
        QCoreApplication::processEvents();
    };

    LogCapture log;
    // Even root cannot replace a folder that holds something with a file.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/in-the-way")));
    changeAndWaitForTheDisk(QStringLiteral("1"));
    ASSERT_TRUE(failureNotice().has_value()) << "the window shows it";
    EXPECT_FALSE(failureNotice()->error.isEmpty());
    for (int i = 2; i <= 4; ++i) {
        changeAndWaitForTheDisk(QString::number(i));
    }
    // Four writes have failed by now, the values 1 to 4, and the log holds one message for them
    // all.
    EXPECT_EQ(log.messages().size(), 1) << log.messages().join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(failureNotice()->error)) << "the log names the reason too";
    EXPECT_EQ(notices.notices().size(), 1u) << "one notice however many writes failed";

    ASSERT_TRUE(QDir(path).removeRecursively());
    changeAndWaitForTheDisk(QStringLiteral("5"));
    EXPECT_FALSE(failureNotice().has_value());
    // The second message is the one about recovery, so a run of failures costs two lines in the
    // log: one at its start and one at its end.
    EXPECT_EQ(log.messages().size(), 2) << "once more when it writes again";
    EXPECT_EQ(parseJson(fileBytes(path).toStdString())->at("poker-timer"), "5");

    // What failed last is written at exit, even without a later change.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/in-the-way")));
    changeAndWaitForTheDisk(QStringLiteral("6"));
    ASSERT_TRUE(QDir(path).removeRecursively());
    // No item has changed since the write of "6" failed, so this writes only because a failed
    // write leaves its content marked as unsaved.
    storage.flushNow();
    EXPECT_EQ(parseJson(fileBytes(path).toStdString())->at("poker-timer"), "6");
}

TEST_F(LocalStorageTest, MissingFolderIsCreated) {
    const QString nested = dir.filePath(QStringLiteral("a/b/local-storage.json"));
    {
        LocalStorage storage(nested);
        EXPECT_TRUE(storage.isAvailable());
        // There is no flushNow() here: destroying the storage at the end of the block is what
        // writes the file.
        storage.setItem(QStringLiteral("k"), QStringLiteral("v"));
    }
    EXPECT_EQ(LocalStorage(nested).getItem(QStringLiteral("k")), QStringLiteral("v"));
}

TEST_F(LocalStorageTest, AnEmptyFileIsAFirstStart) {
    // Blank space alone counts as empty, so nothing is set aside and the storage is usable at
    // once.
    writeBytes(path, " \n");
    LocalStorage storage(path);
    EXPECT_TRUE(storage.isAvailable());
    EXPECT_TRUE(storage.keptUnreadableFile().isEmpty());
    EXPECT_EQ(storage.getItem(QStringLiteral("k")), std::nullopt);
}

// One kind of damage. The name becomes part of the test's name, so it is limited to letters and
// digits.
struct UnreadableCase {
    const char* name;
    QByteArray content;
};

// Each damage, with the file read by the storage itself or read ahead on start-up's other thread.
class UnreadableFileTest : public LocalStorageTest,
                           public ::testing::WithParamInterface<std::tuple<UnreadableCase, bool>> {};

TEST_P(UnreadableFileTest, IsSetAsideWholeAndNeverOverwritten) {
    const auto& [damage, readAhead] = GetParam();
    const QByteArray damaged = damage.content;
    writeBytes(path, damaged);

    StoreNotices notices;
    std::optional<StoreNotice> heard;
    // Connected before reportTo() is called, and no event loop runs before `heard` is checked, so
    // the notice has to be raised directly within that call.
    QObject::connect(&notices, &StoreNotices::noticeAdded, [&](const StoreNotice& n) { heard = n; });
    {
        // The two ways in: the file's content read beforehand and handed over, or the storage
        // reading the path itself. All the expectations below hold for both.
        const auto storage = readAhead ? std::make_unique<LocalStorage>(readLocalStorageFile(path), nullptr)
                                       : std::make_unique<LocalStorage>(path);
        storage->reportTo(notices);

        EXPECT_TRUE(storage->isAvailable());
        EXPECT_EQ(storage->getItem(QStringLiteral("poker-settings")), std::nullopt);
        const QString kept = storage->keptUnreadableFile();
        // The name is built from the original one plus a stamp of eight digits, a hyphen and six
        // digits, and it keeps the .json ending.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^local-storage\\.unreadable-\\d{8}-\\d{6}\\.json$"))
                        .match(kept)
                        .hasMatch())
            << kept.toStdString();
        EXPECT_EQ(fileBytes(dir.filePath(kept)), damaged);
        ASSERT_TRUE(heard.has_value());
        EXPECT_EQ(heard->kind, StoreNotice::Kind::KeptUnreadable);
        EXPECT_EQ(heard->fileName, QStringLiteral("local-storage.json"));
        EXPECT_EQ(heard->keptName, kept);

        // Work goes on: new content is written to a fresh file, the kept one stays as it was.
        storage->setItem(QStringLiteral("poker-language"),
                         QStringLiteral("{\"state\":{\"lang\":\"en\"},\"version\":0}"));
        storage->flushNow();
        EXPECT_EQ(fileBytes(dir.filePath(kept)), damaged);
    }
    // Nothing is set aside this time, which shows that the file written after the damage is a
    // valid one under the usual name.
    LocalStorage reopened(path);
    EXPECT_TRUE(reopened.keptUnreadableFile().isEmpty());
    EXPECT_TRUE(reopened.getItem(QStringLiteral("poker-language")).has_value());
}

// Five kinds of damage, each with and without reading ahead, make ten tests. The length 10 is
// given for the binary case because its content starts with a zero byte: taken as a C string it
// would be empty, and an empty file is a first start and not damage.
INSTANTIATE_TEST_SUITE_P(
    Damaged, UnreadableFileTest,
    ::testing::Combine(
        ::testing::Values(UnreadableCase{"TruncatedJson", QByteArray("{\"poker-settings\": \"{\\\"sta")},
                          UnreadableCase{"NotAnObject", QByteArray("[\"poker-settings\"]")},
                          UnreadableCase{"ValueNotText", QByteArray("{\"poker-timer\": {\"state\": {}}}")},
                          UnreadableCase{"InvalidUtf8", QByteArray("{\"poker-language\": \"\xff\xfe\"}")},
                          UnreadableCase{"Binary", QByteArray("\x00\x01\x02garbage", 10)}),
        ::testing::Bool()),
    [](const auto& info) {
        // Gives names such as "Binary" and "BinaryReadAhead"; the suffix keeps the two runs of one
        // case apart.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "ReadAhead" : "");
    });

TEST_F(LocalStorageTest, AFileReadAheadIsTakenOverWithItsJsonObjectsParsed) {
    // Four kinds of text: a whole object, a bare word, an object cut short and an array. All four
    // are kept as items, but only the first is also handed over parsed.
    const Json items = {{"poker-timer", R"({"state":{"running":true},"version":0})"},
                        {"poker-language", "en"},
                        {"poker-broken", "{\"state\":"},
                        {"poker-list", "[1,2]"}};
    writeBytes(path, QByteArray::fromStdString(toJsonText(items)));

    const LocalStorageFile read = readLocalStorageFile(path);
    ASSERT_TRUE(read.items.isOk());
    EXPECT_EQ(read.items.value().size(), 4);
    // Only objects are parsed ahead; a text that does not parse is left for its reader to report.
    EXPECT_EQ(read.parsedItems.keys(), QList<QString>{QStringLiteral("poker-timer")});

    LocalStorage storage(read, nullptr);
    EXPECT_EQ(storage.getItem(QStringLiteral("poker-broken")), QStringLiteral("{\"state\":"));
    // Taking a parsed item gives it away: the first call returns the object and the second one
    // nothing.
    EXPECT_EQ(storage.takeParsedItem(QStringLiteral("poker-timer")),
              (Json{{"state", {{"running", true}}}, {"version", 0}}));
    EXPECT_EQ(storage.takeParsedItem(QStringLiteral("poker-timer")), std::nullopt);

    // The storage writes where the file was read from.
    storage.setItem(QStringLiteral("poker-language"), QStringLiteral("ru"));
    storage.flushNow();
    EXPECT_EQ(parseJson(fileBytes(path).toStdString())->at("poker-language"), "ru");
}

TEST_F(LocalStorageTest, AParsedItemIsNotHandedOutOnceTheItemChanged) {
    const QString key = QStringLiteral("poker-timer");
    writeBytes(path,
               QByteArray::fromStdString(toJsonText(Json{{"poker-timer", R"({"state":{},"version":0})"}})));
    // The three ways to change an item. After any of them the object parsed from the file no
    // longer matches the item, so handing it out would bring back old state.
    const std::pair<const char*, std::function<void(LocalStorage&)>> changes[] = {
        {"set", [&](LocalStorage& s) { s.setItem(key, QStringLiteral("{}")); }},
        {"set later", [&](LocalStorage& s) { s.setItemLater(key, [] { return QStringLiteral("{}"); }); }},
        {"removed", [&](LocalStorage& s) { s.removeItem(key); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Each round opens the file again, and the previous storage wrote its change when
        // destroyed. From the second round on the item is therefore "{}", still an object; the
        // removal comes last because it leaves no item behind.
        LocalStorage storage(path);
        change(storage);
        EXPECT_EQ(storage.takeParsedItem(key), std::nullopt);
    }
}

TEST_F(LocalStorageTest, UnreadableFileThatCannotBeSetAsideIsLeftAloneAndWorkGoesOnInMemory) {
    const QByteArray damaged("{not json");
    writeBytes(path, damaged);
    // Occupy every name the file could be set aside under in the next seconds.
    const QDateTime now = QDateTime::currentDateTime();
    // Names are made from the time, so the loop takes the twelve from one second ago to ten
    // seconds ahead. Each is a folder with something in it, which a rename cannot replace.
    for (int s = -1; s <= 10; ++s) {
        ASSERT_TRUE(QDir().mkpath(unreadableFileName(path, now.addSecs(s)) + QStringLiteral("/occupied")));
    }

    LogCapture log;
    {
        LocalStorage storage(path);
        EXPECT_FALSE(storage.isAvailable());
        EXPECT_TRUE(storage.keptUnreadableFile().isEmpty());
        storage.setItem(QStringLiteral("k"), QStringLiteral("v"));
        EXPECT_EQ(storage.getItem(QStringLiteral("k")), QStringLiteral("v"));
        // An explicit flush and then the destructor both get a chance to write, and the damaged
        // file must be unchanged after both, because it is the only copy.
        storage.flushNow();
    }
    EXPECT_EQ(fileBytes(path), damaged);
    EXPECT_FALSE(log.messages().isEmpty());
}

// Both ways of ending up without a usable storage behave alike.
TEST_F(LocalStorageTest, UnavailableStorageKeepsChangesInMemoryAndSaysSoOnce) {
    // An ordinary file where a folder is needed: nothing can be created below it, whatever rights
    // the test runs with.
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString underFile = dir.filePath(QStringLiteral("not-a-folder/local-storage.json"));

    const struct {
        const char* name;
        std::function<std::unique_ptr<LocalStorage>()> make;
        QString reason;
    } cases[] = {
        {"unavailable()", [] { return LocalStorage::unavailable(QStringLiteral("HOME is not set")); },
         QStringLiteral("HOME is not set")},
        {"folder cannot be created", [&] { return std::make_unique<LocalStorage>(underFile); },
         QStringLiteral("the folder %1 cannot be created or written")
             .arg(QFileInfo(underFile).absolutePath())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LocalStorage> storage;
        {
            // Takes in whatever is logged while the storage is being made, so that the count
            // further down covers only the changes.
            LogCapture quiet;
            storage = c.make();
        }
        EXPECT_FALSE(storage->isAvailable());
        // The operator hears it before setting up a game that would not be there after a restart.
        StoreNotices notices;
        storage->reportTo(notices);
        ASSERT_EQ(notices.notices().size(), 1u);
        EXPECT_EQ(
            notices.notices()[0],
            (StoreNotice{
                StoreNotice::Kind::StorageUnavailable, QStringLiteral("local-storage.json"), {}, c.reason}));

        // A running clock changes the storage every frame: the log hears of it once, not every frame.
        LogCapture log;
        for (int frame = 0; frame < 60; ++frame) {
            storage->setItem(QStringLiteral("poker-timer"), QString::number(frame));
        }
        storage->removeItem(QStringLiteral("poker-timer"));
        // Sixty changes and one removal, but a single message.
        EXPECT_EQ(log.messages().size(), 1) << log.messages().join(u'\n').toStdString();
        storage->setItem(QStringLiteral("poker-timer"), QStringLiteral("3"));
        EXPECT_EQ(storage->getItem(QStringLiteral("poker-timer")), QStringLiteral("3"));
        storage->flushNow();
        // Neither the changes nor the explicit flush counts as a disk write, while the value set
        // last can still be read from memory.
        EXPECT_EQ(storage->diskWriteCount(), 0);
    }
    // The file that stood in for a folder is still empty, so nothing was written into it on the
    // way.
    EXPECT_EQ(QFileInfo(blocker.fileName()).size(), 0);
}

}  // namespace
