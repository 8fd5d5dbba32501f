// Two programs on one data folder would each write their own version of the same files, and the last one
// to write would silently undo the other's work. These tests run the real program, as an operator would.
#include <gtest/gtest.h>

#include <signal.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <memory>

#include "src/app/KeptStores.h"
#include "src/base/Json.h"
#include "src/host/DataFolderLock.h"
#include "src/host/LocalStorage.h"
#include "tests/support/TempDataDir.h"

namespace {
const QString kFolderProgram = QStringLiteral(BLINDCLOCK_BINARY_DIR "/blindclock");
// Under the sanitizers the window takes seconds to come up.
constexpr int kStartMs = 60'000;

// The operator's window, started on the test's data folder.
class RunningWindow {
public:
    explicit RunningWindow(const QString& folder) {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(kFolderProgram, {});
        m_started = m_process.waitForStarted(10'000) &&
                    QTest::qWaitFor(
                        [&] {
                            const auto holder = DataFolderLock::currentHolder(folder);
                            return (holder && holder->holder == DataFolderLock::Holder::Window &&
                                    holder->pid == m_process.processId()) ||
                                   m_process.state() == QProcess::NotRunning;
                        },
                        kStartMs) &&
                    m_process.state() == QProcess::Running;
    }
    ~RunningWindow() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10'000);
        }
    }

    bool holdsTheFolder() const { return m_started; }
    QProcess& process() { return m_process; }
    // What the program has said on standard error so far.
    const QByteArray& errorOutput() {
        m_error += m_process.readAllStandardError();
        return m_error;
    }
    void signal(int number) { ::kill(static_cast<pid_t>(m_process.processId()), number); }
    // Waits for the end; true when the program ended by itself with exit code 0.
    bool endedCleanly() {
        return m_process.waitForFinished(kStartMs) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
    QByteArray m_error;
    bool m_started = false;
};

struct FolderOutcome {
    int exitCode = -1;
    QString out;
    QString err;
};

FolderOutcome runInFolder(const QStringList& arguments) {
    QProcess program;
    program.start(kFolderProgram, arguments);
    if (!program.waitForFinished(kStartMs) || program.exitStatus() != QProcess::NormalExit) {
        program.kill();
        program.waitForFinished(10'000);
        return {};
    }
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

const QStringList kSaveHistory{"--command", "save_game_history", R"({"data":"{\"sessions\":[]}"})"};
}  // namespace

TEST(OneProgramPerDataFolder, ASecondStartBringsTheRunningWindowForwardAndEndsWithoutAWindowOfItsOwn) {
    TempDataDir data;
    RunningWindow first(data.path());
    ASSERT_TRUE(first.holdsTheFolder());

    const FolderOutcome second = runInFolder({});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.err.contains("already running")) << second.err.toStdString();

    // The first one heard it and is still the one holding the folder.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return first.errorOutput().contains("the window comes to the front"); }, 10'000));
    EXPECT_EQ(first.process().state(), QProcess::Running);
    const auto holder = DataFolderLock::currentHolder(data.path());
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->pid, first.process().processId());
}

TEST(OneProgramPerDataFolder, WhileAWindowRunsWritingCommandsAreRefusedAndQuestionsAreAnswered) {
    TempDataDir data;
    {
        RunningWindow window(data.path());
        ASSERT_TRUE(window.holdsTheFolder());

        const FolderOutcome save = runInFolder(kSaveHistory);
        EXPECT_EQ(save.exitCode, 1);
        EXPECT_EQ(save.err, DataFolderLock::kHeldText + "\n");
        EXPECT_FALSE(QFile::exists(data.filePath("game-history.json")));

        for (const QStringList& reading : {QStringList{"--command", "load_game_history"},
                                           QStringList{"--query", "leaderboard"}}) {
            const FolderOutcome answer = runInFolder(reading);
            EXPECT_EQ(answer.exitCode, 0) << reading.join(' ').toStdString() << ": " << answer.err.toStdString();
        }
        window.signal(SIGTERM);
        ASSERT_TRUE(window.endedCleanly());
    }
    // Once the window is gone, the same command goes through.
    const FolderOutcome save = runInFolder(kSaveHistory);
    EXPECT_EQ(save.exitCode, 0) << save.err.toStdString();
    EXPECT_TRUE(QFile::exists(data.filePath("game-history.json")));
}

TEST(OneProgramPerDataFolder, AFolderLeftByAKilledWindowIsTakenOverAtOnce) {
    TempDataDir data;
    {
        RunningWindow killed(data.path());
        ASSERT_TRUE(killed.holdsTheFolder());
        killed.signal(SIGKILL);
        ASSERT_TRUE(killed.process().waitForFinished(10'000));
    }
    const FolderOutcome save = runInFolder(kSaveHistory);
    EXPECT_EQ(save.exitCode, 0) << save.err.toStdString();

    RunningWindow next(data.path());
    EXPECT_TRUE(next.holdsTheFolder());
}

TEST(OneProgramPerDataFolder, TheWindowClearsWhatSavesCutShortLeftBehind) {
    TempDataDir data;
    const QString leftover = data.filePath("game-history.json.tmp-1f2e3d4c");
    const QString notOurs = data.filePath("notes.txt.tmp-draft");
    for (const QString& path : {leftover, notOurs}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left by a save that was killed");
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    RunningWindow window(data.path());
    ASSERT_TRUE(window.holdsTheFolder());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(leftover); }, kStartMs));
    EXPECT_TRUE(QFile::exists(notOurs));
}

// Log-out, shutdown and Ctrl+C close the program as the window's close does: what changed just before is
// kept. The change here is one the start itself makes (a damaged sound setting repaired and written back),
// so the signal always comes before the half-second write would have.
TEST(OneProgramPerDataFolder, StopSignalsCloseTheProgramAndKeepTheLastChange) {
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(testing::Message() << "signal " << signalNumber);
        TempDataDir data;
        const QString kept = data.filePath(kLocalStorageFileName);
        const Json seeded{{kSettingsStorageKey.toStdString(), Json{{"state", {{"sound", "damaged"}}}, {"version", 0}}.dump()}};
        {
            QFile file(kept);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(seeded.dump()));
        }
        RunningWindow window(data.path());
        ASSERT_TRUE(window.holdsTheFolder());
        window.signal(signalNumber);
        ASSERT_TRUE(window.endedCleanly());

        const auto items = LocalStorage::readOnlyCopy(kept);
        ASSERT_TRUE(items) << items.error().toStdString();
        const std::optional<QString> settingsText = items.value()->getItem(kSettingsStorageKey);
        ASSERT_TRUE(settingsText);
        const std::optional<Json> settings = parseJson(*settingsText);
        ASSERT_TRUE(settings);
        EXPECT_TRUE(settings->value("state", Json::object()).value("sound", Json()).is_object()) << settings->dump();
        EXPECT_FALSE(DataFolderLock::currentHolder(data.path())) << "the folder is free again";
    }
}
