#pragma once

#include <QFrame>

#include "ui/reports/ReportFigures.h"

class QLabel;
class QVBoxLayout;
class TextLookup;

// The card "Персонал": the period's closed shifts in the heading, a line per member (name, role badge,
// shifts and hours, pay) and the total pay.
class ReportStaffCard final : public QFrame {
    Q_OBJECT

public:
    explicit ReportStaffCard(const TextLookup& texts, QWidget* parent = nullptr);

    void showReport(const Report& report);

    QLabel* summaryLabel() const { return m_summary; }
    QLabel* totalLabel() const { return m_total; }
    int lineCount() const { return m_lineCount; }

private:
    const TextLookup& m_texts;
    QVBoxLayout* m_column = nullptr;
    QLabel* m_summary = nullptr;
    QWidget* m_lines = nullptr;
    QLabel* m_total = nullptr;
    int m_lineCount = 0;
};
