// A save that is killed halfway must leave the file whole: these tests kill the real program at random
// moments, many times over, and look at what it left behind.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <random>
#include <vector>

#include "src/app/windows/AppServices.h"
#include "src/base/Json.h"
#include "src/host/AtomicFile.h"
#include "src/host/LocalStorage.h"
#include "tests/support/TempDataDir.h"
#include "ui/clock/ClockLoop.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"

namespace {
const QString kProgram = QStringLiteral(BLINDCLOCK_BINARY_DIR "/blindclock");
// Under the sanitizers each save runs many times slower; a fifth of the runs still takes the same paths past
// the memory checks, and the full count runs in the normal build.
#ifdef BLINDCLOCK_SANITIZED_BUILD
constexpr int kRecordRuns = 40;
#else
constexpr int kRecordRuns = 200;
#endif
constexpr qsizetype kRecordTextBytes = 5 * 1024 * 1024;

struct RecordCommand {
    const char* save;
    const char* fileName;
};
const RecordCommand kRecordCommands[] = {
    {"save_game_history", "game-history.json"},
    {"save_player_database", "player-database.json"},
    {"save_staff_database", "staff-database.json"},
};

QByteArray contentOf(const QString& path) {
    const Result<QByteArray> read = readWholeFile(path);
    return read ? read.value() : QByteArray("<missing>");
}

// About 5 MiB that differ from run to run all along, not just in a header.
std::string recordText(int run, std::mt19937& random) {
    // Of the shape every record file must have, so each save command takes it.
    std::string text = R"({"sessions":[],"dbPlayers":[],"gameHistory":{},"staff":[],"shifts":[],"run":)" +
                       std::to_string(run) + R"(,"fill":")";
    std::uniform_int_distribution<int> letter('a', 'z');
    text.reserve(static_cast<size_t>(kRecordTextBytes) + 16);
    while (static_cast<qsizetype>(text.size()) < kRecordTextBytes) {
        text.push_back(static_cast<char>(letter(random)));
    }
    text += "\"}";
    return text;
}

// Starts the save, and kills it with SIGKILL after `killAfterMs` unless it ended before. True when it ended
// by itself with success.
bool runSave(const RecordCommand& command, const std::string& text, int killAfterMs) {
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(kProgram, {"--command", command.save, "-"});
    if (!program.waitForStarted(10'000)) {
        ADD_FAILURE() << "the program did not start";
        return false;
    }
    program.write(QByteArray::fromStdString(Json{{"data", text}}.dump()));
    program.closeWriteChannel();
    if (program.waitForFinished(killAfterMs)) {
        return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    }
    program.kill();
    program.waitForFinished(10'000);
    return false;
}

// What a killed save may leave beside the record files: its own temporary file, which no start reads.
void expectOnlyRecordsAndTheirTemporaryFiles(const QString& folder) {
    static const QRegularExpression temporary(
        QStringLiteral(R"(^(game-history|player-database|staff-database)\.json\.tmp-[0-9a-f]+$)"));
    // and the one backup each save keeps of the version it replaced
    static const QRegularExpression backup(
        QStringLiteral(R"(^(game-history|player-database|staff-database)\.previous\.json(\.tmp-[0-9a-f]+)?$)"));
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        const bool record = name == "game-history.json" || name == "player-database.json" ||
                            name == "staff-database.json";
        if (!record) {
            if (backup.match(name).hasMatch() || name == QLatin1String("blindclock.lock")) {
                continue;
            }
            EXPECT_TRUE(temporary.match(name).hasMatch()) << name.toStdString();
            QFile::remove(QDir(folder).filePath(name));  // 5 MiB each: do not let them pile up
        }
    }
}
}  // namespace

