#pragma once

#include <QFrame>
#include <QString>

#include "ui/core/AppContext.h"

class QLabel;
class QListView;
class QStackedWidget;
class SessionListModel;

// The list half of the history page: the heading with the number of games, then one card per finished game,
// newest first, or a quiet empty state. Pressing a card (or Enter on it) asks to open that game.
class HistoryList final : public QFrame {
    Q_OBJECT

public:
    explicit HistoryList(const AppContext& context, QWidget* parent = nullptr);

    QLabel* totalLabel() const { return m_total; }
    QListView* listView() const { return m_list; }
    SessionListModel* model() const { return m_model; }
    QWidget* emptyState() const { return m_empty; }
    bool isShowingEmptyState() const;

    // Puts the keyboard on the card of that game, when it is still listed.
    void focusSession(const QString& sessionId);

Q_SIGNALS:
    void openRequested(const QString& sessionId);

private:
    QWidget* buildHeader();
    QWidget* buildEmptyState();
    void refresh();

    const AppContext& m_context;
    QLabel* m_total = nullptr;
    QStackedWidget* m_content = nullptr;
    QListView* m_list = nullptr;
    SessionListModel* m_model = nullptr;
    QWidget* m_empty = nullptr;
};
