/*
 * Stateless painters for the projector's text, tiles, glows and clock ring; the views call them
 * with a painter already scaled by projectorScale. Text follows one chain: a font is built,
 * fittedFont shrinks it by the width moneyRun measures, and the glow or shadow painter lays a
 * blurred halo under the sharp text. The text and tile painters leave their own font and pen set
 * on the painter, so a caller sets both again before drawing something else.
 */
#include "ui/projector/views/ProjectorPainters.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "ui/core/views/Theme.h"

namespace {
constexpr double kDesignHeight = 1080;
// The narrowest design the tournament's three columns and its ring fit in. A window narrower than that in
// proportion (half of a screen, an upright display) is scaled to fill its width and gets a taller design,
// instead of the full HD picture shrunk into a band across its middle.
constexpr double kNarrowestDesignWidth = 1200;
}  // namespace

// An empty size gives 1 instead of 0, because callers divide the window size by the result.
double projectorScale(QSizeF windowSize) {
    if (windowSize.isEmpty()) {
        return 1.0;
    }
    // The smaller ratio wins, so the design is never smaller than 1200 × 1080. A 1920 × 1080
    // window gives min(1.6, 1) = 1; half of it, 960 × 1080, gives min(0.8, 1) = 0.8 and so a
    // design of 1200 × 1350.
    return std::min(windowSize.width() / kNarrowestDesignWidth, windowSize.height() / kDesignHeight);
}

QFont projectorFont(double pixelSize, QFont::Weight weight, double letterSpacing) {
    QFont font(Theme::uiFontFamily());
    // Qt accepts only pixel sizes above zero, and rounding could bring a tiny one down to 0.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    if (letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    return font;
}

QFont projectorDigitsFont(double pixelSize) {
    QFont font(Theme::monoFontFamily());
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setWeight(QFont::Bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

MoneyRun moneyRun(const QFont& font, const QString& text, const QString& currency) {
    const QFontMetricsF metrics(font);
    MoneyRun run;
    // The sign is split off only when something stands before it; a text that is nothing but the
    // sign stays whole.
    if (currency.isEmpty() || text.size() <= currency.size() || !text.endsWith(currency)) {
        run.amount = text;
        run.width = metrics.horizontalAdvance(text);
        return run;
    }
    run.amount = text.left(text.size() - currency.size());
    run.symbol = currency;
    // In numbers: an advance of 108, an outline ending at 106 and a sign starting at 0 leave a gap
    // of 2. At 60 px the least gap is 6, so the sign moves 4 further, to 112.
    const double amountWidth = metrics.horizontalAdvance(run.amount);
    // The blank the two outlines leave between them by themselves, then what it lacks of the least gap.
    const double ownGap = amountWidth + metrics.tightBoundingRect(run.symbol).left() -
                          metrics.tightBoundingRect(run.amount).right();
    // The font must be sized in pixels: pixelSize() is -1 for one sized in points.
    const double leastGap = font.pixelSize() * 0.1;
    run.symbolLeft = amountWidth + std::max(0.0, leastGap - ownGap);
    run.width = run.symbolLeft + metrics.horizontalAdvance(run.symbol);
    return run;
}

// The run is measured again at each size, as the gap before the sign changes with the font. Steps
// are a sixteenth of the current size, at least 1 px: 62, 59, 56 and so on. At half size the loop
// ends even if the text is still too wide, so a very long text can overrun `width`.
QFont fittedFont(QFont font, const QString& text, double width, const QString& currency) {
    const int full = font.pixelSize();
    while (font.pixelSize() > full / 2 && moneyRun(font, text, currency).width > width) {
        font.setPixelSize(font.pixelSize() - std::max(1, font.pixelSize() / 16));
    }
    return font;
}

namespace {
// A soft copy of the text around its place: the text drawn small, a few times around `offset`, then stretched
// back over it (the stretching blurs it). Small glyphs come from the glyph cache; large ones would be drawn
// as outlines each time, so a glowing clock costs little more than a plain one.
void paintHalo(QPainter& painter, const QString& text, const QFont& font, const QColor& color, double opacity,
               const QRectF& rect, int flags, QPointF offset) {
    constexpr double kShrink = 0.2;
    // The determinant is the factor by which the transform grows areas, so its root is the scale
    // of a length: a painter scaled by 2 has determinant 4 and root 2, and the image is made at
    // 0.4.
    const double deviceScale = std::sqrt(std::abs(painter.worldTransform().determinant()));
    // Room around the text for the ring of copies and the offset, which would otherwise be cut off
    // at the image's edge.
    const double pad = font.pixelSize() * 0.3;
    const QRectF area = rect.adjusted(-pad, -pad, pad, pad);
    const double imageScale = deviceScale * kShrink;
    QImage halo(QSize(static_cast<int>(std::ceil(area.width() * imageScale)) + 1,
                      static_cast<int>(std::ceil(area.height() * imageScale)) + 1),
                QImage::Format_ARGB32_Premultiplied);
    if (halo.isNull()) {
        return;
    }
    // A new QImage holds uninitialised memory, so it is cleared before anything is blended onto
    // it.
    halo.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is drawn below.
        QPainter small(&halo);
        small.setRenderHint(QPainter::TextAntialiasing);
        // With this scale and shift the image takes the caller's own coordinates, so `rect` and
        // `font` are used unchanged: 62 px text on an unscaled painter lands about 12 px high.
        small.scale(imageScale, imageScale);
        small.translate(-area.topLeft() + offset);
        small.setFont(font);
        QColor spread = color;
        spread.setAlphaF(static_cast<float>(opacity * color.alphaF()));
        small.setPen(spread);
        const double radius = font.pixelSize() * 0.06;
        small.drawText(rect, flags, text);
        // One copy in the middle and eight on a circle, 45° apart. Where all nine overlap their
        // opacity adds up: 0.07 each comes to about 0.48, 0.12 each to about 0.68.
        for (int step = 0; step < 8; ++step) {
            const double angle = step * M_PI / 4;
            small.drawText(rect.translated(radius * std::cos(angle), radius * std::sin(angle)), flags, text);
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, halo);
    painter.restore();
}
}  // namespace

void paintGlowText(QPainter& painter, const QString& text, const QFont& font, const QColor& color,
                   const QColor& glow, const QRectF& rect, int flags) {
    // The halo goes first so that the sharp text covers its middle.
    if (glow.alpha() > 0 && !rect.isEmpty()) {
        paintHalo(painter, text, font, glow, 0.07, rect, flags, QPointF(0, 0));
    }
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, flags, text);
}

void paintShadowText(QPainter& painter, const QString& text, const QFont& font, const QColor& color,
                     const QRectF& rect, int flags, const QString& currency) {
    // Money is split and each part painted by a call without a currency; such a call finds no
    // symbol, so the recursion is one level deep.
    const MoneyRun run = moneyRun(font, text, currency);
    if (!run.symbol.isEmpty()) {
        // The run placed as one text would be, then each part drawn from its own left edge.
        double left = rect.left();
        // A run 148 wide centred in a box from 0 to 288 starts at 144 - 74 = 70; with symbolLeft
        // at 112 its sign starts at 182. Without a right or centre flag the run starts at the left
        // edge.
        if (flags & Qt::AlignRight) {
            left = rect.right() - run.width;
        } else if (flags & Qt::AlignHCenter) {
            left = rect.center().x() - run.width / 2;
        }
        // The run is already placed, so the parts keep only the vertical alignment; centring each
        // in its own box would shift the measured gap.
        const int partFlags = (flags & Qt::AlignVertical_Mask) | Qt::AlignLeft;
        paintShadowText(painter, run.amount, font, color,
                        QRectF(left, rect.top(), run.symbolLeft, rect.height()), partFlags);
        paintShadowText(painter, run.symbol, font, color,
                        QRectF(left + run.symbolLeft, rect.top(), run.width - run.symbolLeft, rect.height()),
                        partFlags);
        return;
    }
    if (!rect.isEmpty()) {
        paintHalo(painter, text, font, QColor(0, 0, 0), 0.12, rect, flags,
                  QPointF(0, font.pixelSize() * 0.05));
    }
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, flags, text);
}

