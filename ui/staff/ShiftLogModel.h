#pragma once

#include <QAbstractListModel>
#include <QTimeZone>
#include <vector>

#include "ui/club/records/Staff.h"
#include "ui/i18n/TextLookup.h"

// One member's shifts for the staff card's log, latest opening first, with the texts each row shows. Open
// shifts run on: setNow() moves their durations on.
class ShiftLogModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Status { Open, Daily, ManualHours, Plain };

    enum Role {
        ShiftIdRole = Qt::UserRole + 1,
        DateTextRole,    // "17.12.26"
        TimeTextRole,    // "21:05"
        TournamentRole,  // also Qt::DisplayRole; may be empty
        StatusRole,      // int: Status
        ManualHoursTextRole,  // "3ч (ручной ввод)", "3h (entered by hand)"; empty unless Status::ManualHours
        DurationTextRole,  // "2ч 20м", "2h 20m", on the clock
        EarningsTextRole,  // "350₴"; empty while open or without pay
        IsOpenRole,        // bool
    };

    // Dates and times are written in `zone` (the operator's own by default).
    explicit ShiftLogModel(TextLookup texts, QObject* parent = nullptr,
                           QTimeZone zone = QTimeZone::systemTimeZone());

    // Shows `shifts` in the order given (latest first, as getStaffShifts() gives them).
    void setShifts(std::vector<Shift> shifts, qint64 nowMs);
    // Moves the running durations of open shifts on.
    void setNow(qint64 nowMs);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<Shift> m_shifts;
    qint64 m_nowMs = 0;
    TextLookup m_texts;
    QTimeZone m_zone;
};
