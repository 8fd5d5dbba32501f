// The projector window in its states, at 1280×720, full HD and 4K (the projector's texts are in the room's
// language whatever the interface language: Ukrainian unless a scene chooses another).

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "src/base/Ids.h"
#include "tools/screens/Scenes.h"
#include "ui/clock/sound/DataUrl.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"

namespace {
// A club evening: `count` entrants, some rebuys and add-ons, `out` of them eliminated.
void seedGame(SceneStage& stage, int count, int out) {
    // The table holds ten names and the loop below takes them modulo 10, so the two must change
    // together.
    static const char* names[] = {"Олег Коваль", "Ірина Мельник", "Sergey",    "Андрей Б.", "Max Rudenko",
                                  "Дмитро",      "Alina",         "Віктор П.", "Taras",     "Олена"};
    PlayersStore& players = *stage.context.players;
    // Ids stay in the order of entry, so the loops below can pick players by index.
    std::vector<QString> ids;
    for (int i = 0; i < count; ++i) {
        // The running number keeps repeated names apart: index 0 gives "Олег Коваль 1", index 10
        // gives "Олег Коваль 11".
        ids.push_back(players.addPlayer(QString::fromUtf8(names[i % 10]) + QStringLiteral(" %1").arg(i + 1)));
    }
    // Every third entrant rebuys once, starting with the first: 24 entrants give indices 0, 3 …
    // 21, eight rebuys. This runs before the eliminations because the two groups can overlap, as
    // index 39 does with 40 entrants and 32 out.
    for (int i = 0; i < count; i += 3) {
        players.addRebuy(ids[static_cast<std::size_t>(i)]);
    }
    // Players go out from the end of the list: 24 entrants with 3 out lose indices 23, 22 and 21.
    // `out` must not exceed `count`, or the index turns negative and the cast makes it a huge
    // offset.
    for (int i = 0; i < out; ++i) {
        players.eliminatePlayer(ids[static_cast<std::size_t>(count - 1 - i)]);
    }
    TournamentConfigPatch patch;
    patch.name = QStringLiteral("Friday Deepstack");
    patch.currency = QStringLiteral("₴");
    patch.buyIn = 1000;
    patch.rebuyAmount = 1000;
    patch.startingChips = 20000;
    stage.context.tournament->updateConfig(patch);
    // The currency is written to the settings as well as to the tournament's config, so both hold
    // the same sign.
    stage.context.settings->setCurrency(QStringLiteral("₴"));
}

// A cash table of `count` players at `smallBlind`/`bigBlind`, its session `elapsedMs` old.
void seedCashGame(SceneStage& stage, int count, double smallBlind, double bigBlind, qint64 elapsedMs) {
    // With nobody eliminated, all `count` players stay at the table. The call also fills the
    // tournament's config; the blinds go into the separate cash config below.
    seedGame(stage, count, 0);
    stage.context.settings->setGameMode(GameMode::Cash);
    CashConfigPatch patch;
    patch.smallBlind = smallBlind;
    patch.bigBlind = bigBlind;
    patch.currency = QStringLiteral("₴");
    stage.context.tournament->updateCashConfig(patch);
    // A cash session has no level to count down here, so entry and remaining time are 0 and only
    // the elapsed time matters: 47 * 60'000 + 12'000 is 47 min 12 s.
    stage.runClockAt(0, 0, elapsedMs);
}

// Eight players left of forty, the five prizes finalized, the clock on its twelfth entry.
void seedFinalTable(SceneStage& stage) {
    seedGame(stage, 40, 32);
    // The prizes are fixed figures adding up to 46,000, not worked out from the buy-ins and
    // rebuys, so changing the seeded entrants does not change them. They are set before the prizes
    // are finalized.
    stage.context.tournament->setFinalPayouts({FinalPayout{1, 18500}, FinalPayout{2, 11000},
                                               FinalPayout{3, 7400}, FinalPayout{4, 5200},
                                               FinalPayout{5, 3900}});
    stage.context.tournament->finalizePrizes();
    stage.runClockAt(12, 9 * 60'000 + 4'000, 201 * 60'000);
}

// Kept out of seedGame because only some scenes have a guarantee; they call it after seeding, with
// a patch that sets this one field.
void setGuarantee(SceneStage& stage, double amount) {
    TournamentConfigPatch patch;
    patch.guarantee = amount;
    stage.context.tournament->updateConfig(patch);
}

// A card-room photo stands in: dark felt, a rail and a few chip stacks, as an operator might upload.
QString feltPicture() {
    QImage image(1600, 900, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The centre is the middle of the image. The corners lie about 918 px away, just beyond the
    // radius of 900, so they take the darkest colour.
    QRadialGradient felt(800, 450, 900);
    felt.setColorAt(0, QColor(22, 110, 60));
    felt.setColorAt(1, QColor(6, 40, 22));
    painter.fillRect(image.rect(), felt);
    // The pen is centred on the outline, so the rail reaches 30 px to either side of it. No brush
    // is set yet, which leaves the felt visible inside the ellipse; the chips' brush must come
    // later.
    painter.setPen(QPen(QColor(90, 50, 20), 60));
    painter.drawEllipse(QRectF(120, 120, 1360, 660));
    const QColor chips[] = {QColor(200, 30, 40), QColor(30, 60, 200), QColor(20, 20, 20),
                            QColor(230, 230, 230)};
    for (int stack = 0; stack < 7; ++stack) {
        // Stacks are 6, 7 or 8 chips high in turn. Chips are drawn from the bottom up, each 14 px
        // above the last and 40 px tall, so the upper one covers part of the one below.
        for (int chip = 0; chip < 6 + stack % 3; ++chip) {
            const QRectF box(380 + stack * 130, 520 - chip * 14, 96, 40);
            painter.setPen(QPen(QColor(255, 255, 255, 120), 3, Qt::DashLine));
            // Adding the stack's number shifts the colour order, so neighbouring stacks start
            // differently: stack 0 starts with red, stack 1 with blue.
            painter.setBrush(chips[(stack + chip) % 4]);
            painter.drawEllipse(box);
        }
    }
    // Painting has to end before the image is encoded below.
    painter.end();
    QByteArray png;
    // The buffer writes straight into `png`, which is declared first so that it outlives the
    // buffer.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return encodeDataUrl(QStringLiteral("image/png"), png);
}

// The present step is left empty: these scenes do all their work while preparing. `name` is read
// as Latin-1, so keep it to ASCII.
Scene projectorScene(const char* name, std::function<void(SceneStage&)> prepare) {
    return Scene{QString::fromLatin1(name), std::move(prepare), {}, Scene::Window::Projector};
}

// The evening in the room's `language`, the clock running or paused by the operator: the tournament on a
// level with an ante, or a cash table; "projector-room-<id>-running", "projector-cash-room-<id>-paused"...
Scene roomScene(RoomLanguage language, bool cash, bool paused) {
    // The cash prefix is empty for a tournament, which leaves "projector-room-…". The name becomes
    // the picture's file name stem, so each combination needs its own.
    const QString name = QStringLiteral("projector-%1room-%2-%3")
                             .arg(cash ? QStringLiteral("cash-") : QString(), roomLanguageId(language),
                                  paused ? QStringLiteral("paused") : QStringLiteral("running"));
    // The three choices are captured by value because the lambda runs after this function has
    // returned.
    return Scene{name,
                 [language, cash, paused](SceneStage& stage) {
                     if (cash) {
                         seedCashGame(stage, 9, 1000, 2000, 2 * 3'600'000 + 5 * 60'000);
                     } else {
                         seedGame(stage, 128, 31);
                         setGuarantee(stage, 250000);
                         stage.runClockAt(8, 11 * 60'000 + 23'000, 141 * 60'000);
                     }
                     stage.context.settings->setRoomLanguage(language);
                     // Pausing comes after either branch, since both end in runClockAt, which sets
                     // the clock running.
                     if (paused) {
                         stage.context.timer->pauseTimer();
                     }
                 },
                 {},
                 Scene::Window::Projector};
}

// Building this object registers the scenes at start-up; the lambdas in it run only when a scene
// is prepared.
const SceneRegistration projectorScenes{
    projectorScene("projector-empty", [](SceneStage& stage) { stage.context.tournament->setLevels({}); }),
    projectorScene("projector-running",
                   [](SceneStage& stage) {
                       seedGame(stage, 24, 3);
                       setGuarantee(stage, 50000);
                       stage.runClockAt(6, 11 * 60'000 + 23'000, 97 * 60'000);
                   }),
    projectorScene("projector-last-minute",
                   [](SceneStage& stage) {
                       seedGame(stage, 24, 5);
                       // With 45 s left the clock is inside the last minute but still above 30 s;
                       // the next scene, at 18 s, is below both marks.
                       stage.runClockAt(7, 45'000, 126 * 60'000);
                   }),
    projectorScene("projector-last-30s",
                   [](SceneStage& stage) {
                       seedGame(stage, 24, 6);
                       stage.runClockAt(8, 18'000, 141 * 60'000);
                   }),
    projectorScene("projector-break",
                   [](SceneStage& stage) {
                       seedGame(stage, 24, 7);
                       // This scene sets no levels of its own, so the picture depends on what the
                       // tournament's existing list holds at entry 9.
                       stage.runClockAt(9, 7 * 60'000 + 12'000, 148 * 60'000);
                   }),
    projectorScene("projector-registration-close",
                   [](SceneStage& stage) {
                       seedGame(stage, 31, 4);
                       // This is a copy: the marker reaches the tournament only through setLevels
                       // below. The list needs at least six entries for the insertion point to
                       // exist.
                       Levels levels = stage.context.tournament->state().levels;
                       Level marker;
                       marker.id = newId();
                       marker.type = LevelType::RegistrationClose;
                       marker.duration = 60;
                       // The marker takes index 6 and the entry that was there moves to 7, so
                       // runClockAt(6, …) below lands on the marker. It must therefore run after
                       // setLevels.
                       levels.insert(levels.begin() + 6, marker);
                       stage.context.tournament->setLevels(levels);
                       TournamentConfigPatch patch;
                       patch.rebuyTypes = std::vector<RebuyType>{
                           RebuyType{QStringLiteral("r1"), QStringLiteral("Ребай"), 1000, 20000, false},
                           RebuyType{QStringLiteral("a1"), QStringLiteral("Адд-он"), 1000, 30000, true},
                           RebuyType{QStringLiteral("a2"), QStringLiteral("Подвійний адд-он"), 1800, 60000,
                                     true}};
                       stage.context.tournament->updateConfig(patch);
                       stage.runClockAt(6, 41'000, 98 * 60'000);
                   }),
    projectorScene("projector-finalized-prizes", seedFinalTable),
    // With bounties the pot holds more than the prizes paid by place, and its tile says so.
    projectorScene("projector-pot-with-bounties",
                   [](SceneStage& stage) {
                       // Same entrants and clock as seedFinalTable, but no final payouts are set,
                       // so the prizes are not finalized here.
                       seedGame(stage, 40, 32);
                       TournamentConfigPatch patch;
                       patch.bountyEnabled = true;
                       patch.bountyAmount = 100;
                       stage.context.tournament->updateConfig(patch);
                       stage.runClockAt(12, 9 * 60'000 + 4'000, 201 * 60'000);
                   }),
    projectorScene("projector-background",
                   [](SceneStage& stage) {
                       seedGame(stage, 18, 2);
                       TournamentConfigPatch patch;
                       // The picture is drawn while the scene is prepared, not at registration, so
                       // start-up does no painting.
                       patch.backgroundImage = feltPicture();
                       stage.context.tournament->updateConfig(patch);
                       stage.runClockAt(3, 8 * 60'000 + 51'000, 52 * 60'000);
                   }),
    projectorScene("projector-cash-running",
                   [](SceneStage& stage) { seedCashGame(stage, 7, 25, 50, 47 * 60'000 + 12'000); }),
    projectorScene("projector-cash-on-break",
                   [](SceneStage& stage) { seedCashGame(stage, 9, 1000, 2000, 2 * 3'600'000 + 5 * 60'000); }),
    // English places are numbered: 1st, 2nd, 3rd.
    projectorScene("projector-room-en-prizes",
                   [](SceneStage& stage) {
                       seedFinalTable(stage);
                       stage.context.settings->setRoomLanguage(RoomLanguage::English);
                   }),
};

// Three languages, tournament and cash, running and paused: twelve scenes. A new room language
// needs four more entries here.
const SceneRegistration roomLanguageScenes{
    roomScene(RoomLanguage::Ukrainian, false, false), roomScene(RoomLanguage::Ukrainian, false, true),
    roomScene(RoomLanguage::Russian, false, false),   roomScene(RoomLanguage::Russian, false, true),
    roomScene(RoomLanguage::English, false, false),   roomScene(RoomLanguage::English, false, true),
    roomScene(RoomLanguage::Ukrainian, true, false),  roomScene(RoomLanguage::Ukrainian, true, true),
    roomScene(RoomLanguage::Russian, true, false),    roomScene(RoomLanguage::Russian, true, true),
    roomScene(RoomLanguage::English, true, false),    roomScene(RoomLanguage::English, true, true),
};
}  // namespace
