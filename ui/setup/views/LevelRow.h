#pragma once

#include <QFrame>
#include <QString>
#include <array>
#include <optional>

#include "ui/game/records/Level.h"
#include "ui/setup/LevelRules.h"

class Button;
class NumberCell;
class QHBoxLayout;
class QLabel;
class RowDragController;
class RowGrip;
class TextLookup;

// One entry of the structure table. Blind rows have seven columns (grip, number, small blind, big blind,
// ante, minutes, remove); breaks and registration-close markers show their name between two thin rules in
// place of the three blind columns. A row is updated in place when its level changes, so an open cell and
// the keyboard focus survive the store's notifications.
class LevelRow final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    static constexpr int kGripWidth = 24;
    static constexpr int kNumberWidth = 36;
    static constexpr int kMinutesWidth = 96;
    static constexpr int kRemoveWidth = 34;

    // The column layout shared by the rows and the header above them, so their columns line up.
    static QHBoxLayout* makeColumnsLayout(QWidget* owner);

    LevelRow(const TextLookup& texts, RowDragController& drag, QWidget* parent = nullptr);

    // Shows `level` at position `index` of the list (index + 1 is the number shown).
    void setLevel(const Level& level, int index);
    const Level& level() const { return m_level; }
    const QString& levelId() const { return m_level.id; }
    int index() const { return m_index; }

    // The clock is on this row.
    void setActive(bool active);
    bool isActive() const { return m_active; }

    // Re-reads the texts of the current language.
    void retranslate();

    // "blind", "break" or "marker" (also the style property "levelKind").
    QString kind() const { return m_kind; }
    // Null for the blind columns of a break or marker row.
    NumberCell* cell(LevelField field) const;
    // The field whose input is open, if any.
    std::optional<LevelField> editingField() const;
    RowGrip* grip() const { return m_grip; }
    QLabel* numberLabel() const { return m_number; }
    // The break or marker name; empty on blind rows.
    QString pauseText() const;
    Button* removeButton() const { return m_remove; }

Q_SIGNALS:
    void cellSubmitted(const QString& levelId, LevelField field, qint64 value);
    void removeRequested(const QString& levelId);

private:
    NumberCell* makeCell(LevelField field);
    void applyKind();
    void refreshCells();
    void onCellOpened(LevelField field);

    const TextLookup& m_texts;
    Level m_level;
    int m_index = -1;
    bool m_active = false;
    QString m_kind;

    RowGrip* m_grip = nullptr;
    QLabel* m_number = nullptr;
    std::array<NumberCell*, 4> m_cells{};  // indexed by LevelField
    QWidget* m_pauseBox = nullptr;
    QFrame* m_ruleBefore = nullptr;
    QFrame* m_ruleAfter = nullptr;
    QLabel* m_pauseLabel = nullptr;
    Button* m_remove = nullptr;
};
