#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include "ui/core/AppContext.h"

class ActiveShiftRow;
class Button;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class StaffMemberRow;

// The staff page's list side: the header with the on-shift count and Add, the search, the panel of open
// shifts and the members grouped by role (managers, administrators, dealers). It follows the store and the
// clock; the actions are asked of the owner through signals.
class StaffDirectory final : public QFrame {
    Q_OBJECT

public:
    explicit StaffDirectory(const AppContext& context, QWidget* parent = nullptr);

    // Redraws from the store and the clock.
    void refresh();

    QLineEdit* searchField() const { return m_search; }
    Button* addButton() const { return m_add; }
    QLabel* onShiftBadge() const { return m_onShiftBadge; }
    QWidget* activePanel() const { return m_activePanel; }
    QWidget* emptyState() const { return m_empty; }
    const QList<ActiveShiftRow*>& activeRows() const { return m_activeRows; }
    const QList<StaffMemberRow*>& memberRows() const { return m_memberRows; }
    // The group headings shown, in order.
    QStringList groupHeadings() const;
    StaffMemberRow* rowOf(const QString& staffId) const;

Q_SIGNALS:
    void addRequested();
    void openRequested(const QString& staffId);
    void startShiftRequested(const QString& staffId);
    void endShiftRequested(const QString& shiftId);
    void deleteRequested(const QString& staffId);

private:
    QWidget* buildHeader();
    QWidget* buildEmptyState();
    void rebuildActivePanel(qint64 nowMs);
    void rebuildGroups(qint64 nowMs);

    const AppContext& m_context;
    QLineEdit* m_search = nullptr;
    Button* m_add = nullptr;
    QWidget* m_onShiftBox = nullptr;
    QLabel* m_onShiftBadge = nullptr;
    QFrame* m_activePanel = nullptr;
    QVBoxLayout* m_activeRowsLayout = nullptr;
    QStackedWidget* m_content = nullptr;
    QScrollArea* m_listScroll = nullptr;
    QWidget* m_groups = nullptr;
    QVBoxLayout* m_groupsLayout = nullptr;
    QWidget* m_empty = nullptr;
    QList<ActiveShiftRow*> m_activeRows;
    QList<StaffMemberRow*> m_memberRows;
    QList<QLabel*> m_headings;
};
