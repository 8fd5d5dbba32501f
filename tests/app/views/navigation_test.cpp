// The sidebar's tabs: which screen each one opens in each game mode, and where a mode switch or a rebuilt
// frame leaves the operator.
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "src/app/frame/Navigation.h"
#include "src/app/frame/Sidebar.h"
#include "src/app/windows/AppServices.h"
#include "src/app/windows/MainWindow.h"
#include "src/app/windows/Screens.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/core/views/Theme.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/i18n/LanguageStore.h"

// Failures name the tab rather than printing the enum's bytes.
inline void PrintTo(Screen screen, std::ostream* out) {
    *out << tabInfo(screen).labelKey.toStdString();
}

namespace {

const char* modeName(GameMode mode) {
    return mode == GameMode::Tournament ? "tournament" : "cash";
}

// Gives the most derived class that declares Q_OBJECT, since className() comes from the
// meta-object. Null gives "none", so a failed check prints a readable mismatch instead of
// crashing. The std::string result makes EXPECT_EQ against a const char* compare text, not
// addresses.
std::string screenClass(const QWidget* screen) {
    return screen != nullptr ? screen->metaObject()->className() : "none";
}

// The window as the operator sees it, in `mode`.
class NavigationTest : public ::testing::Test {
protected:
    // Builds a fresh window over fresh services, so table-driven tests can call it once per row.
    // The old window goes first because it was built on `*services` and must not outlive them.
    void open(GameMode mode) {
        window.reset();
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        // Set before the window is constructed, so the very first frame is already built for
        // `mode` and no switch takes place.
        services->context().settings->setGameMode(mode);
        window = std::make_unique<MainWindow>(*services, theme, &createScreen);
        window->show();
    }
    // Both accessors go through the window on each call. A reference kept across a rebuild would
    // still point at the old frame.
    AppFrame& frame() const { return *window->frame(); }
    Sidebar& sidebar() const { return *window->frame()->sidebar(); }

    // The order of these members matters: they are destroyed from the bottom up, so the window
    // goes before the services and theme it was built with, and the services before the clock and
    // data folder they were given.
    TempDataDir data;
    FakeClock clock;
    Theme theme;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<MainWindow> window;
};

// Calls createScreen directly, with no window or sidebar, so it also covers pairs that the sidebar
// never offers. Timer, Blinds, Prizes and History give a different class in each mode; the other
// five rows must match across modes.
TEST_F(NavigationTest, EachTabBuildsItsScreenForTheGameMode) {
    struct Case {
        GameMode mode;
        Screen screen;
        const char* screenClass;
    };
    const Case cases[] = {
        {GameMode::Tournament, Screen::Timer, "TournamentClockScreen"},
        {GameMode::Tournament, Screen::Blinds, "SetupPage"},
        {GameMode::Tournament, Screen::Players, "PlayersPage"},
        {GameMode::Tournament, Screen::Prizes, "PrizesPage"},
        {GameMode::Tournament, Screen::History, "HistoryPage"},
        {GameMode::Tournament, Screen::Database, "DatabasePage"},
        {GameMode::Tournament, Screen::Staff, "StaffPage"},
        {GameMode::Tournament, Screen::Reports, "ReportsPage"},
        {GameMode::Tournament, Screen::Settings, "SettingsScreen"},
        {GameMode::Cash, Screen::Timer, "CashClockScreen"},
        {GameMode::Cash, Screen::Blinds, "CashSettingsForm"},
        {GameMode::Cash, Screen::Players, "PlayersPage"},
        // The tournament-only tabs are not offered in cash mode; asked for anyway, they show a placeholder.
        {GameMode::Cash, Screen::Prizes, "EmptyScreen"},
        {GameMode::Cash, Screen::History, "EmptyScreen"},
        {GameMode::Cash, Screen::Database, "DatabasePage"},
        {GameMode::Cash, Screen::Staff, "StaffPage"},
        {GameMode::Cash, Screen::Reports, "ReportsPage"},
        {GameMode::Cash, Screen::Settings, "SettingsScreen"},
    };
    services = std::make_unique<AppServices>(testServicesOptions(data, clock));
    // Outlives every screen made in the loop. Each screen is deleted by its unique_ptr at the end
    // of its pass and then leaves the parent's child list, so it is not deleted twice, and no
    // screen is still alive when the next row sets the mode.
    QWidget parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << modeName(c.mode) << " " << ::testing::PrintToString(c.screen));
        services->context().settings->setGameMode(c.mode);
        std::unique_ptr<QWidget> screen(createScreen(c.screen, services->context(), &parent));
        EXPECT_EQ(screenClass(screen.get()), c.screenClass);
    }
}

