/*
 * Draws a finished game as a card with two lines of text, all of it read from the model's roles at
 * paint time. The first line is settled from right to left: the badge takes its width, the date
 * reserves its own, and the name is elided into what remains. The second line is filled from left
 * to right until the card's edge.
 */
#include "ui/history/views/SessionCardDelegate.h"

#include <QPainter>
#include <algorithm>

#include "ui/club/views/RowPainting.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"
#include "ui/history/SessionListModel.h"

namespace {
constexpr qreal kGap = 5;
constexpr qreal kPadding = 18;
constexpr qreal kPieceGap = 22;
}  // namespace

SessionCardDelegate::SessionCardDelegate(const Theme* theme, QObject* parent)
    : QStyledItemDelegate(parent), m_theme(theme) {}

QSize SessionCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), kRowHeight);
}

void SessionCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    // The gap is cut from the top and bottom of each row, so an 80-pixel row holds a 70-pixel card
    // and neighbouring rows add up to 10 pixels between cards.
    const QRectF card = QRectF(option.rect).adjusted(0, kGap, 0, -kGap);
    paintRowCard(*painter, option, card, paintAccent(m_theme));
    const qreal left = card.left() + kPadding;
    const qreal right = card.right() - kPadding;
    // Both values are the vertical middles of their lines; the text rectangles below are centred
    // on them.
    const qreal firstLine = card.top() + 24;
    const qreal secondLine = card.bottom() - 22;

    // The badge first: the name gives way to it, never the other way round.
    qreal nameRight = right;
    const QString unpaid = index.data(SessionListModel::UnpaidBadgeRole).toString();
    if (!unpaid.isEmpty()) {
        QFont badgeFont = Theme::uiFont(12);
        badgeFont.setWeight(QFont::DemiBold);
        const QRectF badge = pillRectRightAligned(badgeFont, unpaid, right, firstLine);
        paintPill(*painter, badge, unpaid, badgeFont, Palette::dangerSoft);
        nameRight = badge.left() - 16;
    }
    QFont dateFont = Theme::monoFont(12);
    const QString date = index.data(SessionListModel::DateRole).toString();
    const qreal dateWidth = textWidth(dateFont, date);
    QFont nameFont = Theme::uiFont(15);
    nameFont.setWeight(QFont::DemiBold);
    // The returned width is what places the date, so a short name has its date right behind it.
    // With a badge and a long date the room can fall below zero, hence the lower bound.
    const qreal nameWidth = paintElidedText(
        *painter, QRectF(left, firstLine - 11, std::max<qreal>(0, nameRight - left - dateWidth - 14), 22),
        index.data(SessionListModel::NameRole).toString(), nameFont, Palette::textPrimary);
    paintElidedText(*painter, QRectF(left + nameWidth + 14, firstLine - 10, dateWidth + 1, 20), date,
                    dateFont, Palette::textMuted);

    const QFont pieceFont = Theme::uiFont(13);
    qreal x = left;
    // Each piece may use all the width that is left, so the last one that fits only in part is
    // elided and the rest are dropped.
    for (const QString& piece : index.data(SessionListModel::DetailPiecesRole).toStringList()) {
        if (x >= right) {
            break;
        }
        x += paintElidedText(*painter, QRectF(x, secondLine - 10, right - x, 20), piece, pieceFont,
                             Palette::textSecondary) +
             kPieceGap;
    }
}
