#pragma once

#include <QStyledItemDelegate>

class Theme;

// Paints one finished game of the history list as a card: the tournament's name and date, the red "unpaid"
// badge on the right while someone still owes, and the line of figures beneath.
class SessionCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 80;

    explicit SessionCardDelegate(const Theme* theme, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const Theme* m_theme;
};
