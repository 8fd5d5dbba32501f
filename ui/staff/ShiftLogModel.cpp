/*
 * Serves a list of shifts to a view, working out each row's texts when data() is asked for them
 * rather than storing them. setShifts() replaces the whole list together with the current time,
 * and setNow() moves just the time on. That shared time, m_nowMs, stands in for the missing end
 * when a duration is computed.
 */
#include "ui/staff/ShiftLogModel.h"

#include <QDateTime>

#include "ui/club/StaffPay.h"
#include "ui/core/Format.h"
#include "ui/staff/StaffTexts.h"

namespace {
// The order of the checks decides: an open shift is Open whatever its pay type, and a closed daily
// shift is Daily even if it has manual hours.
ShiftLogModel::Status statusOf(const Shift& shift) {
    if (shift.isOpen()) {
        return ShiftLogModel::Status::Open;
    }
    if (shift.paymentType == PaymentType::Daily) {
        return ShiftLogModel::Status::Daily;
    }
    return shift.manualHours.has_value() ? ShiftLogModel::Status::ManualHours : ShiftLogModel::Status::Plain;
}
}  // namespace

ShiftLogModel::ShiftLogModel(TextLookup texts, QObject* parent, QTimeZone zone)
    : QAbstractListModel(parent), m_texts(std::move(texts)), m_zone(std::move(zone)) {}

void ShiftLogModel::setShifts(std::vector<Shift> shifts, qint64 nowMs) {
    beginResetModel();
    m_shifts = std::move(shifts);
    m_nowMs = nowMs;
    endResetModel();
}

// Announces just the duration of open rows, so views needn't redraw closed shifts or reset their
// scroll position and selection.
void ShiftLogModel::setNow(qint64 nowMs) {
    m_nowMs = nowMs;
    for (std::size_t row = 0; row < m_shifts.size(); ++row) {
        if (m_shifts[row].isOpen()) {
            const QModelIndex changed = index(static_cast<int>(row));
            Q_EMIT dataChanged(changed, changed, {DurationTextRole});
        }
    }
}

int ShiftLogModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(m_shifts.size());
}

QVariant ShiftLogModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Shift& shift = m_shifts[static_cast<std::size_t>(index.row())];
    const QDateTime opened = QDateTime::fromMSecsSinceEpoch(shift.startedAt, m_zone);
    switch (role) {
        case ShiftIdRole:
            return shift.id;
        case DateTextRole:
            return opened.toString(QStringLiteral("dd.MM.yy"));
        case TimeTextRole:
            return opened.toString(QStringLiteral("HH:mm"));
        case Qt::DisplayRole:
        case TournamentRole:
            return shift.tournamentName;
        case StatusRole:
            return static_cast<int>(statusOf(shift));
        case ManualHoursTextRole:
            // ManualHours is returned only when the optional holds a value, which is what allows
            // the dereference.
            return statusOf(shift) == Status::ManualHours
                       ? staffHoursText(*shift.manualHours, m_texts) + QLatin1Char(' ') +
                             m_texts.text(u"staff.manualHours")
                       : QString();
        case DurationTextRole:
            // With a start of 1,000,000 ms, no end and a current time of 9,400,000 ms, the
            // difference is 8,400,000 ms, or 2 h 20 min.
            return formatWorkDuration(shift.endedAt.value_or(m_nowMs) - shift.startedAt, m_texts);
        case EarningsTextRole:
            return !shift.isOpen() && shift.earnings > 0 ? staffMoneyText(shift.earnings) : QString();
        case IsOpenRole:
            return shift.isOpen();
        default:
            return {};
    }
}

QHash<int, QByteArray> ShiftLogModel::roleNames() const {
    // Starts from the base class's names so that the standard roles keep theirs.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names[ShiftIdRole] = "shiftId";
    names[DateTextRole] = "dateText";
    names[TimeTextRole] = "timeText";
    names[TournamentRole] = "tournament";
    names[StatusRole] = "status";
    names[ManualHoursTextRole] = "manualHoursText";
    names[DurationTextRole] = "durationText";
    names[EarningsTextRole] = "earningsText";
    names[IsOpenRole] = "isOpen";
    return names;
}
