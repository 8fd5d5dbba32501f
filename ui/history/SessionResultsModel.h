#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <vector>

#include "ui/club/records/Session.h"
#include "ui/i18n/TextLookup.h"

// The player results of one finished game: a row per player, by final place (players without one last, in
// roster order), with what each owed, won and still has to settle. Showing the session again after a
// settlement repaints only the rows that changed; a different set of players resets the rows.
class SessionResultsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Name, Place, Rebuys, Addons, Bounty, Owed, Won, Balance, Paid, ColumnCount };
    enum Role {
        PlayerIdRole = Qt::UserRole + 1,
        CommentRole,        // Name column: the roster comment; may be empty
        KnockedOutByRole,   // Name column: "knocked out by …" with the knocker's name; empty when none
        PaymentMethodRole,  // Paid column: int, the player's PaymentMethod
        ToneRole,           // the colour by meaning: "red", "green" or empty
    };

    explicit SessionResultsModel(TextLookup texts, QObject* parent = nullptr);

    void showSession(const Session& session);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The player id of a row; empty outside the rows.
    QString playerIdAt(int row) const;

private:
    QVariant displayText(const SessionPlayer& entry, int column) const;

    TextLookup m_texts;
    QString m_currency;
    std::vector<SessionPlayer> m_rows;  // in table order
    QHash<QString, QString> m_names;    // every player's name by roster id, for who knocked whom out
};
