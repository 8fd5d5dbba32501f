/*
 * Holds the table of sidebar tabs and the rules for which of them a game mode offers. The lookups
 * read that one table, so sidebar and frame agree on what exists in cash mode.
 */
#include "src/app/frame/Navigation.h"

#include <stdexcept>

#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"

const std::vector<TabInfo>& allTabs() {
    // Built on the first call and kept until exit, so references from tabInfo stay valid. The last
    // value is shownInCash: cash mode shows seven of the nine tabs.
    static const std::vector<TabInfo> tabs = {
        {Screen::Timer, QStringLiteral("nav.timer"), QStringLiteral("clock"), true},
        {Screen::Blinds, QStringLiteral("nav.blinds"), QStringLiteral("layers"), true},
        {Screen::Players, QStringLiteral("nav.players"), QStringLiteral("users"), true},
        {Screen::Prizes, QStringLiteral("nav.prizes"), QStringLiteral("trophy"), false},
        {Screen::History, QStringLiteral("nav.history"), QStringLiteral("history"), false},
        {Screen::Database, QStringLiteral("nav.database"), QStringLiteral("database"), true},
        {Screen::Staff, QStringLiteral("nav.staff"), QStringLiteral("users"), true},
        {Screen::Reports, QStringLiteral("nav.reports"), QStringLiteral("document"), true},
        {Screen::Settings, QStringLiteral("nav.settings"), QStringLiteral("gear"), true},
    };
    return tabs;
}

std::vector<TabInfo> visibleTabs(GameMode mode) {
    std::vector<TabInfo> tabs;
    for (const TabInfo& tab : allTabs()) {
        if (mode == GameMode::Tournament || tab.shownInCash) {
            tabs.push_back(tab);
        }
    }
    return tabs;
}

const TabInfo& tabInfo(Screen screen) {
    for (const TabInfo& tab : allTabs()) {
        if (tab.screen == screen) {
            return tab;
        }
    }
    // A new Screen value needs a row in the table, or looking it up ends here.
    throw std::logic_error("a screen without a sidebar tab");
}

bool isShownIn(Screen screen, GameMode mode) {
    return mode == GameMode::Tournament || tabInfo(screen).shownInCash;
}

Screen switchGameMode(SettingsStore& settings, TimerStore& timer, GameMode mode, Screen activeTab) {
    // Without this return, choosing the current mode again would clear a running clock.
    if (settings.state().gameMode == mode) {
        return activeTab;
    }
    settings.setGameMode(mode);
    timer.resetTimer(0);
    // Going to cash from Prizes gives Timer, while Players stays Players.
    return isShownIn(activeTab, mode) ? activeTab : Screen::Timer;
}
