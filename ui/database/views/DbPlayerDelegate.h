#pragma once

#include <QStyledItemDelegate>

class Theme;

// Paints one row of the database list (avatar, name and nickname, phone, rating badge, games, net result)
// and the delete cross on the row under the pointer. A press on the cross asks to delete the player, a
// press anywhere else on the row asks to open the card.
class DbPlayerDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 68;

    explicit DbPlayerDelegate(const Theme* theme, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the delete cross sits in a row of `rowRect`.
    static QRectF deleteButtonRect(const QRectF& rowRect);

Q_SIGNALS:
    void openRequested(const QString& playerId);
    void deleteRequested(const QString& playerId);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    const Theme* m_theme;
};
