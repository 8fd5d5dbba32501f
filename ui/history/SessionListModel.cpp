/*
 * Shows the store's sessions as list rows and turns each store change into the smallest model
 * signal it can. The model keeps its own copy of the sessions, because by the time the store
 * reports a change the old state is gone and there would be nothing to compare with. On each
 * change it first tries a single insertion or removal, then edits in place, and resets the rows if
 * neither fits. Painted texts are put together in data() from that copy.
 */
#include "ui/history/SessionListModel.h"

#include <QStringList>
#include <algorithm>

#include "ui/club/HistoryStore.h"
#include "ui/club/SessionFigures.h"
#include "ui/core/Format.h"

// Copies the sessions at once, so rows exist before the first change signal. The store is held by
// reference and has to outlive the model.
SessionListModel::SessionListModel(const HistoryStore& store, TextLookup texts, QObject* parent)
    : QAbstractListModel(parent), m_store(store), m_texts(std::move(texts)), m_rows(store.state().sessions) {
    connect(&store, &HistoryStore::changed, this, &SessionListModel::followStore);
}

void SessionListModel::followStore() {
    const std::vector<Session>& next = m_store.state().sessions;
    // Tried before a reset because a reset makes views drop their selection and current row.
    if (applyOneRowChange(next)) {
        return;
    }
    // The same ids in the same order mean that only contents can differ; any other difference ends
    // in a reset.
    const bool sameRows = next.size() == m_rows.size() &&
                          std::equal(next.begin(), next.end(), m_rows.begin(),
                                     [](const Session& a, const Session& b) { return a.id == b.id; });
    if (!sameRows) {
        beginResetModel();
        m_rows = next;
        endResetModel();
        return;
    }
    for (std::size_t row = 0; row < next.size(); ++row) {
        if (next[row] != m_rows[row]) {
            m_rows[row] = next[row];
            const QModelIndex changed = index(static_cast<int>(row));
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

bool SessionListModel::applyOneRowChange(const std::vector<Session>& next) {
    // With rows B, A and a new list C, B, A, the sizes are 2 and 3 and the new list from its
    // second element on matches the rows, so C goes in at row 0.
    if (next.size() == m_rows.size() + 1 &&
        std::equal(m_rows.begin(), m_rows.end(), next.begin() + 1,
                   [](const Session& a, const Session& b) { return a.id == b.id; })) {
        beginInsertRows(QModelIndex(), 0, 0);
        m_rows.insert(m_rows.begin(), next.front());
        endInsertRows();
        return true;
    }
    // The one is added on the left because subtracting it from an unsigned size of 0 would wrap
    // round.
    if (next.size() + 1 != m_rows.size()) {
        return false;
    }
    // The first row that differs is the one removed, provided the rest line up behind it.
    std::size_t removed = 0;
    // With rows D, C, B, A and a new list D, B, A, this stops at 1; the loop below then pairs B
    // with row 2 and A with row 3. If the last row went, it stops at the end of the new list and
    // nothing is left to pair.
    while (removed < next.size() && next[removed].id == m_rows[removed].id) {
        ++removed;
    }
    for (std::size_t i = removed; i < next.size(); ++i) {
        if (next[i].id != m_rows[i + 1].id) {
            return false;
        }
    }
    // Qt needs the announcement before the rows change, so the erase has to stay between the begin
    // and end calls.
    beginRemoveRows(QModelIndex(), static_cast<int>(removed), static_cast<int>(removed));
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(removed));
    endRemoveRows();
    return true;
}

int SessionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QString SessionListModel::sessionIdAt(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)].id : QString();
}

QVariant SessionListModel::data(const QModelIndex& index, int role) const {
    // Guards the unchecked access to `m_rows` below against stale or foreign indexes.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Session& session = m_rows[static_cast<std::size_t>(index.row())];
    const QString& currency = session.config.currency;
    const auto labelled = [this](const char16_t* key, const QString& value) {
        return m_texts.text(QStringView(key)) + QStringLiteral(": ") + value;
    };
    switch (role) {
        case Qt::DisplayRole:
        case NameRole:
            return session.config.name;
        case SessionIdRole:
            return session.id;
        case DateRole:
            return session.date;
        case UnpaidBadgeRole:
            return hasUnpaidBalance(session)
                       ? labelled(u"history.unpaid", formatMoney(session.summary.totalUnpaid, currency))
                       : QString();
        case DetailPiecesRole: {
            QStringList pieces{
                labelled(u"history.players", QString::number(session.summary.totalPlayers)),
                labelled(u"history.pool", formatMoney(session.summary.grossPool, currency)),
                labelled(u"history.duration", formatCountdown(session.totalDurationMs)),
            };
            // Appended last, so the first three pieces keep their positions whether or not there
            // were rebuys.
            if (session.summary.totalRebuys > 0) {
                pieces.append(labelled(u"history.totalRebuys", QString::number(session.summary.totalRebuys)));
            }
            return pieces;
        }
        default:
            return {};
    }
}

QHash<int, QByteArray> SessionListModel::roleNames() const {
    // Starts from the base names so that the standard roles stay reachable by name next to the
    // custom ones.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names[SessionIdRole] = "sessionId";
    names[NameRole] = "name";
    names[DateRole] = "date";
    names[UnpaidBadgeRole] = "unpaidBadge";
    names[DetailPiecesRole] = "detailPieces";
    return names;
}
