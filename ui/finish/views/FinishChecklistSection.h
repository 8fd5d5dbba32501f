#pragma once

#include <QFrame>
#include <QString>
#include <vector>

#include "ui/finish/FinishChecklist.h"

class Button;
class QLabel;
class TextLookup;

// The finish dialog's checklist, above the places: one line per warning of finishChecklist() (money still
// owed with who owes what, bounties nobody collected with a button that gives them to the winner, payouts
// not finalised, payouts that do not add up, players without a place). The lines only warn; the box hides
// when there is nothing to say.
class FinishChecklistSection final : public QFrame {
    Q_OBJECT

public:
    explicit FinishChecklistSection(const TextLookup& texts, QWidget* parent = nullptr);

    void showWarnings(const std::vector<FinishWarning>& warnings, const QString& currency);

    // The line of a kind; hidden while that warning is not given.
    QWidget* line(FinishWarningKind kind) const;
    QLabel* lineText(FinishWarningKind kind) const;
    // The line's second row (who owes what, who has no place); hidden when the line has none.
    QLabel* lineDetail(FinishWarningKind kind) const;
    // Gives the uncollected bounties to the winner; usable once the winner is known.
    Button* awardRestButton() const { return m_awardRest; }

Q_SIGNALS:
    void awardRestPressed();

private:
    struct Line {
        QWidget* widget = nullptr;
        QLabel* text = nullptr;
        QLabel* detail = nullptr;
    };
    static constexpr int kKindCount = static_cast<int>(FinishWarningKind::PlayersWithoutPlace) + 1;

    void showLine(const FinishWarning& warning, const QString& currency);
    const Line& lineOf(FinishWarningKind kind) const { return m_lines[static_cast<int>(kind)]; }

    const TextLookup& m_texts;
    Line m_lines[kKindCount];
    Button* m_awardRest = nullptr;
};
