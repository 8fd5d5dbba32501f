// The players page: empty, a busy evening's roster, the typed-rebuy menu, registration closed, database
// suggestions, the question who knocked a player out, and the bulk-add dialog.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "ui/core/views/Button.h"

#include "src/app/windows/MainWindow.h"
#include "src/base/Ids.h"
#include "tools/screens/Scenes.h"
#include "ui/club/DatabaseStore.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TotalOwed.h"
#include "ui/game/TournamentStore.h"
#include "ui/players/RosterView.h"
#include "ui/players/views/PlayerNameEntry.h"
#include "ui/players/views/PlayerRow.h"
#include "ui/players/views/PlayersPage.h"
#include "ui/players/views/RosterListView.h"
#include "ui/players/views/RowEditors.h"
#include "ui/setup/RebuyTypeNaming.h"

namespace {
// Builds the players page in its various states and opens its menus, editors and dialogs for the
// pictures. Seed functions fill the stores first; the window step then switches to the page
// through this helper and acts on its rows, its name field or the bulk dialog. The scenes pick
// players by position, so the order of names in seedRoster() is shared knowledge between the seeds
// and openRowPopup(). The helper returns null when there is no frame or another screen is shown,
// and its callers check for that before they use the page.
PlayersPage* playersPage(SceneStage& stage) {
    stage.showTab(Screen::Players);
    return stage.window->frame() ? qobject_cast<PlayersPage*>(stage.window->frame()->currentScreen())
                                 : nullptr;
}

// The currency is held both in the settings and in the tournament config, so both are set to keep
// the symbols on the page in agreement.
void setCurrency(SceneStage& stage, const QString& symbol) {
    stage.context.settings->setCurrency(symbol);
    TournamentConfigPatch patch;
    patch.currency = symbol;
    stage.context.tournament->updateConfig(patch);
}

// A single and a double rebuy and an add-on, each its own price and stack.
void seedRebuyTypes(SceneStage& stage) {
    const TournamentConfig& config = stage.context.tournament->state().config;
    RebuyType single = newRebuyType(config, QStringLiteral("Ребай"));
    RebuyType twice = newRebuyType(config, QStringLiteral("Двойной ребай"));
    // Derived from the price newRebuyType() gave the single one, so the double stays at twice that
    // price if the default changes.
    twice.price = 2 * single.price;
    twice.chips = 35000;
    RebuyType addon = newRebuyType(config, QStringLiteral("Адд-он"));
    // An add-on is kept in the same list as the rebuys and is told apart by this flag.
    addon.isAddon = true;
    addon.price = 300;
    addon.chips = 25000;
    TournamentConfigPatch patch;
    // The list is handed over whole, after all three types are built from the config as it stood
    // before.
    patch.rebuyTypes = std::vector<RebuyType>{single, twice, addon};
    stage.context.tournament->updateConfig(patch);
}

// Twelve entrants an hour into a Friday game: rebuys, add-ons, a bonus, drinks and food, most settled by
// cash or card, one still owing, and two already out with their places.
void seedRoster(SceneStage& stage) {
    PlayersStore& store = *stage.context.players;
    TournamentConfigPatch bounty;
    bounty.bountyEnabled = true;
    stage.context.tournament->updateConfig(bounty);
    const QStringList names = {QStringLiteral("Олександр Коваленко"),
                               QStringLiteral("Марина"),
                               QStringLiteral("Дмитро «Shark» Бондар"),
                               QStringLiteral("Ірина Ткаченко"),
                               QStringLiteral("Сергій"),
                               QStringLiteral("Андрій Мельник"),
                               QStringLiteral("Катерина"),
                               QStringLiteral("Віктор Шевчук"),
                               QStringLiteral("Олег"),
                               QStringLiteral("Наталія Кравець"),
                               QStringLiteral("Юрій Лисенко"),
                               QStringLiteral("Павло")};
    QStringList ids;
    for (const QString& name : names) {
        // ids[i] belongs to names[i]. Scenes further down use the same positions, such as 1 for
        // Марина and 4 for Сергій, so insert new names at the end.
        ids << store.addPlayer(name);
    }
    const TournamentConfig& config = stage.context.tournament->state().config;
    // Marks as paid what the player owes at the moment of the call, so purchases have to be added
    // before it. What is bought later is not in the paid amount. The id must belong to a player in
    // the store, because the result of findPlayer() is used directly.
    const auto pay = [&](int i, PaymentMethod method) {
        store.markPaid(ids[i], computeTotalOwed(*store.findPlayer(ids[i]), config), method);
    };
    store.addRebuy(ids[0]);
    store.addRebuy(ids[0]);
    store.addAddon(ids[0]);
    pay(0, PaymentMethod::Card);
    store.addBountyWin(ids[0]);
    store.setComment(ids[1], QStringLiteral("Доплатит за ребай после перерыва"));
    // Neither this entrant nor ids[4] is passed to pay(), so their rebuy and add-on stay
    // unsettled.
    store.addRebuy(ids[1]);
    store.setBonusChips(ids[2], 5000);
    pay(2, PaymentMethod::Cash);
    store.addExtra(ids[3], {QStringLiteral("drinks"), 80});
    store.addExtra(ids[3], {QStringLiteral("food"), 150});
    pay(3, PaymentMethod::Card);
    store.addAddon(ids[4]);
    // Even positions pay in cash and odd ones by card: 6, 8 and 10 against 5, 7, 9 and 11.
    for (int i : {5, 6, 7, 8, 9, 10, 11}) {
        pay(i, i % 2 == 0 ? PaymentMethod::Cash : PaymentMethod::Card);
    }
    // Added after the payment in the loop above, so these 250 are not part of the amount marked
    // paid for Катерина.
    store.addExtra(ids[6], {QStringLiteral("hookah"), 250});
    store.addBountyWin(ids[6]);
    store.eliminatePlayer(ids[9]);
    // Ten minutes pass between the two eliminations, so that they do not fall on the same moment.
    stage.clock.advance(600'000);
    store.eliminatePlayer(ids[11]);
}

// A database of regulars for the suggestions, written where the database store reads it.
void seedDatabaseFile(SceneStage& stage) {
    // The folder must already exist: opening the file for writing creates the file but no missing
    // folders.
    const QDir folder(qEnvironmentVariable("BLINDCLOCK_DATA_DIR"));
    Json players = Json::array();
    const std::pair<const char*, const char*> regulars[] = {
        {"Андрій Мельник", "Mel"},   {"Анна Савчук", ""},         {"Анатолій Гнатюк", "Tolik"},
        {"Богдан Руденко", "Bodya"}, {"Оксана Бойко", "Queen"},   {"Іван Данилюк", ""},
        {"Ганна Литвин", ""},        {"Роман Андрієнко", "Rome"}, {"Яна Кушнір", ""},
    };
    int n = 0;
    for (const auto& [name, nickname] : regulars) {
        Json player = Json::object();
        // Numbered from db-1 in the order of the table. The suggestions scene links its seated
        // Андрій Мельник to db-1, so he has to stay first.
        player["id"] = QStringLiteral("db-%1").arg(++n).toStdString();
        player["name"] = name;
        player["nickname"] = nickname;
        players.push_back(player);
    }
    Json file = Json::object();
    file["dbPlayers"] = players;
    file["gameHistory"] = Json::object();
    QFile out(folder.filePath(QStringLiteral("player-database.json")));
    if (out.open(QIODevice::WriteOnly)) {
        out.write(QByteArray::fromStdString(file.dump()));
    }
    // Closing flushes the buffered text to disk, which has to happen before the store is told to
    // read the file.
    out.close();
    // Loading may still be going on when this returns; the scene calls waitForDatabase() before it
    // types into the name field.
    stage.context.database->loadFromDisk();
}

void waitForDatabase(SceneStage& stage) {
    QElapsedTimer timer;
    timer.start();
    // Events are run so that a load finishing through the event loop can complete. The wait ends
    // after three seconds either way, and the caller is not told which it was.
    while (!stage.context.database->isLoaded() && timer.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// The registration-close marker stands at index 1; the clock is past it.
void closeRegistration(SceneStage& stage) {
    Levels levels = stage.context.tournament->state().levels;
    Level marker;
    marker.id = newId();
    marker.type = LevelType::RegistrationClose;
    marker.duration = 60;
    // Works on a copy of the levels and needs at least one of them, since the marker goes in
    // behind the first.
    levels.insert(levels.begin() + 1, marker);
    stage.context.tournament->setLevels(levels);
    TimerState timer = stage.context.timer->state();
    // Counted in the list that already holds the marker: index 3 is two places beyond it. The rest
    // of the timer state is carried over from the copy.
    timer.currentLevelIndex = 3;
    stage.context.timer->replaceState(timer);
}

// Opens a row's pop-up for the roster player at `index`, as a click on the row's button does.
FloatingPopup* openRowPopup(SceneStage& stage, std::size_t index, RowAction action) {
    PlayersPage* page = playersPage(stage);
    // at() throws if the roster has no such position, so the scene's seed must have added enough
    // players.
    const QString id = stage.context.players->state().players.at(index).id;
    PlayerRow* row = page ? page->rosterList()->rowForPlayer(id) : nullptr;
    if (row == nullptr) {
        return nullptr;
    }
    page->runRowAction(id, action, row->actionButton(action));
    // Null if the page or the row was missing, otherwise whatever pop-up the page reports as open.
    // Callers that need a certain editor cast the result and do nothing if the cast fails.
    return page->openPopup();
}

// The roster with a knock-out on record (Катерина knocked Андрій out, and collected his bounty) and two
// regulars linked to the database.
void seedKnockouts(SceneStage& stage) {
    seedRoster(stage);
    PlayersStore& store = *stage.context.players;
    // A copy to edit: the links reach the store when replaceState() hands the list back. The copy
    // also serves for the ids in the knock-out below.
    Players players = store.state().players;
    players[0].dbPlayerId = QStringLiteral("db-1");
    players[6].dbPlayerId = QStringLiteral("db-2");
    store.replaceState(PlayersState{players});
    // Five minutes after the last elimination in seedRoster(), so this knock-out is the latest of
    // three.
    stage.clock.advance(300'000);
    store.eliminatePlayer(players[5].id, players[6].id, true);
}

const SceneRegistration playersScenes{
    {QStringLiteral("players-empty"), {}, [](SceneStage& stage) { playersPage(stage); }},
    {QStringLiteral("players-roster"), seedRoster, [](SceneStage& stage) { playersPage(stage); }},
    {QStringLiteral("players-typed-rebuy-menu-open"),
     [](SceneStage& stage) {
         setCurrency(stage, QStringLiteral("₴"));
         // The types go in before the roster, because seedRoster() works out the amounts it marks
         // as paid from the config of that moment.
         seedRebuyTypes(stage);
         seedRoster(stage);
     },
     [](SceneStage& stage) { openRowPopup(stage, 1, RowAction::RebuyMenu); }},
    {QStringLiteral("players-registration-closed"),
     [](SceneStage& stage) {
         seedRebuyTypes(stage);
         seedRoster(stage);
         closeRegistration(stage);
     },
     [](SceneStage& stage) { openRowPopup(stage, 4, RowAction::RebuyMenu); }},
    {QStringLiteral("players-bonus-editor-open"), seedRoster,
     [](SceneStage& stage) {
         // Position 4 has no bonus yet; seedRoster() gives one to position 2 alone. The text is
         // typed but not confirmed, so the editor stays open.
         if (auto* editor = qobject_cast<BonusEditor*>(openRowPopup(stage, 4, RowAction::NewBonus))) {
             editor->field()->setText(QStringLiteral("2500"));
         }
     }},
    {QStringLiteral("players-extra-editor-open"), seedRoster,
     [](SceneStage& stage) {
         if (auto* editor = qobject_cast<ExtraSaleEditor*>(openRowPopup(stage, 0, RowAction::Extra))) {
             // Category and amount are both filled in before the click, so that the zero amount is
             // what gets refused.
             editor->choose(QStringLiteral("drinks"));
             editor->amountField()->setText(QStringLiteral("0"));
             editor->okButton()->click();  // refused: the field shows it
         }
     }},
    {QStringLiteral("players-extra-editor-categories"), seedRoster,
     [](SceneStage& stage) { openRowPopup(stage, 2, RowAction::Extra); }},
    {QStringLiteral("players-comment-editor-open"), seedRoster,
     [](SceneStage& stage) { openRowPopup(stage, 1, RowAction::Comment); }},
    {QStringLiteral("players-suggestions-open"),
     [](SceneStage& stage) {
         seedDatabaseFile(stage);
         // One seated player is linked to a database entry and the next is not, so the suggestions
         // meet a regular who is already at the game.
         stage.context.players->addPlayer(QStringLiteral("Андрій Мельник"), QStringLiteral("db-1"));
         stage.context.players->addPlayer(QStringLiteral("Марина"));
     },
     [](SceneStage& stage) {
         waitForDatabase(stage);
         PlayersPage* page = playersPage(stage);
         if (page != nullptr) {
             QLineEdit* field = page->nameEntry()->field();
             field->setFocus(Qt::OtherFocusReason);
             // These letters occur in eight of the nine regulars, at the start of a name or inside
             // it as in Богдан; Яна Кушнір is the one without them.
             field->setText(QStringLiteral("ан"));
             // Asked for directly, since setText() does not send textEdited() the way typing does.
             page->nameEntry()->refreshSuggestions();
         }
     }},
    {QStringLiteral("players-knockout-picker"), seedKnockouts,
     [](SceneStage& stage) { openRowPopup(stage, 4, RowAction::Eliminate); }},
    {QStringLiteral("players-bulk-dialog"),
     [](SceneStage& stage) {
         // Four players are seated beforehand, so the dialog opens over a list that is not empty.
         for (int i = 1; i <= 4; ++i) {
             stage.context.players->addPlayer(QStringLiteral("Игрок %1").arg(i));
         }
     },
     [](SceneStage& stage) {
         if (PlayersPage* page = playersPage(stage)) {
             page->openBulkDialog();
         }
     }},
};
}  // namespace
