#pragma once

#include <QFrame>
#include <QString>

#include "ui/core/AppContext.h"

class HistoryList;
class QStackedWidget;
class SessionView;

// The "history" tab (tournament mode): the list of finished games, or the game the operator opened. When
// that game no longer exists, the list shows again.
class HistoryPage final : public QFrame {
    Q_OBJECT

public:
    explicit HistoryPage(const AppContext& context, QWidget* parent = nullptr);

    HistoryList* list() const { return m_list; }
    SessionView* sessionView() const { return m_view; }
    bool isShowingSession() const;

    void openSession(const QString& sessionId);
    // Back to the list, with the game last shown as its current card.
    void showList();

private:
    const AppContext& m_context;
    QStackedWidget* m_stack = nullptr;
    HistoryList* m_list = nullptr;
    SessionView* m_view = nullptr;
};
