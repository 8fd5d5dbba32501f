/*
 * Paints a leaderboard row and asks to open the player on a left-button release anywhere in it.
 * The rank and the avatar are laid out from the left at fixed offsets, the rating over its caption
 * from the right, and the name over the games text gets what remains. The caption is the same for
 * all rows and is given at construction, while the rest is read from the model's roles on each
 * paint.
 */
#include "ui/database/views/LeaderboardDelegate.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "ui/club/views/RowPainting.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"
#include "ui/database/LeaderboardModel.h"

namespace {
constexpr qreal kLeaderRowGap = 4;
constexpr qreal kLeaderRowPadding = 16;
constexpr qreal kRankWidth = 44;
constexpr qreal kLeaderRowAvatar = 40;
}  // namespace

LeaderboardDelegate::LeaderboardDelegate(const Theme* theme, QString pointsLabel, QObject* parent)
    : QStyledItemDelegate(parent), m_theme(theme), m_pointsLabel(std::move(pointsLabel)) {}

QSize LeaderboardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), kRowHeight);
}

void LeaderboardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const AccentColors& accent = paintAccent(m_theme);
    const QRectF card = QRectF(option.rect).adjusted(0, kLeaderRowGap, 0, -kLeaderRowGap);
    paintRowCard(*painter, option, card, accent);
    const qreal centreY = card.center().y();

    // Measured from the card's left edge, the rank spans 12 to 56 and the avatar 64 to 104,
    // whatever the rank, so the avatars and names line up down the list.
    paintRatingRank(*painter, QRectF(card.left() + kLeaderRowPadding - 4, card.top(), kRankWidth, card.height()),
                    index.data(LeaderboardModel::RankRole).toInt());
    const qreal avatarLeft = card.left() + kLeaderRowPadding + kRankWidth + 4;
    paintAvatar(*painter, QRectF(avatarLeft, centreY - kLeaderRowAvatar / 2, kLeaderRowAvatar, kLeaderRowAvatar),
                index.data(LeaderboardModel::InitialRole).toString(), accent);

    QFont ratingFont = Theme::monoFont(22);
    ratingFont.setWeight(QFont::Bold);
    const QString rating = QString::number(index.data(LeaderboardModel::RatingRole).toLongLong());
    const QFont labelFont = Theme::uiFont(11);
    // The column fits the wider of the rating and its caption, so a short rating still leaves the
    // caption its full width.
    const qreal figureWidth = std::max(textWidth(ratingFont, rating), textWidth(labelFont, m_pointsLabel));
    const qreal figureRight = card.right() - kLeaderRowPadding - 4;
    paintElidedText(*painter, QRectF(figureRight - figureWidth, centreY - 20, figureWidth + 1, 26), rating,
                    ratingFont, Palette::yellow, Qt::AlignRight | Qt::AlignVCenter);
    // The caption starts at centreY + 6, exactly where the rating's line of 26 from centreY - 20
    // ends.
    paintElidedText(*painter, QRectF(figureRight - figureWidth, centreY + 6, figureWidth + 1, 16),
                    m_pointsLabel, labelFont, Palette::textMuted, Qt::AlignRight | Qt::AlignVCenter);

    const qreal left = avatarLeft + kLeaderRowAvatar + 12;
    // In a card 600 wide with a figure 70 wide, figureRight is 580 and left is 116, so the name
    // gets 580 - 70 - 16 - 116 = 378. The clamp gives 0 instead of a negative width in a narrow
    // row.
    const qreal width = std::max<qreal>(0, figureRight - figureWidth - 16 - left);
    QFont nameFont = Theme::uiFont(15);
    nameFont.setWeight(QFont::DemiBold);
    paintElidedText(*painter, QRectF(left, centreY - 20, width, 22),
                    index.data(LeaderboardModel::NameRole).toString(), nameFont, Palette::textPrimary);
    paintElidedText(*painter, QRectF(left, centreY + 2, width, 18),
                    index.data(LeaderboardModel::GamesTextRole).toString(), Theme::uiFont(12),
                    Palette::textSecondary);
}

bool LeaderboardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option, const QModelIndex& index) {
    // The type is tested first because the cast to QMouseEvent is valid only for a mouse event.
    // Other events and other buttons go on to the base class.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Q_EMIT openRequested(index.data(LeaderboardModel::PlayerIdRole).toString());
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
