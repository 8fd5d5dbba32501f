// Memory of the whole application over a long evening. The main window is built over a private data folder
// (offscreen) and its services started as at start-up, sound and voice included; a long structure then runs
// on an injected clock as fast as the machine allows: ten frames per simulated second (the controller's
// step, then the event loop), one change of the roster every simulated second (a player added, a rebuy, an
// elimination, the oldest player removed once the roster is full), and a switch between the clock and the
// roster every quarter of an hour. Resident memory is read after the first simulated hour and at the end;
// the goal is an end within 5 MB of the first hour. Run it against a sound server (e.g. a PulseAudio daemon
// with its null sink) to include the device path; without one the cues and phrases are synthesised and
// dropped.
//
//   soak_bench   (BLINDCLOCK_SOAK_HOURS sets the simulated length, default 10; hourly figures on stderr)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <random>

#include "bench/BenchmarkMain.h"
#include "src/app/frame/Navigation.h"
#include "src/app/windows/AppServices.h"
#include "src/app/windows/MainWindow.h"
#include "src/app/windows/Screens.h"
#include "src/base/Clock.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/clock/voice/SystemAudioPlatform.h"
#include "ui/core/views/Theme.h"
#include "ui/game/DefaultStructure.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"

namespace {

constexpr qint64 kSecondMs = 1'000;
constexpr qint64 kQuarterHourMs = 900'000;
constexpr qint64 kHourMs = 3'600'000;
constexpr qint64 kFrameMs = 100;  // ten frames per simulated second
constexpr int kRosterLimit = 40;

// Simulated time: it moves only when the soak moves it.
class SoakClock final : public Clock {
public:
    qint64 nowMs() const override { return m_now; }
    void advance(qint64 ms) { m_now += ms; }

private:
    qint64 m_now = 1'700'000'000'000;
};

double residentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> pages = statm.readAll().split(' ');
    if (pages.size() < 2) {
        return 0;
    }
    return pages[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The default structure, then the same again with blinds and antes ten and a hundred times higher: over
// fourteen hours of round blinds, as a card room plays them (the voice reads each new level aloud).
Levels longEveningStructure() {
    Levels levels;
    for (const double scale : {1.0, 10.0, 100.0}) {
        for (Level level : defaultStructure()) {
            level.smallBlind *= scale;
            level.bigBlind *= scale;
            level.ante *= scale;
            levels.push_back(level);
        }
    }
    return levels;
}

// One change of the roster per simulated second, in a fixed rotation; once full, the roster keeps its size.
void changeRoster(PlayersStore& players, int second, std::mt19937& random) {
    const Players& roster = players.state().players;
    auto anyone = [&]() -> const Player* {
        return roster.empty() ? nullptr : &roster[random() % roster.size()];
    };
    switch (second % 4) {
        case 0:
            if (static_cast<int>(roster.size()) < kRosterLimit) {
                players.addPlayer(QStringLiteral("Игрок %1").arg(second));
            }
            break;
        case 1:
            if (const Player* p = anyone()) {
                players.addRebuy(p->id);
            }
            break;
        case 2:
            if (const Player* p = anyone()) {
                players.eliminatePlayer(p->id);
            }
            break;
        default:
            if (static_cast<int>(roster.size()) >= kRosterLimit) {
                players.removePlayer(roster.front().id);
            }
            break;
    }
}

void SoakLongEvening(benchmark::State& state) {
    const qint64 hours = qEnvironmentVariableIsSet("BLINDCLOCK_SOAK_HOURS")
                             ? qEnvironmentVariableIntValue("BLINDCLOCK_SOAK_HOURS")
                             : 10;
    for (auto _ : state) {
        QTemporaryDir data;
        qputenv("BLINDCLOCK_DATA_DIR", data.path().toUtf8());
        SoakClock clock;
        AppServices::Options options;
        options.storageFile = data.filePath(QStringLiteral("local-storage.json"));
        options.clock = &clock;
        options.audioPlatform = [] { return std::make_unique<SystemAudioPlatform>(); };
        AppServices services(options);
        Theme theme;
        theme.apply(*qApp);
        MainWindow window(services, theme, &createScreen);
        window.show();
        services.start();

        const AppContext& context = services.context();
        context.tournament->setLevels(longEveningStructure());
        context.clockController->handleStart();

        std::mt19937 random(7);
        double firstHourMb = 0;
        for (qint64 elapsed = kFrameMs; elapsed <= hours * kHourMs; elapsed += kFrameMs) {
            clock.advance(kFrameMs);
            context.clockController->step(clock.steadyMs());
            if (elapsed % kSecondMs == 0) {
                changeRoster(*context.players, static_cast<int>(elapsed / kSecondMs), random);
            }
            if (elapsed % kQuarterHourMs == 0 && window.frame() != nullptr) {
                const bool onClock = elapsed / kQuarterHourMs % 2 == 0;
                window.frame()->showTab(onClock ? Screen::Timer : Screen::Players);
            }
            QCoreApplication::processEvents();
            if (elapsed % kHourMs == 0) {
                const double mb = residentMegabytes();
                if (elapsed == kHourMs) {
                    firstHourMb = mb;
                }
                std::fprintf(stderr, "soak: hour %lld, resident %.1f MB, level %d, %d on the roster\n",
                             static_cast<long long>(elapsed / kHourMs), mb,
                             context.timer->state().currentLevelIndex,
                             static_cast<int>(context.players->state().players.size()));
            }
        }
        const double endMb = residentMegabytes();
        state.counters["resident_after_first_hour_mb"] = firstHourMb;
        state.counters["resident_at_end_mb"] = endMb;
        state.counters["growth_mb"] = endMb - firstHourMb;
        if (!context.timer->state().isRunning) {
            state.SkipWithError("the clock stopped before the end of the soak");
        }
    }
}
BENCHMARK(SoakLongEvening)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksIn<QApplication>(argc, argv);
}
