#pragma once

#include <QFrame>

#include "ui/club/records/Session.h"

class QGridLayout;
class QVBoxLayout;
class TextLookup;

// The payouts the game applied, in stored order: the place, who finished there ("—" when nobody did) and
// the amount.
class PayoutTableCard final : public QFrame {
    Q_OBJECT

public:
    PayoutTableCard(const TextLookup& texts, QWidget* parent = nullptr);

    void showSession(const Session& session);

    int rowCount() const;
    // The three texts of a row: "#1", the name, the amount.
    QStringList rowTexts(int row) const;

private:
    QVBoxLayout* m_column = nullptr;
    QWidget* m_rows = nullptr;
    QGridLayout* m_grid = nullptr;
};
