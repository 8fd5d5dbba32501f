#pragma once

#include <QFrame>
#include <QString>
#include <array>

#include "ui/game/records/TournamentConfig.h"
#include "ui/prizes/PrizePool.h"

class QGridLayout;
class QLabel;
class TextLookup;

// The prize pool: the gross pool in large gold digits, then the entries, the club fee, the bounties, what
// is paid out by place, and the guarantee with its overlay. Lines that do not apply to this game stay
// hidden.
class PoolCard final : public QFrame {
    Q_OBJECT

public:
    enum class Line { Players, Rebuys, Addons, ClubFee, NetPool, BountyPool, MainPool, PrizePool, Guarantee };

    PoolCard(const TextLookup& texts, QWidget* parent = nullptr);

    void showSummary(const PrizePoolSummary& summary, const TournamentConfig& config);

    QString totalText() const;
    bool isLineShown(Line line) const;
    QString labelText(Line line) const;
    // For the guarantee, the pill's text (overlay or met).
    QString valueText(Line line) const;
    QLabel* valueLabel(Line line) const;

private:
    struct LineWidgets {
        QLabel* label = nullptr;
        QLabel* value = nullptr;
    };
    static constexpr std::size_t kLineCount = static_cast<std::size_t>(Line::Guarantee) + 1;

    void addLine(QGridLayout* grid, Line line, const QString& label, const char* tone = nullptr);
    QFrame* addRule(QGridLayout* grid);
    void setLineShown(Line line, bool shown);
    LineWidgets& widgets(Line line) { return m_lines[static_cast<std::size_t>(line)]; }
    const LineWidgets& widgets(Line line) const { return m_lines[static_cast<std::size_t>(line)]; }

    const TextLookup& m_texts;
    QLabel* m_total = nullptr;
    std::array<LineWidgets, kLineCount> m_lines;
    QFrame* m_prizePoolRule = nullptr;
    QFrame* m_guaranteeRule = nullptr;
};
