#pragma once

#include <QFrame>
#include <QString>

#include "ui/club/StaffStatistics.h"
#include "ui/club/records/Staff.h"

class Button;
class QLabel;
class StaffAvatar;
class TextLookup;

// One member in the staff list: avatar (green ring while on shift), name with the running time of an open
// shift, the pay terms and figures; Start or End shift, and a delete cross shown while the pointer is over
// the row. Pressing the avatar or the name asks to open the member's card.
class StaffMemberRow final : public QFrame {
    Q_OBJECT

public:
    // `openShift` is the member's open shift, or nullptr.
    StaffMemberRow(const TextLookup& texts, const StaffMember& member, const StaffStats& stats,
                   const Shift* openShift, qint64 nowMs, QWidget* parent = nullptr);

    const QString& staffId() const { return m_staffId; }
    StaffAvatar* avatar() const { return m_avatar; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* runningLabel() const { return m_running; }
    QLabel* detailsLabel() const { return m_details; }
    Button* shiftButton() const { return m_shiftButton; }
    Button* deleteButton() const { return m_delete; }

Q_SIGNALS:
    void openRequested(const QString& staffId);
    void startShiftRequested(const QString& staffId);
    void endShiftRequested(const QString& shiftId);
    void deleteRequested(const QString& staffId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_staffId;
    StaffAvatar* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_running = nullptr;
    QLabel* m_details = nullptr;
    Button* m_shiftButton = nullptr;
    Button* m_delete = nullptr;
};

// One open shift in the "on shift" panel: avatar, name, role badge, time since opening and End shift.
class ActiveShiftRow final : public QFrame {
    Q_OBJECT

public:
    ActiveShiftRow(const TextLookup& texts, const StaffMember& member, const Shift& shift, qint64 nowMs,
                   QWidget* parent = nullptr);

    const QString& shiftId() const { return m_shiftId; }
    QLabel* durationLabel() const { return m_duration; }
    Button* endButton() const { return m_end; }

Q_SIGNALS:
    void endShiftRequested(const QString& shiftId);

private:
    QString m_shiftId;
    QLabel* m_duration = nullptr;
    Button* m_end = nullptr;
};
