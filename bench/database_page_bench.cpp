// Cost of the player database page with a large club: one keystroke in the search field (the list filtered
// and the rows in view repainted), one store change while the list shows (the rows brought up to date), and
// building the page.
//
//   database_page_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <memory>

#include "bench/BenchmarkMain.h"
#include "src/app/windows/AppServices.h"
#include "src/base/Json.h"
#include "ui/club/DatabaseStore.h"
#include "ui/core/AppContext.h"
#include "ui/database/views/DatabasePage.h"
#include "ui/database/views/PlayerDirectory.h"

namespace {

const char* const kFirstNames[] = {"Иван", "Олег", "Ирина", "Пётр", "Anna", "Максим", "Ольга", "Юрий"};
const char* const kLastNames[] = {"Коваленко", "Мельник", "Шевченко", "Бондаренко", "Ткаченко", "Lysenko"};

// A club of `count` regulars, every third with three games, written as the host keeps it.
std::string clubFile(int count) {
    Json players = Json::array();
    Json history = Json::object();
    for (int i = 0; i < count; ++i) {
        const std::string id = "player-" + std::to_string(i);
        players.push_back(Json{{"id", id},
                               {"name", std::string(kFirstNames[i % 8]) + " " + kLastNames[(i / 8) % 6] +
                                            " " + std::to_string(i)},
                               {"nickname", i % 5 == 0 ? "ивушка" : ""},
                               {"phone", "+380 67 " + std::to_string(1000000 + i)},
                               {"notes", ""},
                               {"createdAt", 1700000000000LL + i},
                               {"ratingAdjustment", 0}});
        if (i % 3 == 0) {
            Json games = Json::array();
            for (int g = 0; g < 3; ++g) {
                games.push_back(Json{{"tournamentName", "Пятница"},
                                     {"date", 1700000000000LL + g},
                                     {"placement", 1 + (i + g) % 12},
                                     {"totalPlayers", 24},
                                     {"buyIn", 500},
                                     {"rebuys", g},
                                     {"addons", 1},
                                     {"totalSpent", 1200},
                                     {"prize", g == 0 ? 3000 : 0},
                                     {"netResult", g == 0 ? 1800 : -1200},
                                     {"ratingPoints", 10 - g},
                                     {"id", id + "-" + std::to_string(g)}});
            }
            history[id] = games;
        }
    }
    return toJsonText(Json{{"dbPlayers", players}, {"gameHistory", history}});
}

// The page over services whose data folder holds a club of `count` players.
struct ShownDatabase {
    explicit ShownDatabase(int count) {
        qputenv("BLINDCLOCK_DATA_DIR", data.path().toUtf8());
        QFile file(data.filePath(QStringLiteral("player-database.json")));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray::fromStdString(clubFile(count)));
        }
        file.close();
        AppServices::Options options;
        options.storageFile = data.filePath(QStringLiteral("local-storage.json"));
        services = std::make_unique<AppServices>(options);
        DatabaseStore& store = database();
        store.loadFromDisk();
        QElapsedTimer waited;
        waited.start();
        while (!store.isLoaded() && waited.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    void show() {
        page = std::make_unique<DatabasePage>(services->context());
        page->resize(1280, 800);
        page->show();
        QApplication::processEvents();
    }
    DatabaseStore& database() { return *services->context().database; }

    QTemporaryDir data;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<DatabasePage> page;
};

void TypeOneSearchKey(benchmark::State& state) {
    ShownDatabase fixture(static_cast<int>(state.range(0)));
    fixture.show();
    QLineEdit* search = fixture.page->directory()->searchInput();
    QListView* list = fixture.page->directory()->listView();
    bool longer = true;
    for (auto _ : state) {
        // "и" then "ив" and back: a wide and a narrower filter, as typing and deleting a letter give.
        search->setText(longer ? QStringLiteral("ив") : QStringLiteral("и"));
        longer = !longer;
        list->viewport()->repaint();
    }
}
BENCHMARK(TypeOneSearchKey)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void AdjustOneRatingWhileTheListShows(benchmark::State& state) {
    ShownDatabase fixture(static_cast<int>(state.range(0)));
    fixture.show();
    QListView* list = fixture.page->directory()->listView();
    qint64 adjustment = 0;
    for (auto _ : state) {
        // The fixture's store is read; a refusal would only show as a timing too good to be true.
        (void)fixture.database().adjustRating(QStringLiteral("player-3"), ++adjustment);
        list->viewport()->repaint();
    }
}
BENCHMARK(AdjustOneRatingWhileTheListShows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same change with no page: what the store itself costs (copying the content and writing it out whole).
void AdjustOneRatingWithoutThePage(benchmark::State& state) {
    ShownDatabase fixture(static_cast<int>(state.range(0)));
    qint64 adjustment = 0;
    for (auto _ : state) {
        // The fixture's store is read; a refusal would only show as a timing too good to be true.
        (void)fixture.database().adjustRating(QStringLiteral("player-3"), ++adjustment);
    }
}
BENCHMARK(AdjustOneRatingWithoutThePage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BuildThePage(benchmark::State& state) {
    ShownDatabase fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fixture.show();
        state.PauseTiming();
        fixture.page.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildThePage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksIn<QApplication>(argc, argv);
}
