/*
 * Drives a text key-value store that lives in one JSON file. Changes show in memory at once and
 * reach the disk as a batch, when a time window closes, on flushNow() or on destruction. The usual
 * path is to put a file in place or build a storage, change some items, then read the raw bytes or
 * open a second storage on the same path to see what landed. Start-up is covered for missing,
 * blank, damaged and read-ahead files, and a storage without a usable file has to go on working in
 * memory.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "src/host/AtomicFile.h"
#include "src/host/IoWorker.h"
#include "src/host/LocalStorage.h"
#include "support/LogCapture.h"
#include "support/TempDataDir.h"
#include "ui/core/Json.h"
#include "ui/core/StoreNotices.h"

namespace {

// A failed read and an empty file both come back as empty bytes, so a comparison with non-empty
// content fails in either case.
QByteArray fileBytes(const QString& path) {
    const Result<QByteArray> read = readWholeFile(path);
    return read.isOk() ? read.value() : QByteArray();
}

// ASSERT_TRUE returns from this helper only: the calling test runs on with the failure recorded.
// The QFile destructor closes the file, so the bytes are flushed by the time the helper returns.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class LocalStorageTest : public ::testing::Test {
protected:
    // Must stay declared above path, whose initialiser calls it. Storages made inside a test body
    // are destroyed before this member.
    TempDataDir dir;
    QString path = dir.filePath(QStringLiteral("local-storage.json"));
};

TEST_F(LocalStorageTest, ManyWritesInOneWindowCostOneDiskWriteHoldingTheLatestValues) {
    // Declared before the storage, so it is destroyed after it: the storage's destructor may still
    // need the worker for a last write.
    IoWorker worker;
    LocalStorage storage(path, &worker);
    for (int i = 0; i < 200; ++i) {
        storage.setItem(QStringLiteral("poker-timer"), QString::number(i));
    }
    storage.setItem(QStringLiteral("poker-language"), QStringLiteral("en"));
    storage.removeItem(QStringLiteral("poker-language"));

    // Memory changes at once; the disk waits for the window to close.
    EXPECT_EQ(storage.getItem(QStringLiteral("poker-timer")), QStringLiteral("199"));
    EXPECT_EQ(storage.diskWriteCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(path));

    // Waiting runs the event loop, which lets the window close; 3000 ms is the upper limit and not
    // the expected time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return storage.diskWriteCount() > 0; }, 3000));
    // The count alone need not mean the bytes are in the file when a worker does the writing, so
    // the queue is emptied before the file is read.
    worker.drain();
    EXPECT_EQ(storage.diskWriteCount(), 1);
    // A key set and removed within the same window leaves no trace: after 202 calls the file holds
    // one item, with the last loop value 199.
    EXPECT_EQ(parseJson(fileBytes(path).toStdString()), (Json{{"poker-timer", "199"}}));

    // Writes that keep coming do not postpone the flush for ever: a clock writing every frame still
    // reaches the disk within the window.
    const int before = storage.diskWriteCount();
    QElapsedTimer elapsed;
    elapsed.start();
    // A timer restarted by each change would never fire with a change about every 16 ms; the loop
    // would then run out its 3 s and the count would stay at its old value. The number in the text
    // makes each pass a real change, since setting equal text does not count as one.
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
    // Neither call leaves anything pending, so the second flush has nothing to write and the count
    // stays at 1.
    storage.setItem(QStringLiteral("k"), QStringLiteral("v"));
    storage.removeItem(QStringLiteral("absent"));
    storage.flushNow();
    EXPECT_EQ(storage.diskWriteCount(), 1);
}

TEST_F(LocalStorageTest, ContentSurvivesIntoTheNextInstanceWithoutWaitingForTheWindow) {
    // The text is JSON itself, with escaped quotes, Cyrillic letters, a euro sign, a real newline
    // and a tab. It has to be escaped once more inside the file and come back unchanged.
    const QString awkward =
        QStringLiteral("{\"state\":{\"name\":\"Турнир \\\"Пятница\\\"\"},\"version\":0}\n\t€");
    {
        IoWorker worker;
        LocalStorage storage(path, &worker);
        storage.setItem(QStringLiteral("poker-tournament"), awkward);
        storage.setItem(QStringLiteral("poker-players"), QStringLiteral("[]"));
        storage.setItem(QStringLiteral("gone"), QStringLiteral("x"));
        // This write still holds "gone" and the list "[]". If it landed after the one made on
        // destruction, the reopened storage would show those old values.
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

TEST_F(LocalStorageTest, MissingFolderIsCreated) {
    const QString nested = dir.filePath(QStringLiteral("a/b/local-storage.json"));
    {
        LocalStorage storage(nested);
        EXPECT_TRUE(storage.isAvailable());
        storage.setItem(QStringLiteral("k"), QStringLiteral("v"));
    }
    // No flush was asked for: the destructor at the end of the block wrote the item, and this
    // temporary storage reads it from disk.
    EXPECT_EQ(LocalStorage(nested).getItem(QStringLiteral("k")), QStringLiteral("v"));
}

TEST_F(LocalStorageTest, AnEmptyFileIsAFirstStart) {
    // Blank space alone is not valid JSON, yet it counts as an empty file and not as damage, so
    // nothing is set aside.
    writeBytes(path, " \n");
    LocalStorage storage(path);
    EXPECT_TRUE(storage.isAvailable());
    EXPECT_TRUE(storage.keptUnreadableFile().isEmpty());
    EXPECT_EQ(storage.getItem(QStringLiteral("k")), std::nullopt);
}

// The name ends up in the generated test name, where only letters, digits and underscores are
// valid. The content goes to disk byte for byte.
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
    QObject::connect(&notices, &StoreNotices::noticeAdded, [&](const StoreNotice& n) { heard = n; });
    {
        const auto storage = readAhead ? std::make_unique<LocalStorage>(readLocalStorageFile(path), nullptr)
                                       : std::make_unique<LocalStorage>(path);
        // The storage is built before it gets to know the notices, so damage met during
        // construction has to be reported at this point for the checks below to hear of it.
        storage->reportTo(notices);

        EXPECT_TRUE(storage->isAvailable());
        EXPECT_EQ(storage->getItem(QStringLiteral("poker-settings")), std::nullopt);
        const QString kept = storage->keptUnreadableFile();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^local-storage\\.unreadable-\\d{8}-\\d{6}\\.json$"))
                        .match(kept)
                        .hasMatch())
            << kept.toStdString();
        // The kept name is a bare file name, so it is joined with the folder of the original
        // before reading.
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
    LocalStorage reopened(path);
    EXPECT_TRUE(reopened.keptUnreadableFile().isEmpty());
    EXPECT_TRUE(reopened.getItem(QStringLiteral("poker-language")).has_value());
}

// Five damages times two ways of reading give ten tests. The binary content passes its length, 3
// control bytes plus 7 letters, because it begins with a zero byte, where a C string would end.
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
        // The suffix keeps the names unique: "Binary" is read by the storage itself,
        // "BinaryReadAhead" is handed over already read.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "ReadAhead" : "");
    });

TEST_F(LocalStorageTest, AFileReadAheadIsTakenOverWithItsJsonObjectsParsed) {
    // Four kinds of text: a JSON object, a bare word, cut-off JSON and an array. All four count as
    // items, but only the first gets a parsed form.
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
    EXPECT_EQ(storage.takeParsedItem(QStringLiteral("poker-timer")),
              (Json{{"state", {{"running", true}}}, {"version", 0}}));
    // Taking hands the parsed form over once; a second call finds nothing, while the item's text
    // is a separate matter.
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
    // Each way of changing an item must drop the form parsed from its old text. With setItemLater
    // the new text comes from a function, and the old form must be gone even so.
    const std::pair<const char*, std::function<void(LocalStorage&)>> changes[] = {
        {"set", [&](LocalStorage& s) { s.setItem(key, QStringLiteral("{}")); }},
        {"set later", [&](LocalStorage& s) { s.setItemLater(key, [] { return QStringLiteral("{}"); }); }},
        {"removed", [&](LocalStorage& s) { s.removeItem(key); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // The previous pass wrote its change on destruction, so later passes start from "{}",
        // which is still a JSON object. Removal comes last because it leaves no item to start
        // from.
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
    // The names carry the time to the second, so 12 of them, from one second back to ten ahead,
    // cover the clock moving on during the test. Each becomes a folder with another folder inside,
    // which a file cannot replace.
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
        storage.flushNow();
    }
    // Checked after the block, so neither flushNow() nor the destructor may have written over the
    // damaged file.
    EXPECT_EQ(fileBytes(path), damaged);
    EXPECT_FALSE(log.messages().isEmpty());
}

// Both ways of ending up without a usable storage behave alike.
TEST_F(LocalStorageTest, UnavailableStorageKeepsChangesInMemoryAndWarnsOnEveryChange) {
    // An ordinary file takes the name the folder would need, so the folder for underFile cannot be
    // created.
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString underFile = dir.filePath(QStringLiteral("not-a-folder/local-storage.json"));

    std::vector<std::pair<const char*, std::function<std::unique_ptr<LocalStorage>()>>> cases = {
        {"unavailable()", [] { return LocalStorage::unavailable(); }},
        {"folder cannot be created", [&] { return std::make_unique<LocalStorage>(underFile); }},
    };
    for (auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        std::unique_ptr<LocalStorage> storage = make();
        EXPECT_FALSE(storage->isAvailable());

        // Capturing starts after the storage is built, so messages logged while building it do not
        // count: two sets and one removal give exactly 3.
        LogCapture log;
        storage->setItem(QStringLiteral("poker-timer"), QStringLiteral("1"));
        storage->setItem(QStringLiteral("poker-timer"), QStringLiteral("2"));
        storage->removeItem(QStringLiteral("poker-timer"));
        EXPECT_EQ(log.messages().size(), 3);
        storage->setItem(QStringLiteral("poker-timer"), QStringLiteral("3"));
        EXPECT_EQ(storage->getItem(QStringLiteral("poker-timer")), QStringLiteral("3"));
        storage->flushNow();
        EXPECT_EQ(storage->diskWriteCount(), 0);
    }
    EXPECT_EQ(QFileInfo(blocker.fileName()).size(), 0);
}

}  // namespace
