#pragma once

#include <QFrame>

#include "ui/club/records/Session.h"
#include "ui/game/records/Player.h"

class QTableView;
class SessionResultsDelegate;
class SessionResultsModel;
class TextLookup;

// The player results of a finished game as a table, with the settlement toggles in its last column. The
// table is as tall as its rows: the session view scrolls, not the table.
class SessionResultsCard final : public QFrame {
    Q_OBJECT

public:
    SessionResultsCard(const TextLookup& texts, QWidget* parent = nullptr);

    void showSession(const Session& session);

    QTableView* table() const { return m_table; }
    SessionResultsModel* model() const { return m_model; }

Q_SIGNALS:
    void paymentPressed(const QString& playerId, PaymentMethod method);

private:
    QTableView* m_table = nullptr;
    SessionResultsModel* m_model = nullptr;
    SessionResultsDelegate* m_delegate = nullptr;
};
