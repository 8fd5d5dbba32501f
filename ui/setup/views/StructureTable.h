#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>
#include <vector>

#include "ui/core/AppContext.h"
#include "ui/setup/LevelRules.h"

class Button;
class LevelRow;
class QLabel;
class RowDragController;
class StructureRowsArea;

// The blind structure as a table: the three append buttons, the column header, one row per entry of the
// tournament's level list, and a placeholder while the list is empty. Every number is edited in place,
// rows are removed at once and reordered by dragging their grip. It writes only through the tournament
// store's level operations and reads nothing from the clock but its current index, which it highlights.
//
// On the store's notification only what changed is touched: rows are kept per level id and updated in
// place, so long structures stay quick and an open cell keeps its input.
class StructureTable final : public QWidget {
    Q_OBJECT
public:
    explicit StructureTable(const AppContext& context, QWidget* parent = nullptr);
    ~StructureTable() override;

    // The bar holding the three append buttons, at the top of the table. A page that wants them in its own
    // card header may take the bar into its layout; it keeps working wherever it is placed.
    QWidget* appendButtons() const { return m_appendBar; }
    Button* addLevelButton() const { return m_addLevel; }
    Button* addBreakButton() const { return m_addBreak; }
    Button* addRegistrationCloseButton() const { return m_addRegClose; }

    QWidget* headerRow() const { return m_header; }
    // Shown instead of the rows while the list is empty.
    QWidget* placeholder() const { return m_placeholder; }

    int rowCount() const;
    LevelRow* row(int index) const;
    RowDragController* dragController() const { return m_drag; }

public Q_SLOTS:
    // The three append rules; each adds at the end with a fresh id.
    void addLevel();
    void addBreak();
    void addRegistrationClose();

private:
    void syncRows();
    void syncActiveRow();
    void retranslate();
    void submitCell(const QString& levelId, LevelField field, qint64 value);
    void removeRow(const QString& levelId);
    LevelRow* createRow();

    const AppContext& m_context;
    QWidget* m_appendBar = nullptr;
    Button* m_addLevel = nullptr;
    Button* m_addBreak = nullptr;
    Button* m_addRegClose = nullptr;
    QFrame* m_header = nullptr;
    std::vector<QLabel*> m_headerLabels;
    QFrame* m_placeholder = nullptr;
    QLabel* m_placeholderTitle = nullptr;
    QLabel* m_placeholderHint = nullptr;
    StructureRowsArea* m_rows = nullptr;
    RowDragController* m_drag = nullptr;
    int m_activeIndex = -1;
};
