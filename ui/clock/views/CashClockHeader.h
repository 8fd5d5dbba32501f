#pragma once

#include <QWidget>

#include "ui/core/AppContext.h"

class QLabel;
class StatTile;

// The header bar of the cash clock: the players on the left; the blinds, the minimum buy-in and (when there
// is one) the rake on the right. Follows the roster and the cash settings.
class CashClockHeader final : public QWidget {
    Q_OBJECT
public:
    explicit CashClockHeader(const AppContext& context, QWidget* parent = nullptr);

    StatTile* totalPlayersTile() const { return m_total; }
    StatTile* remainingPlayersTile() const { return m_remaining; }
    StatTile* blindsTile() const { return m_blinds; }
    StatTile* minBuyInTile() const { return m_minBuyIn; }
    StatTile* rakeTile() const { return m_rake; }
    bool showsRake() const;

    void refresh();

private:
    const AppContext& m_context;
    StatTile* m_total = nullptr;
    StatTile* m_remaining = nullptr;
    StatTile* m_blinds = nullptr;
    StatTile* m_minBuyIn = nullptr;
    QLabel* m_rakeDivider = nullptr;
    StatTile* m_rake = nullptr;
};
