// Reports: a month without games, and a club's autumn of games (with staff, bounties and extra sales) seen
// by month, by week, over a chosen period and over all time.

#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "src/app/frame/AppFrame.h"
#include "src/app/windows/MainWindow.h"
#include "tools/screens/Scenes.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/finish/SessionBuilding.h"
#include "ui/reports/views/ReportPeriodControls.h"
#include "ui/reports/views/ReportRatingCard.h"
#include "ui/reports/views/ReportsPage.h"

namespace {
constexpr double kBuyIn = 500;
constexpr double kRebuy = 500;
constexpr double kBounty = 100;

const char* const kRegulars[] = {"Олександр Коваленко", "Ирина Мельник",   "Дмитрий Шевченко",
                                 "Андрей Бондаренко",   "Ольга Ткаченко",  "Сергей Кравченко",
                                 "Виктор Олийнык",      "Pavlo Marchenko", "Юрий Савченко",
                                 "Наталья Руденко",     "Максим Лысенко",  "Богдан Левченко"};
constexpr int kRegularCount = static_cast<int>(std::size(kRegulars));

// The tour does not start the services, so the stores read their (absent) files here, as the frame does
// at start.
void loadRecords(SceneStage& stage) {
    FileBackedStore* stores[] = {stage.context.history, stage.context.staff, stage.context.database};
    for (FileBackedStore* store : stores) {
        store->loadFromDisk();
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000 &&
           !std::all_of(std::begin(stores), std::end(stores),
                        [](const FileBackedStore* store) { return store->isLoaded(); })) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

struct Game {
    const char* name;
    int daysAgo;
    int entrants;
    int rebuys;
    bool bounties;
    double extras;  // drinks, plus food and hookah on the bigger nights
    bool staffed;
};

// A finished game worked out as finishing one does: buy-in and rebuy 500, a 10 % club fee, bounties of 100,
// the prize pool paid 50/30/20. The players are the club's regulars, linked to the database, seated from
// `seat` on.
Session sceneSession(const SceneStage& stage, const Game& game, int index,
                     const std::vector<QString>& dbIds) {
    Session session;
    session.id = QStringLiteral("report-session-%1").arg(index);
    session.finishedAt = stage.clock.nowMs() - game.daysAgo * kDay - 2 * kHour;
    session.date = QDateTime::fromMSecsSinceEpoch(session.finishedAt).toString(QStringLiteral("yyyy-MM-dd"));
    session.config.name = QString::fromUtf8(game.name);
    session.config.currency = QStringLiteral("₴");
    session.config.buyIn = kBuyIn;
    session.config.clubPercent = 10;
    session.config.bountyEnabled = game.bounties;
    session.config.bountyAmount = kBounty;

    SessionSummary& summary = session.summary;
    summary.totalPlayers = game.entrants;
    summary.totalRebuys = game.rebuys;
    summary.grossPool = game.entrants * kBuyIn + game.rebuys * kRebuy;
    summary.clubFee = std::round(summary.grossPool * 0.1);
    summary.netPool = summary.grossPool - summary.clubFee;
    summary.bountyPool = game.bounties ? game.entrants * kBounty : 0;
    summary.mainPool = summary.netPool - summary.bountyPool;
    const double shares[] = {0.5, 0.3, 0.2};
    for (int place = 1; place <= 3; ++place) {
        session.finalPayouts.push_back(
            {place, std::round(summary.mainPool * shares[place - 1]), Json::object()});
    }
    for (int seat = 0; seat < game.entrants; ++seat) {
        const int regular = (seat + index * 5) % kRegularCount;
        SessionPlayer entry;
        entry.player.id = QStringLiteral("p%1").arg(seat);
        entry.player.name = QString::fromUtf8(kRegulars[regular]);
        entry.player.dbPlayerId = dbIds[regular];
        entry.player.rebuys = seat < game.rebuys ? 1 : 0;
        entry.player.finishPosition = seat + 1;
        entry.player.isEliminated = true;
        entry.player.paymentMethod = seat % 3 == 1 ? PaymentMethod::Card : PaymentMethod::Cash;
        entry.totalOwed = kBuyIn + entry.player.rebuys * kRebuy;
        entry.totalWon = seat < 3 ? session.finalPayouts[seat].amount : 0;
        // The knock-outs go to the top of the table: every entrant but the winner was knocked out once.
        entry.bountyEarnings = game.bounties && seat < 3 ? (game.entrants - 1) / 3 * kBounty : 0;
        entry.netBalance = entry.totalWon + entry.bountyEarnings - entry.totalOwed;
        entry.isPaid = true;
        if (seat == 0 && game.extras > 0) {
            entry.player.extras = {{QStringLiteral("drinks"), game.extras, Json::object()}};
            if (game.extras >= 400) {
                entry.player.extras.push_back({QStringLiteral("food"), 350, Json::object()});
                entry.player.extras.push_back({QStringLiteral("hookah"), 600, Json::object()});
            }
        }
        session.players.push_back(entry);
    }
    if (game.staffed) {
        const qint64 end = session.finishedAt;
        session.staffRecords = {{QStringLiteral("st-dealer"), QStringLiteral("Дмитрий Коваль"),
                                 StaffRole::Dealer, QStringLiteral("sh-%1").arg(index), end - 5 * kHour, end,
                                 PaymentType::Hourly, 5, 750, Json::object()}};
    }
    return session;
}

// December so far: eight games, the last of them on Monday of this week; the months before, fewer.
const std::vector<Game>& clubAutumn() {
    static const std::vector<Game> games = {
        {"Турбо четверг", 300, 7, 2, false, 0, false},
        {"Main Event", 260, 12, 5, false, 0, true},
        {"Турбо четверг", 230, 8, 1, false, 0, false},
        {"Пятничный дипстек", 200, 10, 3, true, 200, true},
        {"Воскресный фриролл", 170, 9, 0, false, 0, false},
        {"Main Event", 140, 14, 6, true, 450, true},
        {"Турбо четверг", 110, 6, 2, false, 0, false},
        {"Пятничный дипстек", 80, 11, 4, true, 300, true},
        {"Турбо четверг", 60, 9, 3, false, 150, false},
        {"Main Event", 45, 13, 5, true, 500, true},
        {"Пятничный дипстек", 30, 10, 2, true, 250, true},
        {"Турбо четверг", 22, 8, 1, false, 0, false},
        {"Турбо четверг", 14, 7, 2, false, 0, false},
        {"Пятничный дипстек", 12, 11, 4, true, 400, true},
        {"Воскресный фриролл с очень длинным названием для проверки", 10, 9, 0, false, 0, false},
        {"Турбо четверг", 8, 8, 3, false, 120, false},
        {"Пятничный дипстек", 5, 12, 5, true, 600, true},
        {"Main Event", 3, 14, 7, true, 800, true},
        {"Пятничный дипстек", 2, 10, 3, true, 350, true},
        {"Турбо четверг", 1, 7, 2, false, 0, false},
    };
    return games;
}

// The staff register with shifts closed on the evenings of the last weeks.
void seedStaff(SceneStage& stage) {
    StaffStore& store = *stage.context.staff;
    const QString manager = seededId(store.addStaff(QStringLiteral("Олена Савчук"), StaffRole::Manager,
                                                    QString(), PaymentType::Daily, 1500));
    const QString admin = seededId(store.addStaff(QStringLiteral("Игорь Мельник"), StaffRole::Admin,
                                                  QString(), PaymentType::Hourly, 180));
    const QString dealer = seededId(store.addStaff(QStringLiteral("Дмитрий Коваль"), StaffRole::Dealer,
                                                   QString(), PaymentType::Hourly, 150));
    const qint64 now = stage.clock.nowMs();
    const struct {
        QString staffId;
        int daysAgo;
        qint64 length;
    } shifts[] = {{dealer, 12, 5 * kHour}, {manager, 12, 8 * kHour}, {dealer, 8, 4 * kHour},
                  {admin, 5, 6 * kHour},   {dealer, 5, 6 * kHour},   {manager, 3, 9 * kHour},
                  {dealer, 3, 7 * kHour},  {admin, 2, 5 * kHour},    {dealer, 2, 5 * kHour}};
    for (const auto& shift : shifts) {
        stage.clock.set(now - shift.daysAgo * kDay - shift.length - 2 * kHour);
        const Result<Shift, RecordChangeError> opened =
            store.startShift(shift.staffId, QStringLiteral("Пятничный дипстек"));
        stage.clock.advance(shift.length);
        if (opened) {
            // A shift the store would not close shows open in the picture, nothing more.
            (void)store.endShift(opened.value().id);
        }
    }
    stage.clock.set(now);
}

void seedClub(SceneStage& stage) {
    loadRecords(stage);
    DatabaseStore& database = *stage.context.database;
    std::vector<QString> dbIds;
    for (const char* name : kRegulars) {
        dbIds.push_back(seededId(database.addDbPlayer(QString::fromUtf8(name))));
    }
    int index = 0;
    for (const Game& game : clubAutumn()) {
        const Session session = sceneSession(stage, game, ++index, dbIds);
        std::vector<std::pair<QString, GameRecord>> records;
        for (const SessionPlayer& entry : session.players) {
            GameRecord record;
            record.tournamentName = session.config.name;
            record.date = session.finishedAt;
            record.placement = entry.player.finishPosition;
            record.totalPlayers = session.summary.totalPlayers;
            record.ratingPoints = pointsForPlace(entry.player.finishPosition);
            records.emplace_back(*entry.player.dbPlayerId, record);
        }
        // What the stores refuse would be missing from the picture, nothing more.
        (void)database.addFinishedGameRecords(records);
        (void)stage.context.history->addSession(session);
    }
    seedStaff(stage);
}

// Only the games of October and November: December has none yet.
void seedQuietMonth(SceneStage& stage) {
    loadRecords(stage);
    const Game games[] = {{"Турбо четверг", 40, 8, 2, false, 0, false},
                          {"Main Event", 25, 12, 4, true, 300, true}};
    std::vector<QString> dbIds(kRegularCount);
    int index = 0;
    for (const Game& game : games) {
        // A game the store refused would be missing from the picture, nothing more.
        (void)stage.context.history->addSession(sceneSession(stage, game, ++index, dbIds));
    }
    seedStaff(stage);
}

ReportsPage* reportsPage(SceneStage& stage) {
    stage.showTab(Screen::Reports);
    return stage.window->frame() ? qobject_cast<ReportsPage*>(stage.window->frame()->currentScreen())
                                 : nullptr;
}

// The month scrolled down until `card` is in view, after the page is laid out at the scene's size.
void showMonthDownTo(SceneStage& stage, QWidget* (*card)(const ReportsPage&)) {
    if (ReportsPage* page = reportsPage(stage)) {
        QCoreApplication::processEvents();
        page->scrollArea()->ensureWidgetVisible(card(*page), 0, 24);
    }
}

void showKind(SceneStage& stage, ReportPeriodKind kind) {
    if (ReportsPage* page = reportsPage(stage)) {
        page->controls()->kindButton(kind)->click();
    }
}

const SceneRegistration reportsScenes{
    {QStringLiteral("reports-empty-period"), seedQuietMonth, [](SceneStage& stage) { reportsPage(stage); }},
    {QStringLiteral("reports-month"), seedClub, [](SceneStage& stage) { reportsPage(stage); }},
    // The lower cards: staff and ratings, then the list of games.
    {QStringLiteral("reports-month-staff"), seedClub,
     [](SceneStage& stage) {
         showMonthDownTo(stage, [](const ReportsPage& page) -> QWidget* { return page.periodRatingCard(); });
     }},
    {QStringLiteral("reports-month-games"), seedClub,
     [](SceneStage& stage) {
         showMonthDownTo(stage, [](const ReportsPage& page) -> QWidget* { return page.gamesCard(); });
     }},
    {QStringLiteral("reports-week"), seedClub,
     [](SceneStage& stage) { showKind(stage, ReportPeriodKind::Week); }},
    {QStringLiteral("reports-custom"), seedClub,
     [](SceneStage& stage) {
         showKind(stage, ReportPeriodKind::Custom);
         if (ReportsPage* page = reportsPage(stage)) {
             page->controls()->firstDayField()->setDate(QDate(2026, 11, 1));
             page->controls()->lastDayField()->setDate(QDate(2026, 12, 16));
         }
     }},
    {QStringLiteral("reports-all"), seedClub,
     [](SceneStage& stage) { showKind(stage, ReportPeriodKind::All); }},
    // The chart's module could not be loaded: the trend card says so, the figures stand.
    {QStringLiteral("reports-no-chart-module"),
     [](SceneStage& stage) {
         seedClub(stage);
         stage.context.makeTrendChart = nullptr;
     },
     [](SceneStage& stage) { showKind(stage, ReportPeriodKind::All); }},
};
}  // namespace
