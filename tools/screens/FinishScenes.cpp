// Finishing a game over the clock screen: the dialog as it opens (three players still in, two people on
// shift, prizes not finalised), the same with every place chosen, and a finish whose history could not be
// written.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <functional>

#include "src/app/windows/MainWindow.h"
#include "tools/screens/Scenes.h"
#include "ui/core/TournamentStore.h"
#include "ui/core/views/AppFrame.h"
#include "ui/core/views/Button.h"
#include "ui/players/PlayersStore.h"
#include "ui/records/DatabaseStore.h"
#include "ui/records/HistoryStore.h"
#include "ui/records/StaffStore.h"
#include "ui/records/views/FinishGameButton.h"
#include "ui/records/views/FinishGameDialog.h"
#include "ui/records/views/FinishPlacesSection.h"

namespace {
constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 60 * kMinute;

void waitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// The tour does not start the services, so the record stores read their (absent) files here; a finish needs
// all three.
void loadRecords(SceneStage& stage) {
    AppContext& context = stage.context;
    context.history->loadFromDisk();
    context.staff->loadFromDisk();
    context.database->loadFromDisk();
    waitUntil([&context] {
        return context.history->isLoaded() && context.staff->isLoaded() && context.database->isLoaded();
    });
}

void openShiftSince(SceneStage& stage, const QString& staffId, qint64 agoMs) {
    const qint64 now = stage.clock.nowMs();
    stage.clock.set(now - agoMs);
    stage.context.staff->startShift(staffId, QStringLiteral("Пятничный турнир"));
    stage.clock.set(now);
}

// Eight entrants at the Friday game, five of them out; a dealer by the hour and an administrator by the day
// on shift; the clock running at level 9 after three hours and a quarter.
void seedFinalTable(SceneStage& stage) {
    loadRecords(stage);
    TournamentConfigPatch terms;
    terms.name = QStringLiteral("Пятничный турнир");
    terms.currency = QStringLiteral("₴");
    terms.buyIn = 500;
    terms.rebuyAmount = 500;
    terms.addonAmount = 400;
    stage.context.tournament->updateConfig(terms);

    PlayersStore& players = *stage.context.players;
    const char* names[] = {"Богдан Савченко", "Оксана Литвин", "Роман «Tilt» Гнатюк",
                           "Леся Марченко",   "Тарас",         "Євген Поліщук",
                           "Софія",           "Назар Білик"};
    QStringList ids;
    for (const char* name : names) {
        ids << players.addPlayer(QString::fromUtf8(name));
    }
    for (int i = 0; i < 4; ++i) {
        players.addRebuy(ids[i * 2]);
    }
    players.addAddon(ids[0]);
    players.addAddon(ids[1]);
    players.addAddon(ids[2]);
    for (int i = 7; i >= 3; --i) {
        players.eliminatePlayer(ids[i]);
    }

    StaffStore& staff = *stage.context.staff;
    openShiftSince(
        stage,
        staff.addStaff(QStringLiteral("Дмитрий Коваль"), StaffRole::Dealer, {}, PaymentType::Hourly, 150).id,
        3 * kHour + 10 * kMinute);
    openShiftSince(
        stage,
        staff.addStaff(QStringLiteral("Олена Савчук"), StaffRole::Admin, {}, PaymentType::Daily, 1200).id,
        4 * kHour);
    stage.runClockAt(8, 11 * kMinute, 3 * kHour + 15 * kMinute);
}

FinishGameDialog* openFinishDialog(SceneStage& stage) {
    stage.showTab(QStringLiteral("timer"));
    QWidget* screen = stage.window->frame() ? stage.window->frame()->currentScreen() : nullptr;
    auto* button = screen ? screen->findChild<FinishGameButton*>() : nullptr;
    if (button == nullptr) {
        return nullptr;
    }
    button->openDialog();
    return button->dialog();
}

// The three still in: first, second and third, in roster order.
void choosePlaces(SceneStage& stage, FinishGameDialog* dialog) {
    int place = 1;
    for (const Player& player : stage.context.players->state().players) {
        if (player.isEliminated) {
            continue;
        }
        if (Button* button = dialog->placesSection()->placeButton(player.id, place++)) {
            button->click();
        }
    }
}

const SceneRegistration finishScenes{
    {QStringLiteral("clock-finish-dialog"), seedFinalTable,
     [](SceneStage& stage) { openFinishDialog(stage); }},
    {QStringLiteral("clock-finish-dialog-complete"), seedFinalTable,
     [](SceneStage& stage) {
         if (FinishGameDialog* dialog = openFinishDialog(stage)) {
             choosePlaces(stage, dialog);
         }
     }},
    {QStringLiteral("clock-finish-save-failed"), seedFinalTable,
     [](SceneStage& stage) {
         FinishGameDialog* dialog = openFinishDialog(stage);
         if (dialog == nullptr) {
             return;
         }
         choosePlaces(stage, dialog);
         // A folder where the history file belongs: the host cannot put the file there, as with a full or
         // read-only disk.
         QDir(qEnvironmentVariable("BLINDCLOCK_DATA_DIR"))
             .mkpath(QStringLiteral("game-history.json/in-the-way"));
         dialog->finishButton()->click();
         waitUntil([dialog] { return dialog->failureLabel()->isVisibleTo(dialog); });
     }},
};
}  // namespace
