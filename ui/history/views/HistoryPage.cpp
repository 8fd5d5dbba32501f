/*
 * Switches between the list of finished games and the view of one game, both built once and kept
 * as pages of one stack. The list's signal leads to openSession(), the view's signals lead to
 * showList(), and the stack's current page alone decides which of the two is showing.
 */
#include "ui/history/views/HistoryPage.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/club/HistoryStore.h"
#include "ui/history/views/HistoryList.h"
#include "ui/history/views/SessionView.h"

HistoryPage::HistoryPage(const AppContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("historyPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_list = new HistoryList(context, m_stack);
    m_view = new SessionView(context, m_stack);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_view);

    connect(m_list, &HistoryList::openRequested, this, &HistoryPage::openSession);
    connect(m_view, &SessionView::backRequested, this, &HistoryPage::showList);
    // The signal may come while the list is already showing; acting on it then would only move the
    // keyboard for no reason.
    connect(m_view, &SessionView::sessionGone, this, [this] {
        if (isShowingSession()) {
            showList();
        }
    });
}

bool HistoryPage::isShowingSession() const {
    return m_stack->currentWidget() == m_view;
}

void HistoryPage::openSession(const QString& sessionId) {
    // An id the store does not find leaves the current page as it is.
    if (m_context.history->findSession(sessionId) == nullptr) {
        return;
    }
    m_view->showSession(sessionId);
    m_stack->setCurrentWidget(m_view);
    // The keyboard lands on the view itself: arrows scroll it, Tab reaches its controls, Escape leads back.
    m_view->scrollArea()->setFocus(Qt::OtherFocusReason);
}

void HistoryPage::showList() {
    const QString last = m_view->sessionId();
    m_stack->setCurrentWidget(m_list);
    m_list->focusSession(last);
}
