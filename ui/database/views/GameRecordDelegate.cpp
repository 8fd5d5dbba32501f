/*
 * Paints a row of the game history in three parts: a placement badge on the left, a money column
 * on the right and the tournament texts between them. The badge and the money column are measured
 * first, because their edges bound the room in which the middle texts are elided. The delegate
 * handles no input and keeps no state per row; the texts, the medal and the tone come from the
 * model's roles. Its fixed row height is also what the player card multiplies by the number of
 * records to size the list.
 */
#include "ui/database/views/GameRecordDelegate.h"

#include <QPainter>
#include <algorithm>

#include "ui/club/views/RowPainting.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"
#include "ui/database/GameRecordListModel.h"

namespace {
constexpr qreal kGameRowGap = 3;
constexpr qreal kGameRowPadding = 14;
constexpr qreal kBadge = 40;
constexpr qreal kPieceGap = 8;
}  // namespace

GameRecordDelegate::GameRecordDelegate(const Theme* theme, QObject* parent)
    : QStyledItemDelegate(parent), m_theme(theme) {}

QSize GameRecordDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), kRowHeight);
}

void GameRecordDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // The option comes in as const, so the hover and focus flags are cleared on a copy; otherwise
    // paintRowCard would be handed them.
    QStyleOptionViewItem plain = option;
    plain.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);  // records are read, not picked
    const QRectF card = QRectF(option.rect).adjusted(0, kGameRowGap, 0, -kGameRowGap);
    paintRowCard(*painter, plain, card, paintAccent(m_theme), true);
    const qreal centreY = card.center().y();

    // The placement badge: a rounded square tinted in the medal's colour, grey below the podium.
    const auto medal = static_cast<Medal>(index.data(GameRecordListModel::MedalRole).toInt());
    const QColor badgeColor = medal == Medal::None ? Palette::textSecondary : medalColor(medal);
    const QRectF badge(card.left() + kGameRowPadding, centreY - kBadge / 2, kBadge, kBadge);
    // Saving and restoring keeps this pen, brush and antialiasing hint from leaking into the
    // painting that follows.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Palette::withAlpha(badgeColor, 35), 1));
    painter->setBrush(Palette::withAlpha(badgeColor, medal == Medal::None ? 8 : 16));
    // A pen 1 wide straddles its path, so the half-unit inset keeps the outline inside the 40 by
    // 40 badge.
    painter->drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter->restore();
    QFont badgeFont = Theme::monoFont(13);
    badgeFont.setWeight(QFont::Bold);
    paintElidedText(*painter, badge, index.data(GameRecordListModel::PlacementBadgeRole).toString(),
                    badgeFont, badgeColor, Qt::AlignCenter);

    // Right column: the net result, and the prize under it when there is one.
    const qreal right = card.right() - kGameRowPadding;
    QFont netFont = Theme::monoFont(14);
    netFont.setWeight(QFont::Bold);
    const QString net = index.data(GameRecordListModel::NetResultTextRole).toString();
    const QString prize = index.data(GameRecordListModel::PrizeTextRole).toString();
    const QFont prizeFont = Theme::uiFont(12);
    // The wider of the two texts sets the column: a net result 90 wide over a prize 60 wide gives
    // 90, and both align to the same right edge.
    const qreal columnWidth = std::max(textWidth(netFont, net), textWidth(prizeFont, prize));
    const auto tone = static_cast<AmountTone>(index.data(GameRecordListModel::NetToneRole).toInt());
    // With a prize the net line moves up to span centreY - 19 to centreY + 1, and the prize starts
    // at centreY + 2; alone it is centred.
    const QRectF netLine(right - columnWidth, prize.isEmpty() ? centreY - 10 : centreY - 19, columnWidth + 1,
                         20);
    paintElidedText(*painter, netLine, net, netFont, amountColor(tone), Qt::AlignRight | Qt::AlignVCenter);
    if (!prize.isEmpty()) {
        paintElidedText(*painter, QRectF(right - columnWidth, centreY + 2, columnWidth + 1, 18), prize,
                        prizeFont, Palette::textMuted, Qt::AlignRight | Qt::AlignVCenter);
    }

    // Middle: the name with the points badge, and the details under it.
    const qreal left = badge.right() + 12;
    const qreal middleRight = right - columnWidth - 16;
    QFont nameFont = Theme::uiFont(14);
    nameFont.setWeight(QFont::DemiBold);
    const QString points = index.data(GameRecordListModel::PointsBadgeRole).toString();
    QFont pointsFont = Theme::monoFont(11);
    pointsFont.setWeight(QFont::Bold);
    // Room for the points pill is set aside before the name is elided, so a long name cannot push
    // the pill into the money column. Points text 30 wide reserves 54, of which the last 8 is the
    // gap after the name.
    const qreal pointsRoom = points.isEmpty() ? 0 : textWidth(pointsFont, points) + 16 + 8;
    const qreal nameWidth = paintElidedText(
        *painter, QRectF(left, centreY - 20, std::max<qreal>(0, middleRight - left - pointsRoom), 20),
        index.data(GameRecordListModel::TournamentNameRole).toString(), nameFont, Palette::textPrimary);
    if (!points.isEmpty()) {
        paintPill(*painter, pillRectLeftAligned(pointsFont, points, left + nameWidth + 8, centreY - 10),
                  points, pointsFont, Palette::yellow);
    }
    const QFont detailFont = Theme::uiFont(12);
    qreal x = left;
    for (const QString& piece : index.data(GameRecordListModel::DetailPiecesRole).toStringList()) {
        // The pieces run left to right, and the last one that fits is elided at middleRight. With
        // left at 66, middleRight at 480 and pieces 100 wide, they start at 66, 174, 282 and 390;
        // the fourth has 90 left, and a fifth is not drawn.
        if (x >= middleRight) {
            break;
        }
        x += paintElidedText(*painter, QRectF(x, centreY + 2, middleRight - x, 18), piece, detailFont,
                             Palette::textSecondary) +
             kPieceGap;
    }
}
