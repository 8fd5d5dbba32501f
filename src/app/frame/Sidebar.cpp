/*
 * Builds the navigation column and keeps it in step with the settings. Clicks only emit signals;
 * the owner carries out the change and reports the tab back through setActiveTab, while the mode
 * is read from the settings store. Tab buttons are made anew only when the mode offers a different
 * set, but their highlight and icons are refreshed each time.
 */
#include "src/app/frame/Sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "src/host/AppConfig.h"
#include "ui/core/Palette.h"
#include "ui/core/views/IconView.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/Theme.h"
#include "ui/game/SettingsStore.h"
#include "ui/i18n/TextLookup.h"

namespace {
constexpr QSize kTabIconSize{18, 18};
}

Sidebar::Sidebar(const AppContext& context, Screen activeTab, QWidget* parent)
    : QFrame(parent), m_context(context), m_activeTab(activeTab) {
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(kWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 20, 16, 18);
    column->setSpacing(0);
    column->addWidget(buildBrand());
    column->addSpacing(22);
    column->addWidget(buildModeSwitch());
    column->addSpacing(18);

    // The tabs get a container of their own, so buttons rebuilt later still land between the mode
    // switch and the hints. The stretch below it pushes the hints to the bottom.
    auto* tabs = new QWidget(this);
    m_tabsLayout = new QVBoxLayout(tabs);
    m_tabsLayout->setContentsMargins(0, 0, 0, 0);
    m_tabsLayout->setSpacing(4);
    column->addWidget(tabs);
    column->addStretch(1);

    for (const char* key : {"keyboard.spaceHint", "keyboard.arrowHint"}) {
        auto* hint = new QLabel(m_context.texts->text(QString::fromLatin1(key)).toUpper(), this);
        hint->setObjectName(QStringLiteral("keyboardHint"));
        column->addWidget(hint);
        column->addSpacing(4);
    }

    // Both calls need what was built above: the tab layout and the two mode buttons. The signal
    // reports only later changes, so the first state is set by hand.
    rebuildTabs();
    refreshModeButtons();
    connect(m_context.settings, &SettingsStore::changed, this, [this] {
        refreshModeButtons();
        rebuildTabs();
    });
}

QWidget* Sidebar::buildBrand() {
    auto* brand = new QWidget(this);
    auto* row = new QHBoxLayout(brand);
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(12);

    row->addWidget(new IconView(appLogo(), QSize(40, 40), brand));

    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    auto* title = new QLabel(QString::fromLatin1(AppConfig::productName), brand);
    title->setObjectName(QStringLiteral("brandTitle"));
    auto* subtitle = new QLabel(QStringLiteral("Tournament Suite").toUpper(), brand);
    subtitle->setObjectName(QStringLiteral("brandSubtitle"));
    names->addWidget(title);
    names->addWidget(subtitle);
    row->addLayout(names, 1);
    return brand;
}

QWidget* Sidebar::buildModeSwitch() {
    auto* modeSwitch = new QFrame(this);
    modeSwitch->setObjectName(QStringLiteral("modeSwitch"));
    auto* row = new QHBoxLayout(modeSwitch);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);

    // Equal stretch gives both options the same share of the width. A click does not highlight the
    // option itself; refreshModeButtons does so once the settings hold the new mode.
    auto makeOption = [this, modeSwitch, row](const QString& key, GameMode mode) {
        auto* option = new QPushButton(m_context.texts->text(key), modeSwitch);
        setStyleProperty(option, "modeOption", true);
        option->setCursor(Qt::PointingHandCursor);
        option->setFocusPolicy(Qt::NoFocus);
        connect(option, &QPushButton::clicked, this, [this, mode] { Q_EMIT gameModeChosen(mode); });
        row->addWidget(option, 1);
        return option;
    };
    m_tournamentButton = makeOption(QStringLiteral("gameMode.tournament"), GameMode::Tournament);
    m_cashButton = makeOption(QStringLiteral("gameMode.cash"), GameMode::Cash);
    return modeSwitch;
}

QPushButton* Sidebar::modeButton(GameMode mode) const {
    return mode == GameMode::Tournament ? m_tournamentButton : m_cashButton;
}

void Sidebar::refreshModeButtons() {
    const GameMode mode = m_context.settings->state().gameMode;
    setStyleProperty(m_tournamentButton, "active", mode == GameMode::Tournament);
    setStyleProperty(m_cashButton, "active", mode == GameMode::Cash);
}

void Sidebar::rebuildTabs() {
    const std::vector<TabInfo> tabs = visibleTabs(m_context.settings->state().gameMode);
    // Rebuilding only when the set of tabs changes keeps hover and focus steady on unrelated setting changes.
    std::vector<Screen> wanted;
    for (const TabInfo& tab : tabs) {
        wanted.push_back(tab.screen);
    }
    // Order counts in the comparison, and both lists follow the table. At first this one is empty,
    // so all buttons are built; going from tournament to cash compares nine screens with seven and
    // rebuilds.
    std::vector<Screen> present;
    for (const auto& [screen, button] : m_tabButtons) {
        present.push_back(screen);
    }
    if (wanted != present) {
        // Deleting a button also takes it out of its layout. Pointers obtained earlier from
        // tabButton are invalid from here on, so callers should ask again after a mode change.
        for (const auto& [screen, button] : m_tabButtons) {
            delete button;
        }
        m_tabButtons.clear();
        for (const TabInfo& tab : tabs) {
            // Adding the button to the layout below moves it from this parent to the tab
            // container.
            auto* button = new QPushButton(m_context.texts->text(tab.labelKey), this);
            setStyleProperty(button, "nav", true);
            button->setCursor(Qt::PointingHandCursor);
            button->setFocusPolicy(Qt::NoFocus);
            button->setIconSize(kTabIconSize);
            // The screen is captured by value because the list of tabs ends with this function.
            connect(button, &QPushButton::clicked, this,
                    [this, screen = tab.screen] { Q_EMIT tabChosen(screen); });
            m_tabsLayout->addWidget(button);
            m_tabButtons.emplace_back(tab.screen, button);
        }
    }
    // Needed after a rebuild, because new buttons have neither their active property nor an icon
    // until this call.
    setActiveTab(m_activeTab);
}

QPushButton* Sidebar::tabButton(Screen screen) const {
    for (const auto& [shown, button] : m_tabButtons) {
        if (shown == screen) {
            return button;
        }
    }
    return nullptr;
}

// Emits nothing, so the frame can call it while opening a screen without starting another tab
// change. The screen is remembered even when no button shows it, and a later rebuild then
// highlights it.
void Sidebar::setActiveTab(Screen screen) {
    m_activeTab = screen;
    for (const auto& [shown, button] : m_tabButtons) {
        const bool active = shown == screen;
        setStyleProperty(button, "active", active);
        const QColor iconColour = active ? Palette::green : Palette::textSecondary;
        // The colour is part of the icon itself, so every button needs a new icon when the active
        // tab moves.
        button->setIcon(tintedIcon(tabInfo(shown).icon, iconColour));
    }
}
