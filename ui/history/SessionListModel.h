#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "ui/club/records/Session.h"
#include "ui/i18n/TextLookup.h"

class HistoryStore;

// The history page's list: one row per finished game, newest first, with the texts its card shows. Rows
// follow the store: a game added or deleted inserts or removes only its row, an edit repaints only the rows
// it touched. Texts are read from the dictionary when a row is painted.
class SessionListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        SessionIdRole = Qt::UserRole + 1,
        NameRole,          // also Qt::DisplayRole: the tournament's name
        DateRole,          // "2026-12-11"
        UnpaidBadgeRole,   // "Не оплачено: 900₴"; empty when everyone has settled
        DetailPiecesRole,  // QStringList: "Игроков: 9", "Фонд: 4 500₴", "Длительность: 3:12:00", "Ребаев: 4"
    };

    SessionListModel(const HistoryStore& store, TextLookup texts, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The session id of a row; empty outside the rows.
    QString sessionIdAt(int row) const;

private:
    void followStore();
    // Applies a change that added one game at the front or removed one game; false for anything else.
    bool applyOneRowChange(const std::vector<Session>& next);

    const HistoryStore& m_store;
    TextLookup m_texts;
    std::vector<Session> m_rows;
};