void paintGlows(QPainter& painter, const QColor& color, const QRectF& rect,
                std::initializer_list<std::pair<double, double>> diametersAndOpacities) {
    painter.save();
    painter.setPen(Qt::NoPen);
    // `opacity` replaces the alpha of `color` at the centre, falls to 35 % of itself at 0.7 of the
    // radius and to nothing at the rim: 0.2 is alpha 51, then 18, then 0. Circles listed together
    // blend over each other.
    for (const auto& [diameter, opacity] : diametersAndOpacities) {
        const double radius = diameter / 2;
        QRadialGradient gradient(rect.center(), radius);
        QColor inner = color;
        inner.setAlphaF(static_cast<float>(opacity));
        QColor outer = color;
        outer.setAlpha(0);
        gradient.setColorAt(0, inner);
        gradient.setColorAt(0.7,
                            QColor(inner.red(), inner.green(), inner.blue(), qRound(inner.alpha() * 0.35)));
        gradient.setColorAt(1, outer);
        painter.setBrush(gradient);
        painter.drawEllipse(rect.center(), radius, radius);
    }
    painter.restore();
}

void paintVignette(QPainter& painter, const QRectF& rect) {
    // An ellipse covering the corners: the gradient reaches the edges at the far corners.
    const double radius = std::hypot(rect.width(), rect.height()) / 2;
    // Only the corners get the full 153. At 1920 × 1080 the radius is about 1101, so the middle of
    // the left edge, 960 away, gets about 120.
    QRadialGradient gradient(rect.center(), radius);
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    gradient.setColorAt(0.4, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 153));
    painter.fillRect(rect, gradient);
}

