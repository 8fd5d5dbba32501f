#pragma once

#include <QStyledItemDelegate>

class Theme;

// Paints one game record of the player card: the placement badge, the tournament name with the points badge,
// the line of details, and on the right the net result over the prize.
class GameRecordDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 70;

    explicit GameRecordDelegate(const Theme* theme, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const Theme* m_theme;
};