TEST(CrashSafetyTest, ARecordSaveKilledAtAnyMomentLeavesTheOldTextOrTheNewOneWhole) {
    TempDataDir data;
    std::mt19937 random(20261216);

    // One uninterrupted save of each file sets the old text and tells how long a save takes here: the median
    // of the three, since one slow start on a busy machine would spread the kill moments far past the saves.
    std::map<std::string, std::string> current;
    std::vector<qint64> saveMs;
    for (const RecordCommand& command : kRecordCommands) {
        const std::string text = recordText(-1, random);
        QElapsedTimer took;
        took.start();
        ASSERT_TRUE(runSave(command, text, 60'000)) << command.save;
        saveMs.push_back(took.elapsed());
        current[command.fileName] = text;
    }
    std::sort(saveMs.begin(), saveMs.end());
    const qint64 typicalSaveMs = saveMs[saveMs.size() / 2];

    // Kill moments spread over the whole save, from before the program reads its input to after the rename.
    std::uniform_int_distribution<int> killAfter(0, static_cast<int>(typicalSaveMs * 5 / 4) + 1);
    int killed = 0;
    for (int run = 0; run < kRecordRuns; ++run) {
        const RecordCommand& command = kRecordCommands[run % std::size(kRecordCommands)];
        SCOPED_TRACE(testing::Message() << "run " << run << ", " << command.save);
        const std::string newText = recordText(run, random);
        const bool finished = runSave(command, newText, killAfter(random));
        killed += finished ? 0 : 1;

        const QByteArray onDisk = contentOf(data.filePath(command.fileName));
        const std::string& oldText = current[command.fileName];
        const bool isOld = onDisk.size() == static_cast<qsizetype>(oldText.size()) && onDisk.toStdString() == oldText;
        const bool isNew = onDisk.size() == static_cast<qsizetype>(newText.size()) && onDisk.toStdString() == newText;
        ASSERT_TRUE(isOld || isNew) << "the file holds " << onDisk.size() << " bytes of neither text";
        if (finished) {
            EXPECT_TRUE(isNew) << "a save that reported success left the old text";
        }
        current[command.fileName] = isNew ? newText : oldText;
        expectOnlyRecordsAndTheirTemporaryFiles(data.path());
    }
    // The moments must really have hit saves halfway, or the test proves nothing.
    EXPECT_GT(killed, kRecordRuns / 4);

    // The next start reads exactly what the files hold.
    for (const RecordCommand& command : kRecordCommands) {
        QProcess load;
        QString loadCommand = QString::fromLatin1(command.save).replace("save_", "load_");
        load.start(kProgram, {"--command", loadCommand});
        ASSERT_TRUE(load.waitForFinished(60'000));
        ASSERT_EQ(load.exitCode(), 0);
        const std::optional<Json> answer = parseJson(load.readAllStandardOutput().toStdString());
        ASSERT_TRUE(answer && answer->is_string());
        EXPECT_EQ(answer->get<std::string>(), current[command.fileName]) << command.save;
    }
}

namespace {
// The child of the kept-state test: the whole application without a window, restored from the data folder,
// with the clock running and the roster changing until it is killed.
constexpr const char* kChildFolderVariable = "BLINDCLOCK_CRASH_TEST_CHILD";
const QString kPlayerPrefix = QStringLiteral("Player ");

int playerNumber(const QString& name) {
    return name.startsWith(kPlayerPrefix) ? name.mid(kPlayerPrefix.size()).toInt() : -1;
}

// The roster holds players 1..n, each once, in order: a torn or mixed save would break the run.
int checkedRosterLength(const PlayersState& state) {
    int expected = 1;
    for (const Player& player : state.players) {
        EXPECT_EQ(playerNumber(player.name), expected) << player.name.toStdString();
        ++expected;
    }
    return expected - 1;
}
}  // namespace

TEST(CrashSafetyChild, RunsTheGameUntilKilled) {
    const QString folder = qEnvironmentVariable(kChildFolderVariable);
    if (folder.isEmpty()) {
        GTEST_SKIP() << "started only by the kept-state kill test";
    }
    AppServices::Options options;
    options.storageFile = QDir(folder).filePath(QStringLiteral("kept.json"));
    AppServices services(options);
    AppContext& context = services.context();
    int next = static_cast<int>(context.players->state().players.size()) + 1;
    context.clockController->handleStart();
    if (!context.timer->state().isRunning) {
        context.clockController->handleStart();
    }

    QTimer changes;
    int step = 0;
    QObject::connect(&changes, &QTimer::timeout, [&] {
        const QString id = context.players->addPlayer(kPlayerPrefix + QString::number(next++));
        context.players->addRebuy(id);
        if (++step % 3 == 0) {
            context.players->eliminatePlayer(id);
        }
        if (step % 50 == 0) {
            context.clockController->handleNext();
        }
    });
    changes.start(2);
    QTimer::singleShot(60'000, qApp, &QCoreApplication::quit);  // never reached: the parent kills first
    QCoreApplication::exec();
}

TEST(CrashSafetyTest, KillingTheRunningApplicationLeavesAKeptStateTheNextStartRestores) {
    TempDataDir data;
    const QString folder = data.path();
    std::mt19937 random(16122026);
    std::uniform_int_distribution<int> killAfter(150, 1500);

    int rosterBefore = 0;
    qint64 elapsedBefore = 0;
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildFolderVariable, folder);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=CrashSafetyChild.RunsTheGameUntilKilled"});
        ASSERT_TRUE(child.waitForStarted(10'000));
        ASSERT_FALSE(child.waitForFinished(killAfter(random))) << "the child ended by itself";
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10'000));

        // The kept file reads whole (a torn one would be set aside as unreadable) ...
        const QStringList unreadable = QDir(folder).entryList({QStringLiteral("*.unreadable-*")});
        ASSERT_TRUE(unreadable.isEmpty()) << unreadable.join(' ').toStdString();
        const auto kept = LocalStorage::readOnlyCopy(QDir(folder).filePath(QStringLiteral("kept.json")));
        ASSERT_TRUE(kept) << kept.error().toStdString();

        // ... and the next start restores one consistent moment that never goes back before an earlier one.
        AppServices::Options options;
        options.storageFile = QDir(folder).filePath(QStringLiteral("kept.json"));
        auto restored = std::make_unique<AppServices>(options);
        const int roster = checkedRosterLength(restored->context().players->state());
        const TimerState timer = restored->context().timer->state();
        EXPECT_FALSE(timer.isRunning) << "a restart always comes back paused";
        EXPECT_GE(timer.currentLevelIndex, 0);
        EXPECT_GE(roster, rosterBefore);
        EXPECT_GE(timer.totalElapsedMs, elapsedBefore);
        rosterBefore = roster;
        elapsedBefore = timer.totalElapsedMs;
        restored.reset();
    }
    // The children must have got far enough to save something, or nothing was tested.
    EXPECT_GT(rosterBefore, 0);
}
