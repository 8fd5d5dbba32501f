#pragma once

#include <QDate>
#include <QFrame>
#include <array>
#include <optional>

#include "ui/reports/ReportPeriod.h"

class Button;
class QDateEdit;
class QLabel;
class QPushButton;
class TextLookup;

// How the operator picks the report's period: the four-segment switch (week, month, period, all) and under
// it what the kind needs: arrows around the label for a week or a month, two date fields for a chosen
// period, the label alone for all time. It only says what was asked; the page works out the new selection.
class ReportPeriodControls final : public QFrame {
    Q_OBJECT

public:
    explicit ReportPeriodControls(const TextLookup& texts, QWidget* parent = nullptr);

    // Shows `selection` without saying anything back. `today` is where an empty date field's calendar opens.
    void showSelection(const ReportSelection& selection, const QString& label, bool canStepForward,
                       QDate today);

    QPushButton* kindButton(ReportPeriodKind kind) const { return m_kinds[static_cast<int>(kind)]; }
    Button* backButton() const { return m_back; }
    Button* forwardButton() const { return m_forward; }
    QLabel* periodLabel() const { return m_label; }
    QDateEdit* firstDayField() const { return m_firstDay; }
    QDateEdit* lastDayField() const { return m_lastDay; }
    Button* clearFirstDayButton() const { return m_clearFirstDay; }
    Button* clearLastDayButton() const { return m_clearLastDay; }

    // What an empty date field holds (it shows a placeholder instead).
    static QDate noDay() { return QDate(2000, 1, 1); }

Q_SIGNALS:
    void kindChosen(ReportPeriodKind kind);
    void backRequested();
    void forwardRequested();
    // Either day may be empty.
    void daysChosen(std::optional<QDate> firstDay, std::optional<QDate> lastDay);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSwitch(const TextLookup& texts);
    QDateEdit* buildDayField(const char* objectName);
    Button* buildClearButton(const char* objectName, QDateEdit* field);
    void sayDays();
    std::optional<QDate> dayOf(const QDateEdit* field) const;

    std::array<QPushButton*, 4> m_kinds{};
    Button* m_back = nullptr;
    Button* m_forward = nullptr;
    QLabel* m_label = nullptr;
    QWidget* m_days = nullptr;
    QDateEdit* m_firstDay = nullptr;
    QDateEdit* m_lastDay = nullptr;
    Button* m_clearFirstDay = nullptr;
    Button* m_clearLastDay = nullptr;
    QDate m_today;
};
