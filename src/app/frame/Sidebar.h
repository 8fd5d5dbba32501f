#pragma once

#include <QFrame>
#include <utility>
#include <vector>

#include "src/app/frame/Navigation.h"
#include "ui/core/AppContext.h"
#include "ui/game/records/Settings.h"

class QPushButton;
class QVBoxLayout;

// The fixed navigation column: brand, game-mode switch, the tabs of the current mode and the keyboard hints.
class Sidebar final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 240;

    Sidebar(const AppContext& context, Screen activeTab, QWidget* parent = nullptr);

    void setActiveTab(Screen screen);
    // The button of `screen`, or null when the current mode does not offer it.
    QPushButton* tabButton(Screen screen) const;
    QPushButton* modeButton(GameMode mode) const;

Q_SIGNALS:
    void tabChosen(Screen screen);
    void gameModeChosen(GameMode mode);

private:
    QWidget* buildBrand();
    QWidget* buildModeSwitch();
    void rebuildTabs();
    void refreshModeButtons();

    const AppContext& m_context;
    Screen m_activeTab;
    QVBoxLayout* m_tabsLayout = nullptr;
    std::vector<std::pair<Screen, QPushButton*>> m_tabButtons;  // in sidebar order
    QPushButton* m_tournamentButton = nullptr;
    QPushButton* m_cashButton = nullptr;
};
