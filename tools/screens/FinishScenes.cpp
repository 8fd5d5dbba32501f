// Finishing a game over the clock screen: the dialog as it opens (three players still in, two people on
// shift, prizes not finalised), the same with every place chosen, its checklist of what is still amiss, its
// list of players to add to the database, and a finish whose history could not be written.

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <functional>

#include "src/app/frame/AppFrame.h"
#include "src/app/windows/MainWindow.h"
#include "tools/screens/Scenes.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/core/views/Button.h"
#include "ui/finish/views/FinishDatabaseSection.h"
#include "ui/finish/views/FinishGameButton.h"
#include "ui/finish/views/FinishGameDialog.h"
#include "ui/finish/views/FinishPlacesSection.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TotalOwed.h"
#include "ui/game/TournamentStore.h"

namespace {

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
    // A shift the store refused would be missing from the picture, nothing more.
    (void)stage.context.staff->startShift(staffId, QStringLiteral("Пятничный турнир"));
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
    openShiftSince(stage,
                   seededId(staff.addStaff(QStringLiteral("Дмитрий Коваль"), StaffRole::Dealer, {},
                                           PaymentType::Hourly, 150)),
                   3 * kHour + 10 * kMinute);
    openShiftSince(stage,
                   seededId(staff.addStaff(QStringLiteral("Олена Савчук"), StaffRole::Admin, {},
                                           PaymentType::Daily, 1200)),
                   4 * kHour);
    stage.runClockAt(8, 11 * kMinute, 3 * kHour + 15 * kMinute);
}

FinishGameDialog* openFinishDialog(SceneStage& stage) {
    stage.showTab(Screen::Timer);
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

// The final table with what a careful operator would still look at: bounties on with two not yet collected,
// two players who have not paid, payouts not finalised, and first place not chosen yet.
void seedUncheckedEvening(SceneStage& stage) {
    seedFinalTable(stage);
    TournamentConfigPatch bounties;
    bounties.bountyEnabled = true;
    bounties.bountyAmount = 100;
    stage.context.tournament->updateConfig(bounties);
    PlayersStore& store = *stage.context.players;
    const Players players = store.state().players;
    const TournamentConfig& config = stage.context.tournament->state().config;
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (i != 2 && i != 6) {
            store.markPaid(players[i].id, computeTotalOwed(players[i], config), PaymentMethod::Cash);
        }
    }
    store.addBountyWins(players[0].id, 3);
    store.addBountyWins(players[1].id, 2);
    store.addBountyWins(players[2].id, 1);
}

// Three regulars at the table are linked to the database; the other five are not.
void seedNewcomers(SceneStage& stage) {
    seedFinalTable(stage);
    PlayersStore& store = *stage.context.players;
    Players players = store.state().players;
    for (std::size_t i : {0u, 3u, 5u}) {
        players[i].dbPlayerId = QStringLiteral("db-%1").arg(i);
    }
    store.replaceState(PlayersState{players});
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
    {QStringLiteral("clock-finish-checklist"), seedUncheckedEvening,
     [](SceneStage& stage) {
         FinishGameDialog* dialog = openFinishDialog(stage);
         const Players& players = stage.context.players->state().players;
         if (dialog != nullptr) {
             if (Button* second = dialog->placesSection()->placeButton(players[1].id, 2)) {
                 second->click();
             }
         }
     }},
    {QStringLiteral("clock-finish-add-to-database"), seedNewcomers,
     [](SceneStage& stage) {
         FinishGameDialog* dialog = openFinishDialog(stage);
         if (dialog == nullptr) {
             return;
         }
         choosePlaces(stage, dialog);
         if (QCheckBox* tick =
                 dialog->databaseSection()->checkBox(stage.context.players->state().players[7].id)) {
             tick->setChecked(false);  // a guest who will not be back
         }
         QCoreApplication::processEvents();
         if (auto* scroll = dialog->findChild<QScrollArea*>()) {
             scroll->ensureWidgetVisible(dialog->databaseSection(), 0, 40);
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
