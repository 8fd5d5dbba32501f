/*
 * Draws the building blocks of a list row: card, avatar, pills, elided text, rating rank and
 * delete cross. The functions keep no state between calls apart from one cached font check, and
 * those that change the painter save and restore it, so they can be called in any order. Pills
 * take two steps: a pillRect function measures the badge, then paintPill draws into that
 * rectangle. Colours come from the palette and from the accent the caller passes in.
 */
#include "ui/club/views/RowPainting.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "ui/club/DatabaseFormat.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"

namespace {
constexpr qreal kCardRadius = 10;
constexpr qreal kPillPaddingX = 8;
constexpr qreal kPillHeight = 20;

// Whether some installed font draws the medal glyphs; without one they would show as empty boxes.
bool canDrawMedalGlyphs(const QFont& font) {
    // Worked out on the first call and kept for the rest of the run, so fonts passed later do not
    // change the answer.
    static const bool drawable = QFontMetrics(font).inFontUcs4(0x1F947);
    return drawable;
}
}  // namespace

// The fallback lives in the static accent table, so the reference stays valid after the return.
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
    // Hover is applied before focus, so a row with both keeps the hover fill but takes the accent
    // edge.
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
    // A pen 1 wide is centred on its path, so the path is inset by half. For a card from 0 to 100
    // it runs from 0.5 to 99.5 and the stroke ends exactly at the card's edges.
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
    // The letter scales with the avatar: a circle 40 high gives 16.8, rounded to 17.
    QFont font = Theme::uiFont(qRound(circle.height() * 0.42));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(accent.accent);
    painter.drawText(circle, Qt::AlignCenter, initial);
    painter.restore();
}

qreal textWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

QRectF pillRectRightAligned(const QFont& font, const QString& text, qreal right, qreal centreY) {
    // Text 30 wide gives a pill of 30 + 2 * 8 = 46. With `right` 200 and `centreY` 50 its
    // rectangle starts at x 154, y 40.
    const qreal width = textWidth(font, text) + 2 * kPillPaddingX;
    return QRectF(right - width, centreY - kPillHeight / 2, width, kPillHeight);
}

QRectF pillRectLeftAligned(const QFont& font, const QString& text, qreal left, qreal centreY) {
    const qreal width = textWidth(font, text) + 2 * kPillPaddingX;
    return QRectF(left, centreY - kPillHeight / 2, width, kPillHeight);
}

// `rect` should come from a pillRect function called with the same font and text. The text is
// centred and not elided, so it would not fit a narrower rectangle.
void paintPill(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
               const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Palette::withAlpha(color, 30), 1));
    painter.setBrush(Palette::withAlpha(color, 15));
    // Half the height as radius rounds the ends fully: 10 for the usual height of 20.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), rect.height() / 2, rect.height() / 2);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

qreal paintElidedText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                      const QColor& color, Qt::Alignment alignment) {
    // With no room or no text nothing is drawn, and the 0 lets a caller that advances by the
    // result stay where it is.
    if (rect.width() <= 0 || text.isEmpty()) {
        return 0;
    }
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, static_cast<int>(alignment), shown);
    painter.restore();
    // Measures the string as drawn, ellipsis included, not the full text.
    return metrics.horizontalAdvance(shown);
}

void paintDeleteCross(QPainter& painter, const QRectF& button) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Palette::withAlpha(Palette::danger, 40), 1));
    painter.setBrush(Palette::withAlpha(Palette::danger, 12));
    painter.drawEllipse(button.adjusted(0.5, 0.5, -0.5, -0.5));
    // Half the extent of the cross, measured from the centre: a button 24 wide gives 4.08, so the
    // strokes span about 8 each way.
    const qreal arm = button.width() * 0.17;
    const QPointF centre = button.center();
    painter.setPen(QPen(Palette::dangerSoft, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    painter.drawLine(centre + QPointF(arm, -arm), centre + QPointF(-arm, arm));
    painter.restore();
}

void paintRatingRank(QPainter& painter, const QRectF& box, int rank, int glyphSize) {
    const Medal medal = medalForPlace(rank);
    if (medal == Medal::None) {
        // Plain ranks are smaller than medals: a glyphSize of 24 gives 14.88, rounded to 15.
        QFont font = Theme::monoFont(qRound(glyphSize * 0.62));
        font.setWeight(QFont::Bold);
        paintElidedText(painter, box, leaderboardRankText(rank), font, Palette::textMuted, Qt::AlignCenter);
        return;
    }
    const QColor color = medalColor(medal);
    const QFont glyphFont = Theme::uiFont(glyphSize);
    if (canDrawMedalGlyphs(glyphFont)) {
        paintElidedText(painter, box, leaderboardRankText(rank), glyphFont, color, Qt::AlignCenter);
        return;
    }
    // No emoji font: a disc in the medal's colour with the rank in it says the same.
    const qreal radius = glyphSize * 0.62;
    // Centred on the box but not limited to it. A glyphSize of 24 gives a radius of 14.88, so a
    // box less than about 30 wide or high is overrun.
    const QRectF disc(box.center().x() - radius, box.center().y() - radius, 2 * radius, 2 * radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2));
    painter.setBrush(Palette::withAlpha(color, 18));
    painter.drawEllipse(disc);
    QFont font = Theme::monoFont(qRound(glyphSize * 0.58));
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(color);
    // The bare number, because leaderboardRankText gives the medal glyph for these places, which
    // cannot be drawn here.
    painter.drawText(disc, Qt::AlignCenter, QString::number(rank));
    painter.restore();
}
