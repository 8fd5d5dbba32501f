#pragma once

#include <QString>
#include <vector>

#include "ui/game/records/Settings.h"

class SettingsStore;
class TimerStore;

// The screens the sidebar offers, in sidebar order.
enum class Screen { Timer, Blinds, Players, Prizes, History, Database, Staff, Reports, Settings };

// One tab of the sidebar.
struct TabInfo {
    Screen screen;
    QString labelKey;  // dictionary key, e.g. "nav.timer"
    QString icon;      // icon name in assets/icons
    bool shownInCash = true;
};

// Every tab in sidebar order, one per screen.
const std::vector<TabInfo>& allTabs();
// The tabs the sidebar shows in `mode` (cash leaves out the tournament-only ones).
std::vector<TabInfo> visibleTabs(GameMode mode);
const TabInfo& tabInfo(Screen screen);
// Whether the sidebar offers `screen` in `mode`.
bool isShownIn(Screen screen, GameMode mode);

// Switches the game mode as the sidebar does: sets the mode, stops and clears the clock without asking, and
// returns the tab to show afterwards (the timer when the active tab does not exist in the new mode).
// Choosing the current mode changes nothing and returns `activeTab`.
Screen switchGameMode(SettingsStore& settings, TimerStore& timer, GameMode mode, Screen activeTab);
