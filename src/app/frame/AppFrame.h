#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/core/AppContext.h"
#include "ui/game/records/Settings.h"

class QVBoxLayout;
class Sidebar;

// Builds the screen of a tab; the frame owns what it returns.
using ScreenFactory = std::function<QWidget*(const QString& tabId, const AppContext& context, QWidget* parent)>;

// What the main window shows: the sidebar and, beside it, the screen of the active tab. Only the active
// screen exists: switching tabs closes the previous one with its local state.
class AppFrame final : public QWidget {
    Q_OBJECT
public:
    AppFrame(const AppContext& context, ScreenFactory screens, const QString& activeTab,
             QWidget* parent = nullptr);

    QString activeTab() const { return m_activeTab; }
    void showTab(const QString& tabId);
    QWidget* currentScreen() const { return m_screen; }
    Sidebar* sidebar() const { return m_sidebar; }

private:
    void chooseGameMode(GameMode mode);
    // `tabId`, or the timer when the current mode does not show it.
    QString tabForMode(const QString& tabId) const;
    // One banner per notice, rebuilt whenever the list changes.
    void showNotices();

    const AppContext& m_context;
    ScreenFactory m_screens;
    QString m_activeTab;
    Sidebar* m_sidebar = nullptr;
    QVBoxLayout* m_mainColumn = nullptr;
    QVBoxLayout* m_noticeColumn = nullptr;
    QPointer<QWidget> m_screen;
};
