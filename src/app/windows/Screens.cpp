/*
 * Makes the widget for a tab according to the game mode found in the settings at the moment of the
 * call. Nothing here follows a later change of mode, so the caller has to ask again to get the
 * other mode's screen. Timer and Blinds have a widget for each mode, Prizes and History have one
 * only for a tournament, and the other tabs use the same widget in both.
 */
#include "src/app/windows/Screens.h"

#include "ui/clock/views/CashClockScreen.h"
#include "ui/clock/views/TournamentClockScreen.h"
#include "ui/core/views/EmptyScreen.h"
#include "ui/database/views/DatabasePage.h"
#include "ui/game/SettingsStore.h"
#include "ui/history/views/HistoryPage.h"
#include "ui/i18n/TextLookup.h"
#include "ui/players/views/PlayersPage.h"
#include "ui/prizes/views/PrizesPage.h"
#include "ui/reports/views/ReportsPage.h"
#include "ui/settings/views/SettingsScreen.h"
#include "ui/setup/views/CashSettingsForm.h"
#include "ui/setup/views/SetupPage.h"
#include "ui/staff/views/StaffPage.h"

QWidget* createScreen(Screen screen, const AppContext& context, QWidget* parent) {
    const bool tournament = context.settings->state().gameMode == GameMode::Tournament;
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a tab is added to Screen.
    switch (screen) {
        case Screen::Timer:
            if (tournament) {
                return new TournamentClockScreen(context, parent);
            }
            return new CashClockScreen(context, parent);
        case Screen::Blinds:
            if (tournament) {
                return new SetupPage(context, parent);
            }
            return new CashSettingsForm(context, parent);
        // The roster serves the cash game too.
        case Screen::Players:
            return new PlayersPage(context, parent);
        case Screen::Prizes:
            if (tournament) {
                return new PrizesPage(context, parent);
            }
            // In cash mode Prizes leaves the switch here and reaches the placeholder below, so the
            // caller still gets a widget to show rather than null.
            break;
        case Screen::History:
            if (tournament) {
                return new HistoryPage(context, parent);
            }
            break;
        case Screen::Database:
            return new DatabasePage(context, parent);
        case Screen::Staff:
            return new StaffPage(context, parent);
        case Screen::Reports:
            return new ReportsPage(context, parent);
        case Screen::Settings:
            return new SettingsScreen(context, parent);
    }
    // The tournament-only screens, asked for in cash mode: a placeholder under the tab's name.
    return new EmptyScreen(context.texts->text(tabInfo(screen).labelKey), parent);
}
