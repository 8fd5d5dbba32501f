#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "src/app/frame/Navigation.h"
#include "ui/core/AppContext.h"
#include "ui/game/records/Settings.h"

class QVBoxLayout;
class Sidebar;

// Builds the screen of a tab; the frame owns what it returns.
using ScreenFactory = std::function<QWidget*(Screen screen, const AppContext& context, QWidget* parent)>;

// What the main window shows: the sidebar and, beside it, the screen of the active tab. Only the active
// screen exists: switching tabs closes the previous one with its local state.
class AppFrame final : public QWidget {
    Q_OBJECT
public:
    AppFrame(const AppContext& context, ScreenFactory screens, Screen activeTab, QWidget* parent = nullptr);

    Screen activeTab() const { return m_activeTab; }
    void showTab(Screen screen);
    QWidget* currentScreen() const { return m_screen; }
    Sidebar* sidebar() const { return m_sidebar; }

private:
    void chooseGameMode(GameMode mode);
    // `screen`, or the timer when the current mode does not show it.
    Screen tabForMode(Screen screen) const;
    // Builds the screen of `screen` afresh, even when it is the one shown.
    void openScreen(Screen screen);
    // One banner per notice, rebuilt whenever the list changes.
    void showNotices();

    const AppContext& m_context;
    ScreenFactory m_screens;
    Screen m_activeTab;
    Sidebar* m_sidebar = nullptr;
    QVBoxLayout* m_mainColumn = nullptr;
    QVBoxLayout* m_noticeColumn = nullptr;
    QPointer<QWidget> m_screen;
};
