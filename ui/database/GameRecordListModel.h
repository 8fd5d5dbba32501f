#pragma once

#include <QAbstractListModel>
#include <QTimeZone>

#include "ui/club/records/DbPlayer.h"
#include "ui/i18n/TextLookup.h"

// One player's game records for the player card, newest first, with the texts each row shows.
class GameRecordListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        RecordIdRole = Qt::UserRole + 1,
        TournamentNameRole,  // also Qt::DisplayRole
        PlacementBadgeRole,  // "#1" or "—"
        MedalRole,           // int: Medal of the placement
        DetailPiecesRole,    // QStringList: date, "|", "9 игроков", "2 ребая", "1 адд-он"
        PointsBadgeRole,     // "+10"; empty without points
        NetResultTextRole,   // "+1 500₴"
        NetToneRole,         // int: AmountTone of the net result
        PrizeTextRole,       // "приз: 2 000₴"; empty without a prize
    };

    // Texts are in the language of `texts`; dates are written in `zone` (the operator's own by default).
    explicit GameRecordListModel(TextLookup texts, QObject* parent = nullptr,
                                 QTimeZone zone = QTimeZone::systemTimeZone());

    // Shows `records` (oldest first, as the store keeps them); the same list again changes nothing.
    void setRecords(const GameHistory::Records& records);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    const GameRecord& recordAt(int row) const;

    TextLookup m_texts;
    GameHistory::Records m_records;  // oldest first; rows read it from the end
    QTimeZone m_zone;
};