TEST_F(NavigationTest, TheSidebarOffersTheTabsOfTheModeAndOpensTheOneClicked) {
    struct Case {
        GameMode mode;
        // Serves both as the expected order of the buttons and as the set of tabs that must have
        // one.
        std::vector<Screen> offered;  // in sidebar order
    };
    const Case cases[] = {
        {GameMode::Tournament,
         {Screen::Timer, Screen::Blinds, Screen::Players, Screen::Prizes, Screen::History, Screen::Database,
          Screen::Staff, Screen::Reports, Screen::Settings}},
        {GameMode::Cash,
         {Screen::Timer, Screen::Blinds, Screen::Players, Screen::Database, Screen::Staff, Screen::Reports,
          Screen::Settings}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(modeName(c.mode));
        open(c.mode);
        EXPECT_EQ(frame().activeTab(), Screen::Timer) << "a new window opens on the clock";

        // The buttons, top to bottom, are the offered tabs; the others have none.
        std::vector<QPushButton*> buttons;
        // Other push buttons in the sidebar drop out here: reading an unset property gives an
        // invalid QVariant, which converts to false. The order compared below is the one
        // findChildren returns, not the buttons' positions on screen.
        for (QPushButton* button : sidebar().findChildren<QPushButton*>()) {
            if (button->property("nav").toBool()) {
                buttons.push_back(button);
            }
        }
        // Must stop the test on a mismatch, because the loop below indexes `buttons` by the
        // positions in `offered`: nine in tournament mode, seven in cash mode.
        ASSERT_EQ(buttons.size(), c.offered.size());
        for (size_t i = 0; i < c.offered.size(); ++i) {
            EXPECT_EQ(buttons[i], sidebar().tabButton(c.offered[i])) << "position " << i;
        }
        // Walks every known tab, not just the offered ones, so a stray button is caught too. In
        // cash mode tabButton must give null for Prizes and History.
        for (const TabInfo& tab : allTabs()) {
            const bool offered = std::find(c.offered.begin(), c.offered.end(), tab.screen) != c.offered.end();
            EXPECT_EQ(sidebar().tabButton(tab.screen) != nullptr, offered)
                << ::testing::PrintToString(tab.screen);
        }

        // Clicking a tab opens its screen and marks that button alone as the current one.
        for (const Screen screen : c.offered) {
            SCOPED_TRACE(::testing::PrintToString(screen));
            // mouseClick delivers the press and release before it returns, so the result can be
            // checked at once. The first pass clicks Timer, which is already open, and so also
            // shows that clicking the current tab leaves it current.
            QTest::mouseClick(sidebar().tabButton(screen), Qt::LeftButton);
            EXPECT_EQ(frame().activeTab(), screen);
            // Checks all the offered buttons after each click, so a button that stays marked after
            // the operator has moved on fails here, as does a second one marked by mistake.
            for (const Screen other : c.offered) {
                EXPECT_EQ(sidebar().tabButton(other)->property("active").toBool(), other == screen)
                    << ::testing::PrintToString(other);
            }
        }
    }
}

TEST_F(NavigationTest, SwitchingTheModeKeepsTheTabWhereTheNewModeHasIt) {
    struct Case {
        GameMode from;
        Screen tab;
        GameMode to;
        // Differs from `tab` only in the History row: cash mode has no History tab, so the
        // operator lands on Timer, and the class CashClockScreen shows that the fallback is built
        // for the new mode.
        Screen shownAfter;
        const char* screenClass;
    };
    const Case cases[] = {
        {GameMode::Tournament, Screen::History, GameMode::Cash, Screen::Timer, "CashClockScreen"},
        {GameMode::Tournament, Screen::Players, GameMode::Cash, Screen::Players, "PlayersPage"},
        // The timer and blinds tabs stay but show the other mode's screen.
        {GameMode::Tournament, Screen::Blinds, GameMode::Cash, Screen::Blinds, "CashSettingsForm"},
        {GameMode::Cash, Screen::Timer, GameMode::Tournament, Screen::Timer, "TournamentClockScreen"},
        {GameMode::Cash, Screen::Reports, GameMode::Tournament, Screen::Reports, "ReportsPage"},
        // Choosing the mode already on changes nothing, the running clock included.
        {GameMode::Tournament, Screen::Prizes, GameMode::Tournament, Screen::Prizes, "PrizesPage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << modeName(c.from) << " " << ::testing::PrintToString(c.tab)
                                          << " to " << modeName(c.to));
        open(c.from);
        // The clock has to be running before the switch. Otherwise the isRunning check at the end
        // would pass in the five rows that change the mode even if the switch left the clock
        // alone.
        services->context().clockController->handleStart();
        frame().showTab(c.tab);

        QTest::mouseClick(sidebar().modeButton(c.to), Qt::LeftButton);
        EXPECT_EQ(services->context().settings->state().gameMode, c.to);
        EXPECT_EQ(frame().activeTab(), c.shownAfter);
        EXPECT_EQ(screenClass(frame().currentScreen()), c.screenClass);
        // Guards the dereference on the next line, since tabButton gives null for a tab the mode
        // does not offer.
        ASSERT_NE(sidebar().tabButton(c.shownAfter), nullptr);
        EXPECT_TRUE(sidebar().tabButton(c.shownAfter)->property("active").toBool());
        // True is expected only in the Prizes row, where `from` and `to` are both Tournament; the
        // other five rows expect a stopped clock.
        EXPECT_EQ(services->context().timer->state().isRunning, c.from == c.to)
            << "a switch stops and clears the clock";
    }
}

TEST_F(NavigationTest, ARebuiltFrameReopensTheTabThatWasShown) {
    open(GameMode::Tournament);
    // Staff is neither the tab a new window opens on nor one that depends on the mode, so finding
    // it again can only mean that the shown tab was carried over.
    frame().showTab(Screen::Staff);

    // A QPointer turns null when its frame is destroyed. With a raw pointer, a new frame allocated
    // at the old address would look like the same one. If the old frame is gone, the check below
    // also proves that the new one is not null.
    const QPointer<AppFrame> before = window->frame();
    services->context().language->toggle();
    ASSERT_NE(window->frame(), before.data()) << "a language change builds a new frame";
    EXPECT_EQ(frame().activeTab(), Screen::Staff) << "after a language change";
    EXPECT_EQ(screenClass(frame().currentScreen()), "StaffPage");

    // Puts the window into its error view first, so the rebuild is tried from there and not only
    // from a working frame.
    window->showError(QStringLiteral("drawing failed"));
    window->rebuildFrame();
    EXPECT_EQ(frame().activeTab(), Screen::Staff) << "after the error view's Reload";
    EXPECT_TRUE(sidebar().tabButton(Screen::Staff)->property("active").toBool());
}

}  // namespace
