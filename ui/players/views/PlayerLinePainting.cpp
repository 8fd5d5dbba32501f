/*
 * Draws a player line in layers: the rounded highlight when the line is lit, then the circle with
 * its letter, then the name and the detail. Each text is elided to the room left by what stands
 * before it. The highlight asks isPlayerLineLit(), so a caller using the same test agrees with it.
 * The painter is saved first and restored last, so its pen, brush and font come back unchanged.
 */
#include "ui/players/views/PlayerLinePainting.h"

#include <QPainter>
#include <QStyleOptionViewItem>

#include "ui/core/Palette.h"
#include "ui/players/PlayerSuggestions.h"

bool isPlayerLineLit(const QStyleOptionViewItem& option) {
    return option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
}

void paintPlayerLine(QPainter& painter, const QStyleOptionViewItem& option, const PlayerLine& line) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect.adjusted(2, 1, -2, -1);
    if (isPlayerLineLit(option)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::surfaceHover);
        painter.drawRoundedRect(rect, 6, 6);
    }
    const QRect badge(rect.left() + 8, rect.center().y() - line.circle / 2 + 1, line.circle, line.circle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(line.isWayOut ? Palette::withAlpha(Palette::white, 8)
                                   : Palette::withAlpha(Palette::info, 22));
    painter.drawEllipse(badge);
    QFont font = option.font;
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(line.isWayOut ? Palette::textMuted : Palette::infoSoft);
    painter.drawText(badge, Qt::AlignCenter,
                     line.isWayOut ? QStringLiteral("—") : suggestionInitial(line.name));

    // With an option 300 wide at x 0, a circle of 26 and no reserve, the badge ends at 35, so the
    // text starts at 45 and is 242 wide.
    QRect text(badge.right() + 10, rect.top(), rect.right() - line.rightReserve - 10 - badge.right() - 10,
               rect.height());
    font.setBold(false);
    font.setItalic(line.isWayOut);
    painter.setFont(font);
    painter.setPen(line.isWayOut ? Palette::textSecondary : Palette::textPrimary);
    const QFontMetrics metrics(font);
    const QString shownName = metrics.elidedText(line.name, Qt::ElideRight, text.width());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, shownName);
    if (!line.detail.isEmpty()) {
        // Moving the left edge keeps the right one, so the detail gets only what the shown name
        // leaves.
        text.setLeft(text.left() + metrics.horizontalAdvance(shownName) + 8);
        painter.setPen(Palette::textMuted);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(line.detail, Qt::ElideRight, text.width()));
    }
    painter.restore();
}
