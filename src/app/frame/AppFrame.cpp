/*
 * Lays out the main window's content and swaps the screen beside the sidebar. Tab choices, mode
 * changes and start-up lead to openScreen, which records the tab, highlights it and replaces the
 * old screen. Notices sit in their own column above the screen, so either can be rebuilt without
 * touching the other.
 */
#include "src/app/frame/AppFrame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "src/app/frame/Sidebar.h"
#include "src/host/StoreNotices.h"
#include "ui/core/views/NoticeBanner.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"

AppFrame::AppFrame(const AppContext& context, ScreenFactory screens, Screen activeTab, QWidget* parent)
    : QWidget(parent), m_context(context), m_screens(std::move(screens)), m_activeTab(activeTab) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_sidebar = new Sidebar(context, activeTab, this);
    row->addWidget(m_sidebar);

    auto* mainArea = new QFrame(this);
    mainArea->setObjectName(QStringLiteral("mainArea"));
    m_mainColumn = new QVBoxLayout(mainArea);
    m_mainColumn->setContentsMargins(0, 0, 0, 0);
    m_mainColumn->setSpacing(0);
    m_noticeColumn = new QVBoxLayout;
    m_noticeColumn->setSpacing(0);
    m_mainColumn->addLayout(m_noticeColumn);
    row->addWidget(mainArea, 1);

    connect(m_sidebar, &Sidebar::tabChosen, this, &AppFrame::showTab);
    connect(m_sidebar, &Sidebar::gameModeChosen, this, &AppFrame::chooseGameMode);

    // Without a notice list no banner is ever built; showNotices relies on this check and does not
    // repeat it.
    if (m_context.notices != nullptr) {
        showNotices();
        connect(m_context.notices, &StoreNotices::changed, this, &AppFrame::showNotices);
    }

    openScreen(tabForMode(activeTab));
    // The timer and blinds tabs show other screens in cash mode: a mode change rebuilds the active screen.
    connect(m_context.settings, &SettingsStore::changed, this,
            [this, mode = m_context.settings->state().gameMode]() mutable {
                // The signal also comes for other settings. Comparing with the remembered mode
                // keeps those from rebuilding the screen and losing its local state.
                const GameMode now = m_context.settings->state().gameMode;
                if (now != mode) {
                    mode = now;
                    openScreen(tabForMode(m_activeTab));
                }
            });
}

Screen AppFrame::tabForMode(Screen screen) const {
    return isShownIn(screen, m_context.settings->state().gameMode) ? screen : Screen::Timer;
}

void AppFrame::showTab(Screen screen) {
    // The QPointer turns null if the screen was destroyed elsewhere; the same tab is then built
    // again.
    if (screen == m_activeTab && m_screen) {
        return;
    }
    openScreen(screen);
}

void AppFrame::openScreen(Screen screen) {
    m_activeTab = screen;
    m_sidebar->setActiveTab(screen);
    if (m_screen) {
        m_mainColumn->removeWidget(m_screen);
        delete m_screen;
    }
    m_screen = m_screens(screen, m_context, this);
    m_mainColumn->addWidget(m_screen, 1);
    m_screen->show();
}

void AppFrame::chooseGameMode(GameMode mode) {
    const Screen tab = switchGameMode(*m_context.settings, *m_context.timer, mode, m_activeTab);
    // A listener may already have moved m_activeTab during switchGameMode. Comparing with its
    // present value avoids building the timer screen twice.
    if (tab != m_activeTab) {
        showTab(tab);
    }
}

void AppFrame::showNotices() {
    // takeAt hands over the layout item, which does not own its widget, so both are deleted, the
    // widget first.
    while (QLayoutItem* item = m_noticeColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const StoreNotice& notice : m_context.notices->notices()) {
        // The queued dismissal runs after the banner's signal has returned, since the rebuild it
        // causes deletes that banner.
        auto* banner = new NoticeBanner(*m_context.texts, notice, this);
        // Dismissing removes the notice; the list's change then rebuilds the column without it.
        connect(
            banner, &NoticeBanner::dismissed, m_context.notices,
            [notices = m_context.notices, notice] { notices->dismiss(notice); }, Qt::QueuedConnection);
        m_noticeColumn->addWidget(banner);
    }
}