// Only the position and width of `rect` count; the height comes from tile.large, so callers pass 0
// and move on by the returned value. The label takes the top 30, the value the rest less 4 at the
// bottom: 84 of a plain tile's 118.
double paintStatTile(QPainter& painter, const ProjectorTile& tile, const QColor& accent, const QRectF& rect,
                     const QString& currency) {
    const double height = tile.large ? kLargeStatTileHeight : kStatTileHeight;
    const QRectF box(rect.left(), rect.top(), rect.width(), height);
    QColor labelColor = accent;
    labelColor.setAlphaF(0.8f);
    // Measured in capitals because it is drawn in capitals, which are wider.
    const QFont labelFont =
        fittedFont(projectorFont(17, QFont::Bold, 3.5), tile.label.toUpper(), box.width());
    painter.setFont(labelFont);
    painter.setPen(labelColor);
    painter.drawText(QRectF(box.left(), box.top(), box.width(), 30), Qt::AlignCenter, tile.label.toUpper());
    const double valueSize = tile.large ? 80 : 62;
    const QFont valueFont = fittedFont(projectorDigitsFont(valueSize), tile.value, box.width(), currency);
    paintShadowText(painter, tile.value, valueFont, ProjectorColors::white,
                    QRectF(box.left(), box.top() + 30, box.width(), height - 34), Qt::AlignCenter, currency);
    return height;
}

void paintTileDivider(QPainter& painter, const QColor& accent, double centreX, double y) {
    QColor line = accent;
    line.setAlphaF(0.15f);
    painter.fillRect(QRectF(centreX - 32, y, 64, 1), line);
}

void paintRingFace(QPainter& painter, const QColor& accent, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Radii and pen widths are given for a 420 ring and grow with it: a ring of 546 has a unit of
    // 1.3.
    const double unit = rect.width() / 420.0;
    const QPointF centre = rect.center();
    auto circle = [&](double radius, const QColor& color, double width) {
        painter.setPen(QPen(color, width * unit));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius * unit, radius * unit);
    };
    QColor faint = accent;
    faint.setAlphaF(0.18f);
    circle(197, faint, 1);
    faint.setAlphaF(0.1f);
    circle(189, faint, 1);
    // The track. Its radius of 175 is repeated in paintRingArc and has to match, or the arc leaves
    // its groove.
    circle(175, QColor(255, 255, 255, 15), 7);
    painter.restore();
}

void paintRingArc(QPainter& painter, const TournamentProjectorContent& content, const QColor& arcColor,
                  double pulse, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = rect.width() / 420.0;
    const QPointF centre = rect.center();
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting at 90 *
    // 16 puts the start at the top and the minus sign turns it clockwise: a progress of 0.25 is
    // 90°, drawn as -1440.
    const double span = content.progress * 360.0;
    if (span > 0) {
        const QRectF arcRect(centre.x() - 175 * unit, centre.y() - 175 * unit, 350 * unit, 350 * unit);
        QColor color = arcColor;
        // A pulse of 0 leaves the arc at 55 % and 1 at full strength; the glow takes its alpha
        // from this colour and so dims along with it.
        color.setAlphaF(static_cast<float>(color.alphaF() * (0.55 + 0.45 * pulse)));
        // The glow: the same arc wider and faint beneath.
        for (const auto& [width, alpha] : {std::pair{26.0, 0.06}, std::pair{16.0, 0.12}}) {
            QColor glow = color;
            glow.setAlphaF(static_cast<float>(alpha * color.alphaF()));
            painter.setPen(QPen(glow, width * unit, Qt::SolidLine, Qt::RoundCap));
            painter.drawArc(arcRect, 90 * 16, -qRound(span * 16));
        }
        painter.setPen(QPen(color, 8 * unit, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(arcRect, 90 * 16, -qRound(span * 16));
    }
    // The dot marks the top of the track, is drawn even without an arc, and ignores `pulse`.
    if (content.showsProgressDot) {
        QColor dot = arcColor;
        dot.setAlphaF(0.6f * dot.alphaF());
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        painter.drawEllipse(QPointF(centre.x(), centre.y() - 175 * unit), 6 * unit, 6 * unit);
    }
    painter.restore();
}

void paintEmptyStructure(QPainter& painter, const QString& text, const QRectF& rect) {
    painter.fillRect(rect, ProjectorColors::emptyGround);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The clock sits 60 above the middle to leave room for the hint, whose box starts 150 below
    // the clock's centre, 40 clear of its rim.
    const QPointF centre(rect.center().x(), rect.center().y() - 60);
    const QColor outline(0x3a, 0x3f, 0x3a);
    painter.setPen(QPen(outline, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 110, 110);
    painter.drawLine(centre, centre + QPointF(0, -62));
    painter.drawLine(centre, centre + QPointF(46, 30));
    painter.setPen(ProjectorColors::dimGrey);
    painter.setFont(fittedFont(projectorFont(44, QFont::DemiBold), text, rect.width() - 96));
    painter.drawText(QRectF(rect.left(), centre.y() + 150, rect.width(), 70), Qt::AlignCenter, text);
    painter.restore();
}
