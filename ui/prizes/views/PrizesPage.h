#pragma once

#include <QFrame>

#include "ui/core/AppContext.h"

class PayoutCard;
class PoolCard;
class PoolChangedNotice;
class QScrollArea;

// The "prizes" tab (tournament mode): the prize pool beside the payout structure. Both follow the roster and
// the settings as they change, whichever screen changes them.
class PrizesPage final : public QFrame {
    Q_OBJECT

public:
    explicit PrizesPage(const AppContext& context, QWidget* parent = nullptr);

    PoolCard* poolCard() const { return m_pool; }
    PayoutCard* payoutCard() const { return m_payouts; }
    PoolChangedNotice* poolChangedNotice() const { return m_poolChanged; }

    // Recomputes the pool from the stores as they are now.
    void refresh();

private:
    const AppContext& m_context;
    QScrollArea* m_scroll = nullptr;
    PoolCard* m_pool = nullptr;
    PayoutCard* m_payouts = nullptr;
    PoolChangedNotice* m_poolChanged = nullptr;
};
