#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "ui/finish/FinishSummary.h"

class QLabel;
class QVBoxLayout;
class TextLookup;

// The finish dialog's staff on game: under its heading, a box with one line per open shift (name, role badge,
// time on shift, pay so far in hryvnias) and the total, and the note that the shifts close with the game.
class FinishStaffSection final : public QWidget {
    Q_OBJECT

public:
    explicit FinishStaffSection(const TextLookup& texts, QWidget* parent = nullptr);

    // Shows `lines`; the rows are rebuilt only when the shifts, names or roles change, otherwise only the
    // times and amounts move.
    void showLines(const std::vector<StaffOnGameLine>& lines);

    int lineCount() const { return static_cast<int>(m_lines.size()); }
    QLabel* durationLabel(int line) const { return m_lines.at(static_cast<std::size_t>(line)).duration; }
    QLabel* payLabel(int line) const { return m_lines.at(static_cast<std::size_t>(line)).pay; }
    QLabel* totalLabel() const { return m_total; }

private:
    struct Line {
        QWidget* widget = nullptr;
        QLabel* duration = nullptr;
        QLabel* pay = nullptr;
    };

    void rebuild(const std::vector<StaffOnGameLine>& lines);

    const TextLookup& m_texts;
    QVBoxLayout* m_linesColumn = nullptr;
    std::vector<Line> m_lines;
    QLabel* m_total = nullptr;
    QStringList m_shownKey;
};
