// The tournament clock screen in its states, and back after the program stopped while it ran.

#include <QLineEdit>

#include "src/app/windows/MainWindow.h"
#include "src/base/Ids.h"
#include "tools/screens/Scenes.h"
#include "ui/clock/views/QuickAddPlayer.h"
#include "ui/clock/views/TournamentClockScreen.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"

namespace {
// Adds the players in a fixed order, so scenes with the same count show the same roster. After the
// tenth the names repeat.
void seedPlayers(SceneStage& stage, int count) {
    static const char* names[] = {"Олег Коваль", "Ірина Мельник", "Sergey", "Андрей Б.", "Max Rudenko",
                                  "Дмитро", "Alina", "Віктор П.", "Taras", "Олена"};
    for (int i = 0; i < count; ++i) {
        stage.context.players->addPlayer(QString::fromUtf8(names[i % 10]));
    }
}

// The clock scenes pass runClockAt a level index counted from zero, the milliseconds left and the
// total milliseconds played.
const SceneRegistration clockScenes{
    {QStringLiteral("clock-fresh"), [](SceneStage& stage) { seedPlayers(stage, 4); }, {}},
    {QStringLiteral("clock-running-14-59"),
     [](SceneStage& stage) {
         seedPlayers(stage, 9);
         // 899'000 ms is 14:59 on the clock, with one second played.
         stage.runClockAt(0, 899'000, 1'000);
     },
     {}},
    {QStringLiteral("clock-amber-45s"),
     [](SceneStage& stage) {
         seedPlayers(stage, 9);
         // Index 6 is the seventh entry of the structure, with 45 seconds left after 92 minutes of
         // play.
         stage.runClockAt(6, 45'000, 92 * 60'000);
     },
     {}},
    {QStringLiteral("clock-red-25s"),
     [](SceneStage& stage) {
         seedPlayers(stage, 9);
         stage.runClockAt(8, 25'000, 131 * 60'000);
     },
     {}},
    {QStringLiteral("clock-break"),
     [](SceneStage& stage) {
         seedPlayers(stage, 9);
         // 7:12 left. The scene sets no levels of its own, so it shows a break only as long as
         // entry 4 of the starting structure is one.
         stage.runClockAt(4, 7 * 60'000 + 12'000, 63 * 60'000);
     },
     {}},
    {QStringLiteral("clock-registration-close"),
     [](SceneStage& stage) {
         seedPlayers(stage, 9);
         // A copy: the marker reaches the store only through setLevels below.
         Levels levels = stage.context.tournament->state().levels;
         Level marker;
         marker.id = newId();
         marker.type = LevelType::RegistrationClose;
         marker.duration = 60;
         marker.label = QStringLiteral("Закриття реєстрації");
         // Goes in before the seventh entry and pushes the later ones down by one. The structure
         // must hold at least six entries, or the position lies past its end.
         levels.insert(levels.begin() + 6, marker);
         stage.context.tournament->setLevels(levels);
         // Index 6 is now the marker itself, so the clock is set only after the new levels are in
         // the store.
         stage.runClockAt(6, 41'000, 78 * 60'000);
     },
     {}},
    // The program stopped twelve minutes ago while the clock ran: back paused, with the notice.
    {QStringLiteral("clock-interrupted"),
     [](SceneStage& stage) {
         seedPlayers(stage, 9);
         // The state is written directly, not through runClockAt, because the scene needs a clock
         // that stands still and carries an interruption time.
         TimerState state;
         state.currentLevelIndex = 5;
         state.timeRemainingMs = 8 * kMinute + 32'000;
         state.totalElapsedMs = 71 * kMinute;
         // With the clock paused, the 71 minutes already lie wholly before the pause.
         state.totalElapsedBeforePause = state.totalElapsedMs;
         // Measured on the scene's own clock, so the notice's twelve minutes do not depend on the
         // real time.
         state.interruptedAt = stage.clock.nowMs() - 12 * kMinute;
         stage.context.timer->replaceState(state);
     },
     {}},
    {QStringLiteral("clock-empty-structure"), [](SceneStage& stage) { stage.context.tournament->setLevels({}); },
     {}},
    {QStringLiteral("clock-quick-add-open"), [](SceneStage& stage) { seedPlayers(stage, 4); },
     [](SceneStage& stage) {
         if (auto* screen = qobject_cast<TournamentClockScreen*>(stage.window->frame()->currentScreen())) {
             // The field is opened and filled but not submitted, so the roster stays at four.
             screen->quickAdd()->expand();
             screen->quickAdd()->field()->setText(QStringLiteral("Богдан"));
         }
     }},
};
}  // namespace
