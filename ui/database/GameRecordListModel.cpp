/*
 * Presents one player's game records as list rows in the reverse of their stored order. setRecords
 * copies the list and resets the model, and recordAt is the one place that maps a row to a stored
 * record, so data() needs no knowledge of the order. Texts are built on request from the record,
 * with the lookup and time zone given at construction.
 */
#include "ui/database/GameRecordListModel.h"

#include "ui/club/DatabaseFormat.h"

GameRecordListModel::GameRecordListModel(TextLookup texts, QObject* parent, QTimeZone zone)
    : QAbstractListModel(parent), m_texts(std::move(texts)), m_zone(std::move(zone)) {}

void GameRecordListModel::setRecords(const GameHistory::Records& records) {
    // A reset makes views drop their current row and selection, so an equal list is left alone.
    if (records == m_records) {
        return;
    }
    beginResetModel();
    m_records = records;
    endResetModel();
}

int GameRecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

// With 3 records, rows 0, 1 and 2 read elements 2, 1 and 0. The row must be below rowCount(): a
// larger one would wrap the unsigned subtraction to a huge index. data() ensures this with
// checkIndex.
const GameRecord& GameRecordListModel::recordAt(int row) const {
    return m_records[m_records.size() - 1 - static_cast<std::size_t>(row)];
}

QVariant GameRecordListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const GameRecord& record = recordAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case TournamentNameRole:
            return record.tournamentName;
        case RecordIdRole:
            return record.id;
        case PlacementBadgeRole:
            return recordPlacementBadge(record.placement);
        case MedalRole:
            // Passed as a plain int, so a view or delegate can read it without the enum being
            // registered as a variant type.
            return static_cast<int>(medalForPlace(record.placement));
        case DetailPiecesRole:
            return recordDetailPieces(record, m_texts, m_zone);
        case PointsBadgeRole:
            return recordPointsBadge(record.ratingPoints);
        case NetResultTextRole:
            return signedMoneyText(record.balance());
        case NetToneRole:
            return static_cast<int>(amountTone(record.balance()));
        case PrizeTextRole:
            return recordPrizeText(record, m_texts);
        default:
            return {};
    }
}

QHash<int, QByteArray> GameRecordListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names[RecordIdRole] = "recordId";
    names[TournamentNameRole] = "tournamentName";
    names[PlacementBadgeRole] = "placementBadge";
    names[MedalRole] = "medal";
    names[DetailPiecesRole] = "detailPieces";
    names[PointsBadgeRole] = "pointsBadge";
    names[NetResultTextRole] = "netResultText";
    names[NetToneRole] = "netTone";
    names[PrizeTextRole] = "prizeText";
    return names;
}
