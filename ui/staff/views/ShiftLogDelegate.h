#pragma once

#include <QString>
#include <QStyledItemDelegate>

class Theme;

// Paints one shift of the staff card's log: opening date over time, the tournament with the shift's status
// under it, and on the right the length on the clock (green while open) over the pay. An open shift sits on
// a green card.
class ShiftLogDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 62;

    // `onShiftText` and `dailyText` are the status words (`staff.onShift`, `staff.daily`).
    ShiftLogDelegate(const Theme* theme, QString onShiftText, QString dailyText, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const Theme* m_theme;
    QString m_onShiftText;
    QString m_dailyText;
};
