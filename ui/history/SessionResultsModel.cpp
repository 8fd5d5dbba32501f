/*
 * Lays out one session's players as a table and supplies texts, alignment and tones for its cells.
 * showSession must run first: it copies the players in results order, keeps the currency for the
 * money columns and rebuilds the id-to-name map used for knock-outs. data() and headerData() then
 * answer from those copies, so the session passed in need not stay alive. The order of the Column
 * enum carries meaning, since alignment and header keys depend on it.
 */
#include "ui/history/SessionResultsModel.h"

#include <algorithm>

#include "ui/club/SessionFigures.h"
#include "ui/core/Format.h"

SessionResultsModel::SessionResultsModel(TextLookup texts, QObject* parent)
    : QAbstractTableModel(parent), m_texts(std::move(texts)) {}

void SessionResultsModel::showSession(const Session& session) {
    // Names are rebuilt on each call, so that a player of the previously shown session can't turn
    // up as a knocker.
    m_names.clear();
    for (const SessionPlayer& player : session.players) {
        m_names.insert(player.player.id, player.player.name);
    }
    std::vector<SessionPlayer> next;
    next.reserve(session.players.size());
    // resultsOrder yields positions in `session.players`, not players, hence the lookup for each
    // row.
    for (const std::size_t position : resultsOrder(session.players)) {
        next.push_back(session.players[position]);
    }
    // The currency counts as part of the match because the money cells are formatted with it: the
    // same players under a new currency need all rows repainted, which the reset brings about.
    const bool sameRows =
        next.size() == m_rows.size() && session.config.currency == m_currency &&
        std::equal(next.begin(), next.end(), m_rows.begin(),
                   [](const SessionPlayer& a, const SessionPlayer& b) { return a.player.id == b.player.id; });
    if (!sameRows) {
        beginResetModel();
        m_rows = std::move(next);
        m_currency = session.config.currency;
        endResetModel();
        return;
    }
    for (std::size_t row = 0; row < next.size(); ++row) {
        if (next[row] != m_rows[row]) {
            m_rows[row] = std::move(next[row]);
            // Covers the row from Name to Paid, as one entry feeds all its columns.
            Q_EMIT dataChanged(index(static_cast<int>(row), 0),
                               index(static_cast<int>(row), ColumnCount - 1));
        }
    }
}

int SessionResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SessionResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString SessionResultsModel::playerIdAt(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)].player.id : QString();
}

QVariant SessionResultsModel::displayText(const SessionPlayer& entry, int column) const {
    switch (column) {
        case Name:
            return entry.player.name;
        case Place:
            // Third place shows as "#3"; a player without a final place gets a dash.
            return entry.player.finishPosition ? QStringLiteral("#%1").arg(*entry.player.finishPosition)
                                               : QStringLiteral("—");
        case Rebuys:
            return QString::number(entry.player.rebuys);
        case Addons:
            return QString::number(entry.player.addons);
        case Bounty:
            return QString::number(entry.player.bountyWins);
        case Owed:
            return formatMoney(entry.totalOwed, m_currency);
        case Won:
            return formatMoney(sessionPlayerWinnings(entry), m_currency);
        case Balance:
            // Zero counts as a gain, so it gets the plus sign here and the green tone in data(). A
            // negative balance gets no sign added here.
            return (entry.netBalance >= 0 ? QStringLiteral("+") : QString()) +
                   formatMoney(entry.netBalance, m_currency);
        default:
            return {};  // the settlement toggles are painted
    }
}

QVariant SessionResultsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const SessionPlayer& entry = m_rows[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return displayText(entry, column);
        case Qt::TextAlignmentRole:
            // Relies on Owed, Won, Balance and Paid being the last columns: from Owed on cells
            // align right, and those between Name and Owed are centred. A column inserted in the
            // enum takes its alignment from where it stands.
            return column == Name
                       ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant(column >= Owed ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        case PlayerIdRole:
            return entry.player.id;
        case CommentRole:
            return column == Name ? QVariant(entry.player.comment) : QVariant();
        case KnockedOutByRole: {
            // `eliminatedBy` holds a player id. An id that is not among this session's players
            // gives an empty name, and then no knock-out text is shown.
            const QString knocker =
                entry.player.eliminatedBy ? m_names.value(*entry.player.eliminatedBy) : QString();
            return column == Name && !knocker.isEmpty()
                       ? QVariant(m_texts.text(u"players.knockedOutBy").arg(knocker))
                       : QVariant(QString());
        }
        case PaymentMethodRole:
            // Passed as a plain int so that a delegate can read it with toInt(), without the
            // enum's type.
            return column == Paid ? QVariant(static_cast<int>(entry.player.paymentMethod)) : QVariant();
        case ToneRole:
            if (column == Owed) {
                return QStringLiteral("red");
            }
            if (column == Won) {
                return QStringLiteral("green");
            }
            if (column == Balance) {
                return entry.netBalance >= 0 ? QStringLiteral("green") : QStringLiteral("red");
            }
            return QString();
        default:
            return {};
    }
}

QVariant SessionResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Besides sending vertical headers to the base class, this keeps `section` within the bounds
    // of `kKeys` below.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::TextAlignmentRole) {
        // Matches the cells except for Paid, whose heading is centred.
        return section == Name
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(section >= Owed && section != Paid ? Qt::AlignRight | Qt::AlignVCenter
                                                                 : Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    // Has to follow the order of the Column enum: section 5 is Owed and finds "history.owed".
    // ColumnCount makes a surplus key a compile error, but a forgotten one leaves a null pointer
    // at the end.
    static constexpr const char16_t* kKeys[ColumnCount] = {
        u"history.name",   u"history.finishPosition", u"history.rebuys",
        u"history.addons", u"history.bounty",         u"history.owed",
        u"history.won",    u"history.balance",        u"history.paid",
    };
    return m_texts.text(QStringView(kKeys[section]));
}
