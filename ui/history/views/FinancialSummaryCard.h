#pragma once

#include <QFrame>
#include <array>

#include "ui/club/records/Session.h"

class QLabel;
class TextLookup;

// The pool figures of a finished game, a label and a value per line; lines that did not apply to the game
// (no club fee, no bounties, no guarantee, no overlay) stay hidden.
class FinancialSummaryCard final : public QFrame {
    Q_OBJECT

public:
    enum Line { GrossPool, ClubFee, NetPool, BountyPool, MainPool, Guarantee, Overlay, LineCount };

    FinancialSummaryCard(const TextLookup& texts, QWidget* parent = nullptr);

    void showSession(const Session& session);

    bool isLineShown(Line line) const;
    QLabel* valueLabel(Line line) const { return m_lines[line].value; }

private:
    struct LineWidgets {
        QLabel* label = nullptr;
        QLabel* value = nullptr;
    };
    std::array<LineWidgets, LineCount> m_lines;
};
