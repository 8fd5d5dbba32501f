// The cash game: its clock in its states and its settings form.

#include <QLineEdit>

#include "src/app/windows/MainWindow.h"
#include "tools/screens/Scenes.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/setup/views/CashSettingsForm.h"

namespace {

// Switches to the cash game, sets its terms and seats the players, the first `out` of whom are
// eliminated. With no players it sets only the mode and the terms, which is what the settings
// scenes need.
void cashTable(SceneStage& stage, int players, int out) {
    stage.context.settings->setGameMode(GameMode::Cash);
    CashConfigPatch terms;
    terms.smallBlind = 5;
    terms.bigBlind = 10;
    terms.minBuyIn = 1000;
    terms.rake = 5;
    stage.context.tournament->updateCashConfig(terms);
    static const char* names[] = {"Олег Коваль", "Ірина Мельник", "Sergey", "Андрей Б.",
                                  "Max Rudenko", "Дмитро",        "Alina",  "Віктор П."};
    PlayersStore& roster = *stage.context.players;
    for (int i = 0; i < players; ++i) {
        // The names start again after the eighth player.
        const QString id = roster.addPlayer(QString::fromUtf8(names[i % 8]));
        if (i < out) {
            roster.eliminatePlayer(id);
        }
    }
}

// Each entry has a name, a function that fills the stores and, where needed, a second one that
// works on the window.
const SceneRegistration cashScenes{
    {QStringLiteral("cash-clock-fresh"),
     [](SceneStage& stage) { stage.context.settings->setGameMode(GameMode::Cash); },
     {}},
    {QStringLiteral("cash-clock-running"),
     [](SceneStage& stage) {
         // Eight seated and the first one out leaves seven in play.
         cashTable(stage, 8, 1);
         // 1:23:45 played: 36:15 to the first break.
         stage.runClockAt(0, 0, kHour + 23 * kMinute + 45'000);
     },
     {}},
    {QStringLiteral("cash-clock-on-break"),
     [](SceneStage& stage) {
         cashTable(stage, 7, 0);
         // The first break is due at 2:00:00, so this is five minutes into it.
         stage.runClockAt(0, 0, 2 * kHour + 5 * kMinute);
     },
     {}},
    {QStringLiteral("cash-settings"), [](SceneStage& stage) { cashTable(stage, 0, 0); },
     [](SceneStage& stage) { stage.showTab(Screen::Blinds); }},
    {QStringLiteral("cash-settings-negative-break"), [](SceneStage& stage) { cashTable(stage, 0, 0); },
     [](SceneStage& stage) {
         // The tab is shown first so that the current screen is the form. If it is another screen,
         // the cast gives null and the field is left alone.
         stage.showTab(Screen::Blinds);
         if (auto* form = qobject_cast<CashSettingsForm*>(stage.window->frame()->currentScreen())) {
             // As if typed: the field keeps "-30" while focused, the store keeps its interval and the line
             // under the field says why.
             QLineEdit* interval = form->field(CashField::BreakInterval);
             // Focus comes before the text, because the field keeps "-30" only while it is
             // focused.
             interval->setFocus();
             interval->setText(QStringLiteral("-30"));
             // setText() does not emit textEdited, which Qt reserves for edits by the user, so it
             // is emitted by hand.
             Q_EMIT interval->textEdited(interval->text());
         }
     }},
};
}  // namespace
