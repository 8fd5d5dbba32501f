/*
 * Runs loads, saves and the setting aside of the game history against real files in a temporary
 * data folder. The fixture puts the record files and the file commands on one dispatcher with a
 * real I/O worker, so its tests queue their work first and then wait in the event loop for the
 * answers. The test of failures needs no queue: it asks the service directly, then the matching
 * command through invokeNow, and compares the two error texts.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/host/CommandDispatcher.h"
#include "src/host/DataFilesService.h"
#include "src/host/HostRecordFiles.h"
#include "src/host/IoWorker.h"
#include "tests/support/TempDataDir.h"

namespace {

using Kind = RecordFileError::Kind;

// ASSERT_TRUE leaves only this helper, so a test goes on after a failed open, with the failure
// recorded. The bytes are handed to the file system by the time it returns, because the QFile
// closes as it goes out of scope.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as "<missing>", which keeps it apart from a file that is
// there but empty.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The record files on a real I/O worker, with the file commands on the same dispatcher.
class HostRecordFilesTest : public ::testing::Test {
protected:
    HostRecordFilesTest() { registerDataFileCommands(dispatcher, service); }

    QString historyFile() const { return dataDir.filePath(QStringLiteral("game-history.json")); }

    // Members are built from here down and destroyed from the bottom up: the worker must outlive
    // the dispatcher that is given its address, and the folder outlives them both.
    TempDataDir dataDir;
    IoWorker worker;
    CommandDispatcher dispatcher{&worker};
    std::shared_ptr<const DataFilesService> service = std::make_shared<DataFilesService>();
    HostRecordFiles files{dispatcher, service};
};

// A save through the record files and a command never overtake each other: the stores and a `--command`
// caller work on one file, and the later write must be the one that stays.
TEST_F(HostRecordFilesTest, OperationsKeepTheirPlaceAmongTheFileCommands) {
    QThread* const callers = QThread::currentThread();
    std::vector<std::string> answered;
    // The answers are pushed into a plain vector without a lock, so this holds only while the
    // callbacks run on the test's own thread.
    const auto note = [&](const std::string& what) {
        EXPECT_EQ(QThread::currentThread(), callers) << what << " answered on another thread";
        answered.push_back(what);
    };
    const auto commandSave = [&](const std::string& text) {
        dispatcher.invoke(QStringLiteral("save_game_history"), {{"data", text}},
                          [&, text](const Result<Json>& r) { note(r ? "command saved " + text : "failed"); });
    };
    const auto commandLoad = [&] {
        dispatcher.invoke(QStringLiteral("load_game_history"), Json::object(), [&](const Result<Json>& r) {
            note(r ? "command loaded " + r.value().get<std::string>() : "failed");
        });
    };
    const std::string a = R"({"sessions":["a"]})";
    const std::string b = R"({"sessions":["b"]})";
    const std::string c = R"({"sessions":["c"]})";

    // Expected course: a is written, b replaces it, the command reads b, c replaces that, and the
    // last load reads c. Had the two ways separate queues, the first load could answer with a or
    // c.
    commandSave(a);
    files.save(RecordFile::GameHistory, b,
               [&](const RecordFiles::SaveResult& r) { note(r ? "saved " + b : "failed"); });
    commandLoad();
    commandSave(c);
    files.load(RecordFile::GameHistory,
               [&](const RecordFiles::TextResult& r) { note(r ? "loaded " + r.value() : "failed"); });
    EXPECT_TRUE(answered.empty()) << "nothing is answered inside the call";

    ASSERT_TRUE(QTest::qWaitFor([&] { return answered.size() == 5; }, 10'000));
    EXPECT_EQ(answered, (std::vector<std::string>{"command saved " + a, "saved " + b, "command loaded " + b,
                                                  "command saved " + c, "loaded " + c}));
    EXPECT_EQ(contentOf(historyFile()), QByteArray::fromStdString(c));
}

TEST_F(HostRecordFilesTest, AnUnreadableFileIsSetAsideOnceAndThenThereIsNoneToSetAside) {
    write(historyFile(), "{\"sessions\": [trunc");
    std::vector<RecordFiles::KeepResult> kept;
    const auto keep = [&] {
        files.keepUnreadable(RecordFile::GameHistory,
                             [&](const RecordFiles::KeepResult& r) { kept.push_back(r); });
    };
    keep();
    // Asked for before the event loop has delivered the first answer, so the second must find the
    // file gone when its own turn comes.
    keep();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.size() == 2; }, 10'000));

    ASSERT_TRUE(kept[0]) << kept[0].error().text.toStdString();
    // Two layers: the result says whether the operation worked, the optional inside it whether
    // there was a file to move. An absent path is still a success.
    ASSERT_TRUE(kept[0].value().has_value());
    const QString keptPath = *kept[0].value();
    EXPECT_TRUE(QFileInfo(keptPath).fileName().startsWith(QStringLiteral("game-history.unreadable-")))
        << keptPath.toStdString();
    EXPECT_EQ(contentOf(keptPath), "{\"sessions\": [trunc");
    EXPECT_FALSE(QFile::exists(historyFile()));
    ASSERT_TRUE(kept[1]);
    EXPECT_EQ(kept[1].value(), std::nullopt) << "nothing left to set aside";
}

// Every way a record file fails has its kind, and the text is the one the file command answers with, so the
// operator's notices and the log read the same whichever way the file was reached.
TEST(RecordFileErrors, EachFailureHasItsKindAndTheCommandsText) {
    enum class Op { Load, Save, Keep };
    struct Case {
        const char* what;
        std::function<void(const QString& folder)> prepare;  // the data folder D, not yet created
        Op op;
        std::string text;  // what a save is given
        Kind kind;
    };
    const auto history = [](const QString& d) { return d + QStringLiteral("/game-history.json"); };
    const auto aFile = [](const QString& d) { write(d, "in the way"); };
    // A folder under the record file's own name: a load calls it Unreadable, a save WriteFailed.
    const auto aFolder = [&](const QString& d) { QDir().mkpath(history(d)); };
    // Opening a FIFO for reading normally blocks until a writer comes, so a load that did not look
    // at the file's type first could hang here.
    const auto aFifo = [&](const QString& d) {
        QDir().mkpath(d);
        ASSERT_EQ(::mkfifo(QFile::encodeName(history(d)).constData(), 0600), 0);
    };
    const auto nothing = [](const QString&) {};
    const std::string good = R"({"sessions":[]})";
    // Well-formed and with sessions as a list, so that its size is what gets it refused: the
    // padding alone is as long as the limit, and the 24 characters around it take it over.
    const std::string tooLarge =
        R"({"sessions":[],"pad":")" + std::string(DataFilesService::kRecordLimitBytes, 'x') + "\"}";
    const Case cases[] = {
        {"one byte too many", nothing, Op::Save, tooLarge, Kind::TooLarge},
        {"not of the record set's shape", nothing, Op::Save, R"({"sessions":{}})", Kind::Refused},
        {"not JSON", nothing, Op::Save, R"({"sessions":[])", Kind::Refused},
        {"the data folder is a file: load", aFile, Op::Load, {}, Kind::NoDataFolder},
        {"the data folder is a file: save", aFile, Op::Save, good, Kind::NoDataFolder},
        {"the file is a folder: load", aFolder, Op::Load, {}, Kind::Unreadable},
        {"the file is a folder: save", aFolder, Op::Save, good, Kind::WriteFailed},
        {"not UTF-8",
         [&](const QString& d) { write(history(d), "caf\xE9"); },
         Op::Load,
         {},
         Kind::Unreadable},
        {"not a regular file: load", aFifo, Op::Load, {}, Kind::Unreadable},
        {"not a regular file: set aside", aFifo, Op::Keep, {}, Kind::NotOurs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataDir root;
        const QString d = root.filePath(QStringLiteral("data"));
        // Set before the case is prepared and the service is built. `d` lies one level below the
        // temporary folder, so a case may put a plain file in its place.
        qputenv("BLINDCLOCK_DATA_DIR", d.toUtf8());  // put back by `root`
        c.prepare(d);
        const DataFilesService service;
        CommandDispatcher dispatcher(nullptr);
        registerDataFileCommands(dispatcher);

        std::optional<RecordFileError> error;
        // Starts as a success, and `error` starts empty, so a case whose operation never ran fails
        // the checks below.
        Result<Json> command = Result<Json>::ok(nullptr);
        // The service and the command meet the same obstacle one after the other, so the first
        // failure must leave it in place for the second to fail alike.
        switch (c.op) {
            case Op::Load: {
                const RecordFiles::TextResult r = service.loadRecordFile(RecordFile::GameHistory);
                error = r ? std::nullopt : std::optional(r.error());
                command = dispatcher.invokeNow(QStringLiteral("load_game_history"), Json::object());
                break;
            }
            case Op::Save: {
                const RecordFiles::SaveResult r = service.saveRecordFile(RecordFile::GameHistory, c.text);
                error = r ? std::nullopt : std::optional(r.error());
                command = dispatcher.invokeNow(QStringLiteral("save_game_history"), {{"data", c.text}});
                break;
            }
            case Op::Keep: {
                const RecordFiles::KeepResult r = service.keepUnreadableFile(RecordFile::GameHistory);
                error = r ? std::nullopt : std::optional(r.error());
                command = dispatcher.invokeNow(QStringLiteral("keep_unreadable_file"),
                                               {{"file", "game-history.json"}});
                break;
            }
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind, c.kind);
        EXPECT_FALSE(error->text.isEmpty());
        ASSERT_FALSE(command);
        EXPECT_EQ(error->text, command.error());
    }
}

}  // namespace
