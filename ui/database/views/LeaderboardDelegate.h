#pragma once

#include <QString>
#include <QStyledItemDelegate>

class Theme;

// Paints one leaderboard row: the rank (a medal for the first three), the avatar, the name over the number
// of games, and the rating large in yellow over its label. A press on the row asks to open the card.
class LeaderboardDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 72;

    // `pointsLabel` is the caption under the rating.
    LeaderboardDelegate(const Theme* theme, QString pointsLabel, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

Q_SIGNALS:
    void openRequested(const QString& playerId);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    const Theme* m_theme;
    QString m_pointsLabel;
};
