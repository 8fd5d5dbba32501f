#include "src/app/frame/Navigation.h"

#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"

const std::vector<TabInfo>& allTabs() {
    static const std::vector<TabInfo> tabs = {
        {QStringLiteral("timer"), QStringLiteral("nav.timer"), QStringLiteral("clock"), true},
        {QStringLiteral("blinds"), QStringLiteral("nav.blinds"), QStringLiteral("layers"), true},
        {QStringLiteral("players"), QStringLiteral("nav.players"), QStringLiteral("users"), true},
        {QStringLiteral("prizes"), QStringLiteral("nav.prizes"), QStringLiteral("trophy"), false},
        {QStringLiteral("history"), QStringLiteral("nav.history"), QStringLiteral("history"), false},
        {QStringLiteral("database"), QStringLiteral("nav.database"), QStringLiteral("database"), true},
        {QStringLiteral("staff"), QStringLiteral("nav.staff"), QStringLiteral("users"), true},
        {QStringLiteral("reports"), QStringLiteral("nav.reports"), QStringLiteral("document"), true},
        {QStringLiteral("settings"), QStringLiteral("nav.settings"), QStringLiteral("gear"), true},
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

const TabInfo* findTab(const QString& id) {
    for (const TabInfo& tab : allTabs()) {
        if (tab.id == id) {
            return &tab;
        }
    }
    return nullptr;
}

QString switchGameMode(SettingsStore& settings, TimerStore& timer, GameMode mode, const QString& activeTab) {
    if (settings.state().gameMode == mode) {
        return activeTab;
    }
    settings.setGameMode(mode);
    timer.resetTimer(0);
    const TabInfo* tab = findTab(activeTab);
    if (mode == GameMode::Cash && (tab == nullptr || !tab->shownInCash)) {
        return kTimerTab;
    }
    return activeTab;
}
