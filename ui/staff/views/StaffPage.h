#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "ui/club/views/DeleteRecordConfirm.h"
#include "ui/core/AppContext.h"
#include "ui/staff/views/EndShiftDialog.h"
#include "ui/staff/views/StaffFormDialog.h"

class StaffCard;
class StaffDirectory;
class QStackedWidget;

// The "staff" tab in both game modes: the list of staff with their shifts, or the card of the member the
// operator opened, with the add dialog, the end-shift dialog and the delete confirmation they share. While
// a shift is open and the page is shown, it is redrawn every 30 seconds so running durations and pay move on.
class StaffPage final : public QFrame {
    Q_OBJECT

public:
    static constexpr int kRedrawIntervalMs = 30'000;

    explicit StaffPage(const AppContext& context, QWidget* parent = nullptr);

    StaffDirectory* directory() const { return m_directory; }
    StaffCard* card() const { return m_card; }
    bool isShowingCard() const;
    const QTimer& redrawTimer() const { return m_redraw; }

    void openCard(const QString& staffId);
    void showDirectory();

    void openAddDialog();
    // Opens a shift at once, named after the current tournament.
    void startShift(const QString& staffId);
    void openEndShiftDialog(const QString& shiftId);
    void openDeleteConfirm(const QString& staffId);
    StaffFormDialog* addDialog() const { return m_addDialog; }
    EndShiftDialog* endShiftDialog() const { return m_endShiftDialog; }
    DeleteRecordConfirm* deleteConfirm() const { return m_deleteConfirm; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void redraw();
    void updateRedrawTimer();
    QString stillLoadingText() const;

    const AppContext& m_context;
    QStackedWidget* m_stack = nullptr;
    StaffDirectory* m_directory = nullptr;
    StaffCard* m_card = nullptr;
    QTimer m_redraw;
    QPointer<StaffFormDialog> m_addDialog;
    QPointer<EndShiftDialog> m_endShiftDialog;
    QPointer<DeleteRecordConfirm> m_deleteConfirm;
};
