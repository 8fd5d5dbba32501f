/*
 * Painting helpers for list rows: cards, avatars, pills, elided text and the delete cross, plus
 * the colours for medals and amounts. They hold no state; each painting function saves the painter
 * and restores it, so pens, brushes and fonts do not leak into the caller's next step. A pill
 * takes two calls: one of the pillRect functions measures and places it, then paintPill draws into
 * that rectangle. Both must get the same font and text, or the text will not fit its pill.
 */
#include "ui/records/views/RowPainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"

namespace {
constexpr qreal kCardRadius = 10;
constexpr qreal kPillPaddingX = 8;
constexpr qreal kPillHeight = 20;
}  // namespace

// Falls back to colours from accentColorsFor when there is no theme, so callers need no null check
// of their own.
const AccentColors& paintAccent(const Theme* theme) {
    return theme != nullptr ? theme->accent() : accentColorsFor(QString());
}

QColor medalColor(Medal medal) {
    switch (medal) {
        case Medal::Gold:
            return Palette::gold;
        case Medal::Silver:
            return Palette::silver;
        case Medal::Bronze:
            return Palette::bronze;
        // None leaves the switch for the ordinary text colour below, which also serves a value
        // outside the enum.
        case Medal::None:
            break;
    }
    return Palette::textSecondary;
}

QColor amountColor(AmountTone tone) {
    switch (tone) {
        case AmountTone::Positive:
            return Palette::greenSoft;
        case AmountTone::Negative:
            return Palette::dangerSoft;
        case AmountTone::Zero:
            break;
    }
    return Palette::textSecondary;
}

void paintRowCard(QPainter& painter, const QStyleOptionViewItem& option, const QRectF& card,
                  const AccentColors& accent, bool raised) {
    QColor fill = raised ? Palette::surfaceRaised : Palette::surface;
    QColor edge = Palette::border;
    // Later states override earlier ones: hover replaces the fill whether or not the card is
    // raised, and focus then replaces only the edge. A row with both keeps the hover fill inside
    // an accent edge.
    if (option.state.testFlag(QStyle::State_MouseOver)) {
        fill = Palette::surfaceHover;
        edge = Palette::borderStrong;
    }
    // The keyboard's current row shows where arrows, Enter and Delete will act.
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        edge = accent.accent;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // A pen of width 1 is centred on its path, so the half-pixel inset keeps the edge inside the
    // card and sharp. A card from 0 to 100 is traced from 0.5 to 99.5 and inked from 0 to 100.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    painter.restore();
}

void paintAvatar(QPainter& painter, const QRectF& circle, const QString& initial,
                 const AccentColors& accent) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(accent.glow, 1));
    painter.setBrush(accent.dim);
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    // The letter scales with the circle: a height of 40 gives 16.8, rounded to a font size of 17.
    QFont font = Theme::uiFont(qRound(circle.height() * 0.42));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(accent.accent);
    // Centred in the full circle, not the inset one; both share the same centre.
    painter.drawText(circle, Qt::AlignCenter, initial);
    painter.restore();
}

qreal textWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

// Grows to the left from a fixed right edge. Text 30 wide gives a pill of 46; with right at 200
// and centreY at 50 it starts at x 154, y 40.
QRectF pillRectRightAligned(const QFont& font, const QString& text, qreal right, qreal centreY) {
    const qreal width = textWidth(font, text) + 2 * kPillPaddingX;
    return QRectF(right - width, centreY - kPillHeight / 2, width, kPillHeight);
}

// Same size as the right-aligned pill, but growing to the right from a fixed left edge.
QRectF pillRectLeftAligned(const QFont& font, const QString& text, qreal left, qreal centreY) {
    const qreal width = textWidth(font, text) + 2 * kPillPaddingX;
    return QRectF(left, centreY - kPillHeight / 2, width, kPillHeight);
}

void paintPill(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
               const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Palette::withAlpha(color, 30), 1));
    painter.setBrush(Palette::withAlpha(color, 15));
    // A radius of half the height makes the ends full half circles, 10 for the standard pill
    // height of 20.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), rect.height() / 2, rect.height() / 2);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

// Returns the width of the text as drawn, ellipsis included, so a caller can place something right
// after it; 0 means nothing was drawn.
qreal paintElidedText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                      const QColor& color, Qt::Alignment alignment) {
    if (rect.width() <= 0 || text.isEmpty()) {
        return 0;
    }
    const QFontMetricsF metrics(font);
    // Elided with the same font that draws it, otherwise the cut could come too early or too late.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, static_cast<int>(alignment), shown);
    painter.restore();
    return metrics.horizontalAdvance(shown);
}

void paintDeleteCross(QPainter& painter, const QRectF& button) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Palette::withAlpha(Palette::danger, 40), 1));
    painter.setBrush(Palette::withAlpha(Palette::danger, 12));
    painter.drawEllipse(button.adjusted(0.5, 0.5, -0.5, -0.5));
    // The cross scales with the button: a width of 24 gives arms reaching 4.08 from the centre
    // each way, and the round caps add 0.9 beyond that.
    const qreal arm = button.width() * 0.17;
    const QPointF centre = button.center();
    painter.setPen(QPen(Palette::dangerSoft, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    painter.drawLine(centre + QPointF(arm, -arm), centre + QPointF(-arm, arm));
    painter.restore();
}
