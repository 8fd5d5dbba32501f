// The game history: the empty page, the list of finished games, one game opened, and the delete question.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "src/app/windows/MainWindow.h"
#include "tools/screens/Scenes.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/SessionFigures.h"
#include "ui/core/views/Button.h"
#include "ui/history/views/HistoryPage.h"
#include "ui/history/views/SessionView.h"

namespace {

// The tour does not start the services, so the store reads its (absent) file here, as the frame does at
// start.
void loadHistory(SceneStage& stage) {
    HistoryStore& store = *stage.context.history;
    store.loadFromDisk();
    QElapsedTimer waited;
    waited.start();
    // Loading may finish through the event loop, so events have to run while waiting.
    // processEvents() returns early when nothing is pending, which makes this a poll. After three
    // seconds the function returns even if the store is still not loaded, and the scene goes on
    // with what is there.
    while (!store.isLoaded() && waited.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// The raw facts of one player, from which buildSceneSession() works out what was owed and won.
// PaymentMethod::None marks a player who has not paid. The comment comes last with a default, so
// rows without one can stop at the method.
struct Entrant {
    const char* name;
    int place;  // 0: none
    int rebuys;
    int addons;
    int knockouts;
    PaymentMethod method;
    const char* comment = "";
};

// One finished game in short form. Its end is counted back in days from the stage clock, and a
// guarantee of 0 leaves no overlay.
struct HistoryGame {
    const char* name;
    int daysAgo;
    qint64 durationMs;
    int finalLevelIndex;
    bool bounties;
    double guarantee;
    std::vector<Entrant> entrants;
};

// A finished game with its figures worked out the way finishing a game works them out: buy-in 500, rebuy
// 500, add-on 400, a 10 % club fee, bounties of 100, the prize pool paid 50/30/20.
Session buildSceneSession(const SceneStage& stage, const HistoryGame& game, int index) {
    constexpr double kBuyIn = 500, kRebuy = 500, kAddon = 400, kBounty = 100;
    Session session;
    session.id = QStringLiteral("scene-session-%1").arg(index);
    session.finishedAt = stage.clock.nowMs() - game.daysAgo * kDay;
    // The day is taken in local time from finishedAt, so the two agree, but near midnight the text
    // depends on the time zone of the machine.
    session.date = QDateTime::fromMSecsSinceEpoch(session.finishedAt).toString(QStringLiteral("yyyy-MM-dd"));
    // The start lies half an hour further back than the playing time, as if the game had stood
    // still for that long. The Friday game ran 4 h 17 min and so started 4 h 47 min before its
    // end.
    session.startedAt = session.finishedAt - game.durationMs - kHour / 2;
    session.totalDurationMs = static_cast<double>(game.durationMs);
    session.finalLevelIndex = game.finalLevelIndex;
    session.config.name = QString::fromUtf8(game.name);
    session.config.buyIn = kBuyIn;
    session.config.currency = QStringLiteral("₴");
    // Keep this in step with the factor 0.1 used for clubFee below; the fee is not worked out from
    // this field.
    session.config.clubPercent = 10;
    session.config.bountyEnabled = game.bounties;
    session.config.bountyAmount = kBounty;
    session.config.guarantee = game.guarantee;

    SessionSummary& summary = session.summary;
    summary.totalPlayers = static_cast<int>(game.entrants.size());
    for (const Entrant& entrant : game.entrants) {
        summary.totalRebuys += entrant.rebuys;
        summary.totalAddons += entrant.addons;
    }
    // For the Friday game: 9 buy-ins, 7 rebuys and 6 add-ons give 4500 + 3500 + 2400 = 10400. The
    // fee is then 1040 and the net pool 9360.
    summary.grossPool =
        summary.totalPlayers * kBuyIn + summary.totalRebuys * kRebuy + summary.totalAddons * kAddon;
    summary.clubFee = std::round(summary.grossPool * 0.1);
    summary.netPool = summary.grossPool - summary.clubFee;
    summary.bountyPool = game.bounties ? summary.totalPlayers * kBounty : 0;
    // Bounties are taken out after the club fee: 9360 - 900 leaves 8460 for the places on Friday.
    // The floor of zero keeps the payouts from going negative in a small game with bounties.
    summary.mainPool = std::max(0.0, summary.netPool - summary.bountyPool);
    summary.guarantee = game.guarantee;
    // Measured against the net pool before bounties come out: 10000 - 9360 = 640 on Friday. It is
    // recorded here but not added to mainPool, so the payouts do not include it.
    summary.overlay = std::max(0.0, game.guarantee - summary.netPool);
    const double shares[] = {0.5, 0.3, 0.2};
    // Three payouts are made whatever the number of entrants, and the lookup by place below
    // depends on that. The Friday amounts are 4230, 2538 and 1692. Each is rounded by itself, so
    // with other figures their sum may differ slightly from the main pool.
    for (int place = 1; place <= 3; ++place) {
        session.finalPayouts.push_back(
            {place, std::round(summary.mainPool * shares[place - 1]), Json::object()});
    }

    int playerIndex = 0;
    for (const Entrant& entrant : game.entrants) {
        SessionPlayer entry;
        // Ids start again at p1 in each session, so the same id in two games can stand for
        // different people.
        entry.player.id = QStringLiteral("p%1").arg(++playerIndex);
        entry.player.name = QString::fromUtf8(entrant.name);
        entry.player.rebuys = entrant.rebuys;
        entry.player.addons = entrant.addons;
        entry.player.bountyWins = entrant.knockouts;
        entry.player.isEliminated = true;
        // Place 0 leaves finishPosition as SessionPlayer sets it up, so that 0 is not stored as a
        // real place.
        if (entrant.place > 0) {
            entry.player.finishPosition = entrant.place;
        }
        entry.player.paymentMethod = entrant.method;
        entry.player.comment = QString::fromUtf8(entrant.comment);
        entry.totalOwed = kBuyIn + entrant.rebuys * kRebuy + entrant.addons * kAddon;
        // Place n is paid from element n - 1; the range check keeps place 0 and the places from
        // fourth down away from the vector.
        entry.totalWon =
            entrant.place >= 1 && entrant.place <= 3 ? session.finalPayouts[entrant.place - 1].amount : 0;
        entry.bountyEarnings = game.bounties ? entrant.knockouts * kBounty : 0;
        // The Friday winner owed 500 + 500 + 400 = 1400, won 4230 and earned 4 * 100 in bounties,
        // which makes a balance of 3230.
        entry.netBalance = entry.totalWon + entry.bountyEarnings - entry.totalOwed;
        entry.isPaid = entrant.method != PaymentMethod::None;
        session.players.push_back(entry);
    }
    // Has to come after the loop, since it is worked out from the finished player entries and
    // their paid marks.
    summary.totalUnpaid = computeTotalUnpaid(session.players);
    return session;
}

// The game that openNewest() opens. Its eight knockouts match the eight players who were beaten,
// and the guarantee lies above the net pool so that an overlay appears. Two players have not paid.
// Changing a row changes the derived figures and may put the written note in seedHistory() out of
// step.
const HistoryGame kFridayDeepstack{
    "Пятничный дипстек",
    2,
    4 * kHour + 17 * 60 * 1000,
    11,
    true,
    10000,
    {
        {"Олександр Коваленко", 1, 1, 1, 4, PaymentMethod::Card},
        {"Ирина Мельник", 2, 0, 1, 2, PaymentMethod::Cash},
        {"Дмитрий Шевченко", 3, 2, 1, 1, PaymentMethod::None, "Доплатит в понедельник"},
        {"Андрей Бондаренко", 4, 1, 1, 0, PaymentMethod::Cash},
        {"Ольга Ткаченко", 5, 0, 1, 1, PaymentMethod::Card},
        {"Сергей Кравченко", 6, 2, 0, 0, PaymentMethod::None},
        {"Виктор Олийнык", 7, 0, 0, 0, PaymentMethod::Cash},
        {"Pavlo Marchenko", 8, 1, 1, 0, PaymentMethod::Cash},
        {"Юрий Савченко", 9, 0, 0, 0, PaymentMethod::Card, "Пришёл ко второму уровню"},
    },
};

void seedHistory(SceneStage& stage) {
    // Comes first, so that the games are added once the store has read its file or the wait has
    // run out.
    loadHistory(stage);
    // Keep the order by daysAgo, largest first, when adding a game: the last element is treated as
    // the newest. The list holds a repeated name, an overlong name and an unpaid player among the
    // older games.
    const std::vector<HistoryGame> games = {
        {"Турбо четверг",
         30,
         2 * kHour + 40 * 60 * 1000,
         9,
         false,
         0,
         {{"Олександр Коваленко", 1, 0, 0, 0, PaymentMethod::Cash},
          {"Ольга Ткаченко", 2, 1, 0, 0, PaymentMethod::Cash},
          {"Ирина Мельник", 3, 0, 0, 0, PaymentMethod::Card},
          {"Максим Лысенко", 4, 0, 0, 0, PaymentMethod::Cash},
          {"Наталья Руденко", 5, 0, 0, 0, PaymentMethod::Card},
          {"Юрий Савченко", 6, 1, 0, 0, PaymentMethod::Cash}}},
        {"Main Event",
         19,
         6 * kHour + 5 * 60 * 1000,
         16,
         false,
         0,
         {{"Ирина Мельник", 1, 1, 1, 0, PaymentMethod::Card},
          {"Олександр Коваленко", 2, 1, 1, 0, PaymentMethod::Cash},
          {"Андрей Бондаренко", 3, 2, 1, 0, PaymentMethod::None},
          {"Дмитрий Шевченко", 4, 1, 1, 0, PaymentMethod::Cash},
          {"Сергей Кравченко", 5, 0, 1, 0, PaymentMethod::Cash},
          {"Ольга Ткаченко", 6, 0, 1, 0, PaymentMethod::Card},
          {"Pavlo Marchenko", 7, 1, 0, 0, PaymentMethod::Cash},
          {"Виктор Олийнык", 8, 0, 0, 0, PaymentMethod::Cash}}},
        {"Турбо четверг",
         12,
         2 * kHour + 12 * 60 * 1000,
         8,
         false,
         0,
         {{"Ольга Ткаченко", 1, 0, 0, 0, PaymentMethod::Card},
          {"Ирина Мельник", 2, 0, 0, 0, PaymentMethod::Cash},
          {"Дмитрий Шевченко", 3, 0, 0, 0, PaymentMethod::Cash},
          {"Максим Лысенко", 4, 0, 0, 0, PaymentMethod::Cash},
          {"Юрий Савченко", 5, 0, 0, 0, PaymentMethod::Card}}},
        {"Воскресный фриролл с очень длинным названием для проверки",
         6,
         3 * kHour + 30 * 60 * 1000,
         10,
         false,
         0,
         {{"Наталья Руденко", 1, 0, 0, 0, PaymentMethod::Cash},
          {"Виктор Олийнык", 2, 0, 0, 0, PaymentMethod::Card},
          {"Pavlo Marchenko", 3, 0, 0, 0, PaymentMethod::Cash},
          {"Сергей Кравченко", 4, 0, 0, 0, PaymentMethod::Cash}}},
        kFridayDeepstack,
    };
    // Added oldest first, as the games were finished: the newest ends up on top, with its staff and a note.
    int index = 0;
    for (const HistoryGame& game : games) {
        Session session = buildSceneSession(stage, game, ++index);
        // index was already raised for this game, so it equals the size on the last element: 5 of
        // 5.
        if (index == static_cast<int>(games.size())) {
            const qint64 end = session.finishedAt;
            // Shifts are counted back from the end of the game. The first starts five hours before
            // it, 13 minutes ahead of the session's own start, and its 5 hours for 750 come to 150
            // an hour.
            session.staffRecords = {
                {QStringLiteral("st-1"), QStringLiteral("Марина Гайдай"), StaffRole::Admin,
                 QStringLiteral("sh-1"), end - 5 * kHour, end, PaymentType::Hourly, 5, 750, Json::object()},
                {QStringLiteral("st-2"), QStringLiteral("Богдан Левченко"), StaffRole::Dealer,
                 QStringLiteral("sh-2"), end - 4 * kHour, end, PaymentType::Daily, 4.3, 900, Json::object()},
            };
            // The sum is typed by hand and has to match what Дмитрий owes above: 500 + 2 * 500 +
            // 400 = 1900.
            session.notes = QStringLiteral(
                "Два стола до первого перерыва, затем финальный стол. Дмитрий доплатит 1 900₴ в "
                "понедельник.");
        }
        // A game the store refused would be missing from the picture, nothing more.
        (void)stage.context.history->addSession(session);
    }
}

// Switches to the tab before looking at the current screen, so scenes that need just the switch
// can ignore the result. It is null when the window has no frame or shows some other screen.
HistoryPage* historyPage(SceneStage& stage) {
    stage.showTab(Screen::History);
    return stage.window->frame() ? qobject_cast<HistoryPage*>(stage.window->frame()->currentScreen())
                                 : nullptr;
}

HistoryPage* openNewest(SceneStage& stage) {
    HistoryPage* page = historyPage(stage);
    if (page != nullptr) {
        // front() needs at least one stored game, so this belongs to scenes seeded by
        // seedHistory(). The newest game stands first in the store.
        page->openSession(stage.context.history->state().sessions.front().id);
    }
    return page;
}

// The empty page loads the store and adds nothing; the other scenes share one seed and differ in
// how far they go into the page.
const SceneRegistration historyScenes{
    {QStringLiteral("history-empty"), loadHistory, [](SceneStage& stage) { historyPage(stage); }},
    {QStringLiteral("history-list"), seedHistory, [](SceneStage& stage) { historyPage(stage); }},
    {QStringLiteral("history-session"), seedHistory, [](SceneStage& stage) { openNewest(stage); }},
    // The lower half: the last results, the staff, the notes and the delete button.
    {QStringLiteral("history-session-end"), seedHistory,
     [](SceneStage& stage) {
         if (HistoryPage* page = openNewest(stage)) {
             QCoreApplication::processEvents();  // the view is laid out at the scene's size first
             SessionView* view = page->sessionView();
             // Scrolling relies on the button's final position, hence the layout pass before it.
             // The button is kept 24 pixels clear of the upper or lower edge.
             view->scrollArea()->ensureWidgetVisible(view->deleteButton(), 0, 24);
         }
     }},
    {QStringLiteral("history-delete-confirm"), seedHistory,
     [](SceneStage& stage) {
         if (HistoryPage* page = openNewest(stage)) {
             // Opens the question and leaves it unanswered, so the session stays in the store.
             page->sessionView()->openDeleteConfirm();
         }
     }},
};
}  // namespace
