// The player database: the list, the leaderboard, a player's card, the empty page and the dialogs.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHoverEvent>
#include <QLineEdit>
#include <QListView>

#include "src/app/windows/MainWindow.h"
#include "tools/screens/Scenes.h"
#include "ui/club/DatabaseStore.h"
#include "ui/database/DbPlayerListModel.h"
#include "ui/database/views/DatabasePage.h"
#include "ui/database/views/PlayerCard.h"
#include "ui/database/views/PlayerDirectory.h"
#include "ui/database/views/PlayerFormDialog.h"
#include "ui/database/views/RatingPanel.h"

namespace {

// The tour does not start the services, so the store reads its (absent) file here, as the frame does at
// start.
void loadDatabase(SceneStage& stage) {
    // Starts the read and then runs the event loop until the store says it is loaded, so a scene
    // does not begin on a half-ready store.
    DatabaseStore& store = *stage.context.database;
    store.loadFromDisk();
    QElapsedTimer waited;
    waited.start();
    // Gives up after three seconds without reporting it; the scene then goes on with whatever the
    // store holds.
    while (!store.isLoaded() && waited.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// One row of a player's history in short form. The date and the money totals are worked out from
// it in addGames.
struct PlayedGame {
    const char* tournament;
    int daysAgo;
    int placement;  // 0: none
    int players;
    int rebuys;
    int addons;
    double prize;
    int points;
};

// Turns the short rows into game records and adds them to one player in the order given, which in
// the lists below is oldest first.
void addGames(SceneStage& stage, const QString& playerId, std::initializer_list<PlayedGame> games) {
    for (const PlayedGame& game : games) {
        GameRecord record;
        record.tournamentName = QString::fromUtf8(game.tournament);
        // Counted back from the scene's clock, so the age of a game stays the same whenever the
        // pictures are taken.
        record.date = stage.clock.nowMs() - game.daysAgo * kDay;
        // Without a place the field stays unset, so the record does not claim a place numbered 0.
        if (game.placement > 0) {
            record.placement = game.placement;
        }
        record.totalPlayers = game.players;
        record.buyIn = 500;
        record.rebuys = game.rebuys;
        record.addons = game.addons;
        // Every seeded game costs 500 to enter, 300 per rebuy and 400 per add-on. Two rebuys and
        // an add-on make 500 + 600 + 400 = 1500.
        record.totalSpent = 500 + game.rebuys * 300 + game.addons * 400;
        record.prize = game.prize;
        // Needs the prize and the total above to be set first. A prize of 6200 against 1500 spent
        // gives 4700, and a game without a prize comes out negative.
        record.netResult = record.prize - record.totalSpent;
        // Taken from the row as it stands, not worked out from the place, so a changed place needs
        // its points changed by hand.
        record.ratingPoints = game.points;
        // A record the store refused would be missing from the picture, nothing more.
        (void)stage.context.database->addGameRecord(playerId, record);
    }
}

// A club's regulars: some with a record of games, some only registered.
void seedClub(SceneStage& stage) {
    // Comes before the first player is added, so that the file is read before the store is filled.
    loadDatabase(stage);
    DatabaseStore& store = *stage.context.database;
    // Adds a player and returns the id, which the calls below keep only for those who get games or
    // an adjustment.
    const auto add = [&](const char* name, const char* nickname, const char* phone, const char* notes = "") {
        return seededId(store.addDbPlayer(QString::fromUtf8(name), QString::fromUtf8(nickname),
                                          QString::fromUtf8(phone), QString::fromUtf8(notes)));
    };
    // Has to stay the first player added: cardPlayer takes the front of the list, and the card
    // scenes count on this one's games and adjustment.
    const QString olexandr = add("Олександр Коваленко", "Шериф", "+380 67 123 45 67",
                                 "Любит турбо-турниры, играет агрессивно на поздних уровнях");
    const QString iryna = add("Ирина Мельник", "", "+380 50 765 43 21");
    const QString dmytro = add("Дмитрий Шевченко", "Дима", "");
    const QString andriy = add("Андрей Бондаренко", "", "+380 93 555 10 20");
    const QString olga = add("Ольга Ткаченко", "Лиса", "+380 67 000 11 22");
    const QString serhiy = add("Сергей Кравченко", "", "");
    // The id is dropped, so this player is registered without games, like the three others added
    // this way.
    add("Виктор Олийнык", "Профессор", "+380 66 321 00 99");
    // Gets no games, only the rating adjustment at the end, so there is a player whose rating has
    // no game behind it.
    const QString maksym = add("Максим Лысенко", "", "+380 97 404 40 40");
    add("Наталья Руденко", "", "");
    add("Pavlo Marchenko", "Paul", "+380 63 111 22 33");
    add("Юрий Савченко", "", "+380 68 909 80 70");

    // Rows for the same evening should agree between players: the Main Event 19 days ago has 31
    // entrants in each list, with places 1, 2 and 12 given to different people. This player's rows
    // carry 66 points in all, before the adjustment of 10.
    addGames(stage, olexandr,
             {{"Пятничный турнир", 40, 4, 18, 1, 1, 0, 6},
              {"Турбо четверг", 33, 1, 22, 2, 1, 6200, 25},
              {"Пятничный турнир", 26, 0, 20, 0, 1, 0, 0},
              {"Main Event", 19, 2, 31, 1, 1, 4800, 18},
              {"Турбо четверг", 12, 7, 16, 0, 0, 0, 2},
              {"Пятничный дипстек с очень длинным названием турнира", 5, 3, 24, 2, 1, 2500, 15}});
    // A refused adjustment would be missing from the picture, nothing more.
    (void)store.adjustRating(olexandr, 10);
    addGames(stage, iryna,
             {{"Турбо четверг", 33, 2, 22, 0, 1, 3800, 18},
              {"Main Event", 19, 1, 31, 1, 1, 9300, 25},
              {"Турбо четверг", 12, 5, 16, 0, 0, 0, 4}});
    // The first game breaks even: 500 + 3 * 300 + 400 = 1800 spent against a prize of 1800.
    addGames(stage, dmytro,
             {{"Пятничный турнир", 26, 3, 20, 3, 1, 1800, 15}, {"Турбо четверг", 12, 9, 16, 1, 0, 0, 0}});
    addGames(stage, andriy, {{"Main Event", 19, 12, 31, 2, 1, 0, 0}});
    addGames(stage, olga,
             {{"Турбо четверг", 12, 1, 16, 0, 1, 4400, 25}, {"Пятничный турнир", 5, 6, 24, 1, 1, 0, 3}});
    addGames(stage, serhiy, {{"Пятничный турнир", 5, 2, 24, 0, 0, 3000, 18}});
    (void)store.adjustRating(maksym, 5);
}

// Shows the database tab and returns its page, or null when there is no frame or another screen is
// current, so callers test the result before using it. The empty and loading scenes call it only
// to switch the tab.
DatabasePage* databasePage(SceneStage& stage) {
    stage.showTab(Screen::Database);
    return stage.window->frame() ? qobject_cast<DatabasePage*>(stage.window->frame()->currentScreen())
                                 : nullptr;
}

// Puts the pointer over a row of the list, so the row shows its hover look and its delete cross.
void hoverRow(QListView* view, int row) {
    // visualRect() works in viewport coordinates, which is why the events below go to the viewport
    // and not to the view. The row must exist and be laid out already.
    const QPoint point = view->visualRect(view->model()->index(row, 0)).center();
    // No real pointer moves here, so the events are made by hand. The old position (-1, -1) lies
    // outside the viewport, as for a pointer that has just come in.
    QHoverEvent enter(QEvent::HoverEnter, point, view->viewport()->mapToGlobal(point), QPoint(-1, -1));
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QHoverEvent move(QEvent::HoverMove, point, view->viewport()->mapToGlobal(point), point);
    QCoreApplication::sendEvent(view->viewport(), &move);
    // Only asks for a repaint; the hover look is drawn when events are next processed.
    view->viewport()->update();
}

// The card scenes show the first regular: six games and a hand adjustment.
QString cardPlayer(SceneStage& stage) {
    // front() needs a list that is not empty, so this is called only in scenes prepared by
    // seedClub.
    return stage.context.database->state().dbPlayers.front().id;
}

// Most scenes start from the seeded club. The empty one only loads the store, giving a finished
// load with no players, while the loading one prepares nothing, so its store is never asked to
// read.
const SceneRegistration databaseScenes{
    {QStringLiteral("database-list"), [](SceneStage& stage) { seedClub(stage); },
     [](SceneStage& stage) {
         if (DatabasePage* page = databasePage(stage)) {
             // Row 1 is the second in the list, since rows count from zero.
             hoverRow(page->directory()->listView(), 1);
         }
     }},
    {QStringLiteral("database-search"), [](SceneStage& stage) { seedClub(stage); },
     [](SceneStage& stage) {
         if (DatabasePage* page = databasePage(stage)) {
             // Eight of the eleven seeded names contain these Cyrillic letters. Marchenko does not
             // count, being seeded in Latin script.
             page->directory()->searchInput()->setText(QStringLiteral("енко"));
         }
     }},
    {QStringLiteral("database-leaderboard"), [](SceneStage& stage) { seedClub(stage); },
     [](SceneStage& stage) {
         if (DatabasePage* page = databasePage(stage)) {
             page->directory()->setView(PlayerDirectory::View::Leaderboard);
         }
     }},
    {QStringLiteral("database-card"), [](SceneStage& stage) { seedClub(stage); },
     [](SceneStage& stage) {
         if (DatabasePage* page = databasePage(stage)) {
             page->openCard(cardPlayer(stage));
         }
     }},
    {QStringLiteral("database-card-adjust"), [](SceneStage& stage) { seedClub(stage); },
     [](SceneStage& stage) {
         if (DatabasePage* page = databasePage(stage)) {
             page->openCard(cardPlayer(stage));
             // The panel belongs to the card, so the card is opened for a player before adjusting
             // is switched on.
             page->card()->ratingPanel()->setAdjusting(true);
         }
     }},
    {QStringLiteral("database-card-edit"), [](SceneStage& stage) { seedClub(stage); },
     [](SceneStage& stage) {
         if (DatabasePage* page = databasePage(stage)) {
             page->openCard(cardPlayer(stage));
             // Opened from the card already showing, so the dialog concerns that same player.
             page->card()->openEditDialog();
         }
     }},
    {QStringLiteral("database-empty"), loadDatabase, [](SceneStage& stage) { databasePage(stage); }},
    {QStringLiteral("database-loading"), {}, [](SceneStage& stage) { databasePage(stage); }},
    {QStringLiteral("database-add-dialog"), [](SceneStage& stage) { seedClub(stage); },
     [](SceneStage& stage) {
         if (DatabasePage* page = databasePage(stage)) {
             page->openAddDialog();
             // The dialog is asked for only after it was opened, and tested in case there is none.
             if (PlayerFormDialog* dialog = page->addDialog()) {
                 // The fields are filled but the form is not submitted, so the club behind the
                 // dialog is unchanged.
                 dialog->nameInput()->setText(QStringLiteral("Тарас Гончаренко"));
                 dialog->phoneInput()->setText(QStringLiteral("+380 67 888 77 66"));
             }
         }
     }},
    {QStringLiteral("database-delete"), [](SceneStage& stage) { seedClub(stage); },
     [](SceneStage& stage) {
         if (DatabasePage* page = databasePage(stage)) {
             // Only the question is opened; nothing here answers it, so the player stays in the
             // list.
             page->openDeleteConfirm(cardPlayer(stage));
         }
     }},
};
}  // namespace
