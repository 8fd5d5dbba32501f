#pragma once

#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include "ui/club/records/Staff.h"

class QLabel;
class TextLookup;

// The small marks every staff view shares: the round avatar in the role's colours and the pulsing dot of a
// running shift.

// The first letter of the name, upper case, on a tint of the role's colour; a green ring while on shift.
class StaffAvatar final : public QWidget {
    Q_OBJECT

public:
    StaffAvatar(const QString& name, StaffRole role, int diameter, QWidget* parent = nullptr);

    void setOnShift(bool onShift);
    bool isOnShift() const { return m_onShift; }
    QString initial() const { return m_initial; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_initial;
    StaffRole m_role;
    bool m_onShift = false;
};

// A green dot that breathes, beside "on shift" and running durations.
class PulseDot final : public QWidget {
    Q_OBJECT

public:
    explicit PulseDot(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation m_pulse;
    qint64 m_startedMs = 0;
};

// The role's text as a small badge in the role's colour.
QLabel* staffRoleBadge(StaffRole role, const TextLookup& texts, QWidget* parent);
