#pragma once

#include <QFrame>
#include <QHash>
#include <QString>

#include "ui/core/AppContext.h"
#include "ui/game/records/Settings.h"

class QPushButton;
class QVBoxLayout;

// The fixed navigation column: brand, game-mode switch, the tabs of the current mode and the keyboard hints.
class Sidebar final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 240;

    Sidebar(const AppContext& context, const QString& activeTab, QWidget* parent = nullptr);

    void setActiveTab(const QString& tabId);
    QPushButton* tabButton(const QString& tabId) const { return m_tabButtons.value(tabId); }
    QPushButton* modeButton(GameMode mode) const;

Q_SIGNALS:
    void tabChosen(const QString& tabId);
    void gameModeChosen(GameMode mode);

private:
    QWidget* buildBrand();
    QWidget* buildModeSwitch();
    void rebuildTabs();
    void refreshModeButtons();

    const AppContext& m_context;
    QString m_activeTab;
    QVBoxLayout* m_tabsLayout = nullptr;
    QHash<QString, QPushButton*> m_tabButtons;
    QPushButton* m_tournamentButton = nullptr;
    QPushButton* m_cashButton = nullptr;
};
