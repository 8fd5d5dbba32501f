// The prizes page (no players; a full Friday pool with club fee, bounties and an overlay; a guarantee that
// was met; finalised amounts that leave a remainder; the question before finalising amounts that miss the
// pool; the pool moved after finalising, also in the clock's header) and the ICM calculator over the clock
// screen.

#include <QLineEdit>

#include "src/app/windows/MainWindow.h"
#include "tools/screens/Scenes.h"
#include "ui/clock/views/TournamentClockScreen.h"
#include "ui/core/views/Button.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/prizes/PrizePool.h"
#include "ui/prizes/views/IcmButton.h"
#include "ui/prizes/views/PayoutCard.h"
#include "ui/prizes/views/PayoutRow.h"
#include "ui/prizes/views/PrizesPage.h"

namespace {
// A final-table evening at the club.
const QStringList kNames = {
    QStringLiteral("Богдан Савченко"), QStringLiteral("Оксана"),      QStringLiteral("Роман «Tilt» Гнатюк"),
    QStringLiteral("Леся Марченко"),   QStringLiteral("Тарас"),       QStringLiteral("Євген Поліщук"),
    QStringLiteral("Софія"),           QStringLiteral("Назар Білик"), QStringLiteral("Ігор"),
    QStringLiteral("Дарина Кузьменко")};

// `count` entrants; the first `rebuys` of them rebought once, the first `addons` took the add-on.
QStringList seedEntrants(SceneStage& stage, int count, int rebuys, int addons) {
    PlayersStore& players = *stage.context.players;
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        const QString id = players.addPlayer(kNames[i % kNames.size()]);
        if (i < rebuys) {
            players.addRebuy(id);
        }
        if (i < addons) {
            players.addAddon(id);
        }
        ids << id;
    }
    return ids;
}

// The Friday game: buy-in 200, rebuys and add-ons at 200, 10 % to the club, bounties of 50.
void seedFridayTerms(SceneStage& stage, double guarantee) {
    TournamentConfigPatch patch;
    patch.currency = QStringLiteral("₴");
    patch.clubPercent = 10;
    patch.bountyEnabled = true;
    patch.bountyAmount = 50;
    patch.guarantee = guarantee;
    stage.context.tournament->updateConfig(patch);
}

// Paused after an hour and a half of play: the game is under way, so the clock screen offers its actions.
void pauseAfterPlay(SceneStage& stage) {
    TimerState state;
    state.currentLevelIndex = 6;
    state.timeRemainingMs = 7 * 60'000;
    state.totalElapsedMs = 90 * 60'000;
    state.totalElapsedBeforePause = state.totalElapsedMs;
    state.tournamentStartedAt = stage.clock.nowMs() - state.totalElapsedMs;
    stage.context.timer->replaceState(state);
}

void openIcm(SceneStage& stage) {
    stage.showTab(Screen::Timer);
    QWidget* screen = stage.window->frame() ? stage.window->frame()->currentScreen() : nullptr;
    if (auto* button = screen ? screen->findChild<IcmButton*>() : nullptr) {
        button->openDialog();
    }
}

void showPrizes(SceneStage& stage) {
    stage.showTab(Screen::Prizes);
}

// Finalised at the pool as it stood, then a late entrant and a rebuy moved it.
void finalizeThenMoveThePool(SceneStage& stage) {
    seedFridayTerms(stage, 0);
    seedEntrants(stage, 10, 4, 2);
    TournamentStore& tournament = *stage.context.tournament;
    const PrizePoolSummary pool =
        computePrizePool(tournament.state().config, stage.context.players->state().players,
                         tournament.state().payoutStructure);
    tournament.setFinalPayouts(
        {{1, 1190, Json::object()}, {2, 714, Json::object()}, {3, 476, Json::object()}});
    tournament.finalizePrizes(pool.mainPool);
    const QString late = stage.context.players->addPlayer(QStringLiteral("Павло"));
    stage.context.players->addRebuy(late);
}

const SceneRegistration prizesScenes{
    {QStringLiteral("prizes-default"), {}, showPrizes},
    {QStringLiteral("prizes-full"),
     [](SceneStage& stage) {
         seedFridayTerms(stage, 5000);
         seedEntrants(stage, 10, 4, 2);
         stage.context.tournament->setPayoutStructure({5, *payoutPreset(5)});
     },
     showPrizes},
    {QStringLiteral("prizes-guarantee-met"),
     [](SceneStage& stage) {
         seedFridayTerms(stage, 2500);
         seedEntrants(stage, 10, 4, 2);
     },
     showPrizes},
    {QStringLiteral("prizes-finalized-with-remainder"),
     [](SceneStage& stage) {
         seedFridayTerms(stage, 0);
         seedEntrants(stage, 10, 4, 2);
         // Rounded to the hundreds for the envelopes: 30 of the 2,380 stay over.
         TournamentStore& tournament = *stage.context.tournament;
         tournament.setFinalPayouts(
             {{1, 1200, Json::object()}, {2, 700, Json::object()}, {3, 450, Json::object()}});
         tournament.finalizePrizes();
         // A late entrant after finalising: the pool moves, the fixed amounts do not.
         stage.context.players->addPlayer(QStringLiteral("Павло"));
     },
     showPrizes},
    {QStringLiteral("prizes-finalise-mismatch-confirm"),
     [](SceneStage& stage) {
         seedFridayTerms(stage, 0);
         seedEntrants(stage, 10, 4, 2);
     },
     [](SceneStage& stage) {
         showPrizes(stage);
         auto* page = stage.window->frame()
                          ? qobject_cast<PrizesPage*>(stage.window->frame()->currentScreen())
                          : nullptr;
         if (page == nullptr) {
             return;
         }
         // Rounded up for the envelopes: 3,080 of a 2,380 pool.
         PayoutCard* card = page->payoutCard();
         const char* typed[] = {"1700", "900", "480"};
         for (int row = 0; row < card->rowCount() && row < 3; ++row) {
             QLineEdit* input = card->row(row)->input();
             input->setText(QString::fromLatin1(typed[row]));
             Q_EMIT input->textEdited(input->text());
         }
         card->actionButton()->click();
     }},
    {QStringLiteral("prizes-pool-changed-after-finalise"), finalizeThenMoveThePool, showPrizes},
    {QStringLiteral("clock-pool-changed-after-finalise"),
     [](SceneStage& stage) {
         finalizeThenMoveThePool(stage);
         pauseAfterPlay(stage);
     },
     [](SceneStage& stage) { stage.showTab(Screen::Timer); }},
    {QStringLiteral("clock-icm-open"),
     [](SceneStage& stage) {
         // Uneven stacks (a rebuy, bonus chips) give equities that are not multiples of 50: the rest is the
         // club's remainder.
         const QStringList ids = seedEntrants(stage, 4, 1, 0);
         stage.context.players->setBonusChips(ids[1], 5000);
         pauseAfterPlay(stage);
     },
     openIcm},
    {QStringLiteral("clock-icm-nine-players"),
     [](SceneStage& stage) {
         seedFridayTerms(stage, 0);
         const QStringList ids = seedEntrants(stage, 10, 5, 3);
         stage.context.players->eliminatePlayer(ids[9]);
         stage.context.players->setBonusChips(ids[2], 10000);
         pauseAfterPlay(stage);
     },
     openIcm},
};
}  // namespace
