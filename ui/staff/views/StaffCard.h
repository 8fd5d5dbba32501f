#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <array>

#include "ui/core/AppContext.h"
#include "ui/staff/views/StaffFormDialog.h"

class Button;
class QLabel;
class QListView;
class QScrollArea;
class QHBoxLayout;
class ShiftLogModel;
class StaffAvatar;

// One staff member on the staff page: the back link, the header with the member's details and the edit and
// delete buttons, four figure tiles and the shift log. It always shows the member's current record: it
// follows the store, and says memberGone() when the member is no longer there.
class StaffCard final : public QFrame {
    Q_OBJECT

public:
    enum Tile { TotalShifts, TotalHours, TotalEarned, LastShift, TileCount };

    explicit StaffCard(const AppContext& context, QWidget* parent = nullptr);

    // Shows the member with that id (an unknown id says memberGone()).
    void showMember(const QString& staffId);
    const QString& staffId() const { return m_staffId; }
    // Redraws from the store and the clock (running durations move on).
    void refresh();

    void openEditDialog();
    StaffFormDialog* editDialog() const { return m_editDialog; }

    QScrollArea* scrollArea() const { return m_scroll; }
    Button* backButton() const { return m_back; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* rateLabel() const { return m_rate; }
    QWidget* phoneLine() const { return m_phoneLine; }
    QLabel* notesLabel() const { return m_notes; }
    Button* editButton() const { return m_edit; }
    Button* deleteButton() const { return m_delete; }
    QLabel* tileValue(Tile tile) const { return m_tiles[tile]; }
    QLabel* logCountLabel() const { return m_logCount; }
    QLabel* noShiftsLabel() const { return m_noShifts; }
    QListView* logView() const { return m_logView; }
    ShiftLogModel* logModel() const { return m_logModel; }

Q_SIGNALS:
    void backRequested();
    void deleteRequested(const QString& staffId);
    // The member shown was deleted (here or elsewhere).
    void memberGone();

private:
    QWidget* buildHeader();
    QWidget* buildTiles();
    QWidget* buildLog();

    const AppContext& m_context;
    QString m_staffId;
    QScrollArea* m_scroll = nullptr;
    Button* m_back = nullptr;
    QHBoxLayout* m_headerRow = nullptr;
    StaffAvatar* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QHBoxLayout* m_nameLine = nullptr;
    QLabel* m_roleBadge = nullptr;
    QWidget* m_phoneLine = nullptr;
    QLabel* m_phone = nullptr;
    QLabel* m_rate = nullptr;
    QLabel* m_notes = nullptr;
    Button* m_edit = nullptr;
    Button* m_delete = nullptr;
    std::array<QLabel*, TileCount> m_tiles{};
    QLabel* m_logCount = nullptr;
    QLabel* m_noShifts = nullptr;
    QListView* m_logView = nullptr;
    ShiftLogModel* m_logModel = nullptr;
    QPointer<StaffFormDialog> m_editDialog;
};
