#include "src/app/windows/Screens.h"

#include "src/app/frame/Navigation.h"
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

QWidget* createScreen(const QString& tabId, const AppContext& context, QWidget* parent) {
    const bool tournament = context.settings->state().gameMode == GameMode::Tournament;
    if (tabId == kTimerTab && tournament) {
        return new TournamentClockScreen(context, parent);
    }
    if (tabId == QStringLiteral("blinds") && tournament) {
        return new SetupPage(context, parent);
    }
    if (tabId == kTimerTab && !tournament) {
        return new CashClockScreen(context, parent);
    }
    if (tabId == QStringLiteral("blinds") && !tournament) {
        return new CashSettingsForm(context, parent);
    }
    if (tabId == QStringLiteral("prizes") && tournament) {
        return new PrizesPage(context, parent);
    }
    if (tabId == QStringLiteral("history") && tournament) {
        return new HistoryPage(context, parent);
    }
    if (tabId == QStringLiteral("database")) {
        return new DatabasePage(context, parent);
    }
    if (tabId == QStringLiteral("staff")) {
        return new StaffPage(context, parent);
    }
    if (tabId == QStringLiteral("reports")) {
        return new ReportsPage(context, parent);
    }
    // The roster serves the cash game too.
    if (tabId == QStringLiteral("players")) {
        return new PlayersPage(context, parent);
    }
    if (tabId == QStringLiteral("settings")) {
        return new SettingsScreen(context, parent);
    }
    const TabInfo* tab = findTab(tabId);
    return new EmptyScreen(tab ? context.texts->text(tab->labelKey) : QString(), parent);
}
