// Finishing a game of 200 players into a game history just under the 10 MiB a record file may hold, through
// the real host on its I/O worker, with the history page's list following the store. What counts is how long
// the user interface's thread is held at a stretch: it must stay under one frame (16 ms) so the clock and the
// projector keep drawing. Reported per finish: the press itself, the longest stretch of event handling until
// the table is clear, and the whole finish as the operator waits for it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "bench/BenchmarkMain.h"
#include "src/base/Clock.h"
#include "src/host/CommandDispatcher.h"
#include "src/host/DataFilesService.h"
#include "src/host/HostRecordFiles.h"
#include "src/host/IoWorker.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/finish/GameFinisher.h"
#include "ui/finish/SessionBuilding.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/history/SessionListModel.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/i18n/TextLookup.h"

namespace {

constexpr int kPlayers = 200;

// A finished game of 200 players with rebuys, the way finishing records it.
Session pastGame(int number) {
    FinishedGame game;
    game.config.name = QStringLiteral("Пятничный турнир №%1").arg(number);
    game.levels.resize(20);
    for (int i = 0; i < kPlayers; ++i) {
        Player player;
        player.id = QStringLiteral("p%1-%2").arg(number).arg(i);
        player.name = QStringLiteral("Игрок номер %1").arg(i);
        player.rebuys = i % 3;
        player.addons = i % 2;
        player.isEliminated = true;
        player.finishPosition = kPlayers - i;
        player.eliminatedAt = 1'700'000'000'000 + i;
        game.roster.push_back(player);
    }
    game.payouts = {{1, 50000, Json::object()}, {2, 30000, Json::object()}, {3, 20000, Json::object()}};
    return buildSession(game, 1'700'000'000'000 + number, QStringLiteral("s%1").arg(number));
}

// The history file text: as many past games as fit with room left for one more.
const std::string& nearlyFullHistory() {
    static const std::string text = [] {
        const std::size_t oneGame = toJsonText(pastGame(0).toJson()).size() + 1;
        HistoryState state;
        std::string dumped = toJsonText(HistoryStore::stateToJson(state));
        while (dumped.size() + 2 * oneGame < static_cast<std::size_t>(DataFilesService::kRecordLimitBytes)) {
            state.sessions.push_back(pastGame(static_cast<int>(state.sessions.size()) + 1));
            dumped = toJsonText(HistoryStore::stateToJson(state));
        }
        return dumped;
    }();
    return text;
}

// The application's stores over a fresh data folder holding the nearly full history, with a game of 200 under
// way: 198 out, two still in, 50 linked to the database, two staff on shift.
struct Evening {
    QTemporaryDir dir;
    SystemClock clock;
    IoWorker worker;
    CommandDispatcher dispatcher{&worker};
    HostRecordFiles recordFiles{dispatcher, std::make_shared<const DataFilesService>()};
    TournamentStore tournament{clock};
    TimerStore timer{clock};
    PlayersStore players{clock};
    HistoryStore history{recordFiles, clock};
    StaffStore staff{recordFiles, clock};
    DatabaseStore database{recordFiles, clock};
    LanguageStore language;
    std::unique_ptr<SessionListModel> list;
    GameFinisher finisher{{history, staff, database, players, tournament, timer}, clock};
    PlaceAssignment assignment;

    Evening() {
        qputenv("BLINDCLOCK_DATA_DIR", dir.path().toUtf8());
        registerDataFileCommands(dispatcher);
        QFile file(dir.filePath(QStringLiteral("game-history.json")));
        file.open(QIODevice::WriteOnly);
        file.write(nearlyFullHistory().data(), static_cast<qint64>(nearlyFullHistory().size()));
        file.close();
        history.loadFromDisk();
        staff.loadFromDisk();
        database.loadFromDisk();
        while (!finisher.recordsReady()) {
            QCoreApplication::processEvents();
        }
        list = std::make_unique<SessionListModel>(history, TextLookup(&language));

        for (int i = 0; i < 2; ++i) {
            const Result<StaffMember, RecordChangeError> member = staff.addStaff(
                QStringLiteral("Дилер %1").arg(i), StaffRole::Dealer, {}, PaymentType::Hourly, 150);
            // The files are read by now; a refusal would only leave the finish fewer shifts to close.
            if (member) {
                (void)staff.startShift(member.value().id, QStringLiteral("Пятница"));
            }
        }
        PlayersState roster;
        for (int i = 0; i < kPlayers; ++i) {
            Player player;
            player.id = QStringLiteral("entry-%1").arg(i);
            player.name = QStringLiteral("Игрок номер %1").arg(i);
            if (i < 50) {
                player.dbPlayerId = QStringLiteral("db-%1").arg(i);
            }
            player.rebuys = i % 3;
            if (i >= 2) {
                player.isEliminated = true;
                player.finishPosition = kPlayers - i + 2;
                player.eliminatedAt = clock.nowMs();
            }
            roster.players.push_back(player);
        }
        players.replaceState(roster);
        assignment = {{QStringLiteral("entry-0"), 1}, {QStringLiteral("entry-1"), 2}};
        timer.startTimer(1'200'000);
        timer.pauseTimer();
        worker.drain();
        QCoreApplication::processEvents();
    }
};

void BM_FinishGameIntoNearlyFullHistory(benchmark::State& state) {
    double longestPress = 0;
    double longestStretch = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto evening = std::make_unique<Evening>();
        bool finished = false;
        QString failure;
        QObject::connect(&evening->finisher, &GameFinisher::finished, [&] { finished = true; });
        QObject::connect(&evening->finisher, &GameFinisher::failed, [&](const QString& r) { failure = r; });
        QObject::connect(&evening->finisher, &GameFinisher::incomplete, [&](const QString& r) { failure = r; });
        state.ResumeTiming();

        QElapsedTimer press;
        press.start();
        if (!evening->finisher.finish(evening->assignment)) {
            state.SkipWithError("the finish did not start");
            break;
        }
        longestPress = std::max(longestPress, press.nsecsElapsed() / 1e6);
        while (!finished && failure.isEmpty()) {
            QElapsedTimer stretch;
            stretch.start();
            QCoreApplication::processEvents();
            longestStretch = std::max(longestStretch, stretch.nsecsElapsed() / 1e6);
        }

        state.PauseTiming();
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        evening->worker.drain();  // the staff and database saves, and the history's, reach the disk
        evening.reset();
        state.ResumeTiming();
    }
    state.counters["press_ms"] = longestPress;
    state.counters["longest_ui_stretch_ms"] = longestStretch;
    state.counters["history_MiB"] = static_cast<double>(nearlyFullHistory().size()) / (1024 * 1024);
}

BENCHMARK(BM_FinishGameIntoNearlyFullHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksIn<QCoreApplication>(argc, argv);
}
