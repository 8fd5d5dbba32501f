#pragma once

#include <QString>
#include <vector>

#include "ui/game/records/Settings.h"

class SettingsStore;
class TimerStore;

// One tab of the sidebar.
struct TabInfo {
    QString id;        // "timer", "blinds", ...
    QString labelKey;  // dictionary key, e.g. "nav.timer"
    QString icon;      // icon name in assets/icons
    bool shownInCash = true;
};

// Every tab in sidebar order.
const std::vector<TabInfo>& allTabs();
// The tabs the sidebar shows in `mode` (cash leaves out the tournament-only ones).
std::vector<TabInfo> visibleTabs(GameMode mode);
const TabInfo* findTab(const QString& id);

inline const QString kTimerTab = QStringLiteral("timer");

// Switches the game mode as the sidebar does: sets the mode, stops and clears the clock without asking, and
// returns the tab to show afterwards (the timer when the active tab does not exist in the new mode).
// Choosing the current mode changes nothing and returns `activeTab`.
QString switchGameMode(SettingsStore& settings, TimerStore& timer, GameMode mode, const QString& activeTab);
