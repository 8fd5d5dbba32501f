/*
 * Holds a copy of the players that match the query and keeps it in step with the store. A new
 * filter resets the model; a store change goes to followStore, which lets applyRowChanges edit the
 * rows by id and resets only if that refuses. Names and contact fields come from the copied rows,
 * while ratings, game counts and net results are computed in data() from the store's current
 * history. The model keeps a reference to the store, so the store must outlive it.
 */
#include "ui/database/DbPlayerListModel.h"

#include <QSet>
#include <iterator>

#include "ui/club/DatabaseFormat.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/PlayerRatings.h"

namespace {
// Past this many separate insertions and removals one reset redraws faster than the row signals do.
constexpr int kMostRowSteps = 32;

// Gives applyRowChanges a quick membership test, so it need not search the other list for each
// row.
QSet<QString> idsOf(const std::vector<DbPlayer>& players) {
    QSet<QString> ids;
    ids.reserve(static_cast<qsizetype>(players.size()));
    for (const DbPlayer& player : players) {
        ids.insert(player.id);
    }
    return ids;
}
}  // namespace

DbPlayerListModel::DbPlayerListModel(const DatabaseStore& store, TextLookup texts, QObject* parent)
    : QAbstractListModel(parent),
      m_store(store),
      m_texts(std::move(texts)),
      m_rows(store.searchPlayers(QString())) {
    connect(&store, &DatabaseStore::changed, this, &DbPlayerListModel::followStore);
}

void DbPlayerListModel::setQuery(const QString& query) {
    if (query == m_query) {
        return;
    }
    // Blanks around the text do not count as a new filter: going from "ann" to "ann " updates what
    // query() returns but leaves the rows alone.
    const bool sameFilter = query.trimmed() == m_query.trimmed();
    m_query = query;
    if (sameFilter) {
        return;
    }
    // A new filter changes most rows at once: a reset is the cheapest way for the view to take it.
    beginResetModel();
    m_rows = m_store.searchPlayers(m_query);
    endResetModel();
}

void DbPlayerListModel::followStore() {
    std::vector<DbPlayer> next = m_store.searchPlayers(m_query);
    // A refusal comes from the dry run, which moves nothing out of `next`, so the list is still
    // whole for the reset below.
    if (!applyRowChanges(next)) {
        beginResetModel();
        m_rows = std::move(next);
        endResetModel();
        return;
    }
    // An empty list has no first or last index to report.
    if (!m_rows.empty()) {
        // Names, games and ratings of any row may have changed; the view repaints only what it shows.
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
    }
}

// Walks the old and new lists side by side, matching rows by id. A run of neighbouring removals or
// insertions counts as one step: from A B C D to A D E, B and C go in one step and E comes in
// another, two in all. The first loop only checks that this works and the second applies it, so
// views never see a half-made change followed by a refusal.
bool DbPlayerListModel::applyRowChanges(std::vector<DbPlayer>& next) {
    const QSet<QString> before = idsOf(m_rows);
    const QSet<QString> after = idsOf(next);

    // A dry run first: count the steps and make sure the kept rows keep their order.
    int steps = 0;
    for (std::size_t i = 0, j = 0; i < m_rows.size() || j < next.size();) {
        if (i < m_rows.size() && j < next.size() && m_rows[i].id == next[j].id) {
            ++i, ++j;
        } else if (i < m_rows.size() && !after.contains(m_rows[i].id)) {
            while (i < m_rows.size() && !after.contains(m_rows[i].id)) {
                ++i;
            }
            ++steps;
        } else if (j < next.size() && !before.contains(next[j].id)) {
            while (j < next.size() && !before.contains(next[j].id)) {
                ++j;
            }
            ++steps;
        } else {
            // Both rows exist in both lists but at different places, as when A B becomes B A.
            // Removals and insertions of other rows cannot express that. A repeated id that leaves
            // the lists unmatched ends here too.
            return false;  // the kept rows changed order
        }
        // Exactly 32 steps still pass; the 33rd gives up.
        if (steps > kMostRowSteps) {
            return false;
        }
    }

    // `row` is a position in m_rows as it changes: it stays put after a removal, because the next
    // row slides into its place, and moves past the rows of an insertion.
    std::size_t row = 0;
    for (std::size_t j = 0; row < m_rows.size() || j < next.size();) {
        if (row < m_rows.size() && j < next.size() && m_rows[row].id == next[j].id) {
            // Takes over the new field values without a signal; followStore announces them with
            // one dataChanged at the end.
            m_rows[row++] = std::move(next[j++]);
        } else if (row < m_rows.size() && !after.contains(m_rows[row].id)) {
            std::size_t end = row;
            while (end < m_rows.size() && !after.contains(m_rows[end].id)) {
                ++end;
            }
            // Qt wants the last row inclusive, while `end` is one past it: removing rows 1 and 2
            // has end = 3 and passes 1 and 2.
            beginRemoveRows(QModelIndex(), static_cast<int>(row), static_cast<int>(end) - 1);
            m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row),
                         m_rows.begin() + static_cast<std::ptrdiff_t>(end));
            endRemoveRows();
        } else {
            // The dry run ruled out every other case, so next[j] is a new player and the run holds
            // at least one row. That is what guarantees that the loop moves on.
            std::size_t end = j;
            while (end < next.size() && !before.contains(next[end].id)) {
                ++end;
            }
            const std::size_t count = end - j;
            beginInsertRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row + count) - 1);
            m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(row),
                          std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(j)),
                          std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(end)));
            endInsertRows();
            row += count;
            j = end;
        }
    }
    return true;
}

int DbPlayerListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant DbPlayerListModel::data(const QModelIndex& index, int role) const {
    // Turns away indexes of another model and rows out of range, so the unchecked access below
    // stays inside m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const DbPlayer& player = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case NameRole:
            return player.name;
        case PlayerIdRole:
            return player.id;
        case NicknameRole:
            return player.nickname;
        case PhoneRole:
            return player.phone;
        case InitialRole:
            return avatarInitial(player.name);
        case RatingRole:
            // The records are looked up in the store on each request, not kept in the row. This is
            // why followStore reports all rows as changed even if the list of players is the same.
            return computePlayerRating(player, m_store.state().gameHistory.recordsOf(player.id));
        case GamesTextRole:
            return gamesCountText(static_cast<int>(m_store.state().gameHistory.recordsOf(player.id).size()),
                                  m_texts);
        case NetResultRole:
            return computePlayerStats(m_store.state().gameHistory.recordsOf(player.id)).netResult;
        case NetResultTextRole: {
            const double net = computePlayerStats(m_store.state().gameHistory.recordsOf(player.id)).netResult;
            return net == 0 ? QString() : signedNumberText(net);
        }
        default:
            return {};
    }
}

QHash<int, QByteArray> DbPlayerListModel::roleNames() const {
    // Starting from the base map keeps Qt's own role names, such as "display", beside the ones
    // added here.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names[PlayerIdRole] = "playerId";
    names[NameRole] = "name";
    names[NicknameRole] = "nickname";
    names[PhoneRole] = "phone";
    names[InitialRole] = "initial";
    names[RatingRole] = "rating";
    names[GamesTextRole] = "gamesText";
    names[NetResultRole] = "netResult";
    names[NetResultTextRole] = "netResultText";
    return names;
}

QString DbPlayerListModel::playerIdAt(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)].id : QString();
}

// A linear search: the cost grows with the number of rows shown, and a player hidden by the filter
// is not found.
int DbPlayerListModel::rowOf(const QString& playerId) const {
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].id == playerId) {
            return static_cast<int>(row);
        }
    }
    return -1;
}
