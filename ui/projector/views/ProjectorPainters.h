#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "ui/projector/ProjectorContent.h"

// The projector's layers and pieces, each a small painter working in design pixels: a 1920 × 1080 window
// at 1 rem = 16 px, scaled to the real window by the caller (projectorScale).

// The design pixel's size on the real window: the 1080p design scaled to the window's height, or for a window
// narrower than 1200 × 1080 in proportion to its width; the layouts then fill whatever design size is left.
double projectorScale(QSizeF windowSize);

// Fonts of the projector: proportional (labels, titles) and monospaced with tabular digits (figures).
QFont projectorFont(double pixelSize, QFont::Weight weight = QFont::Bold, double letterSpacing = 0);
QFont projectorDigitsFont(double pixelSize);
// Money as the projector draws it: the amount, then its currency sign. Some signs fill their whole cell (₴
// in DejaVu Sans Mono has no bearing on either side) and would touch the last digit, so the gap between the
// two is measured on both outlines in `font` and made at least a tenth of the font's size.
struct MoneyRun {
    QString amount;
    QString symbol;         // empty: the text is not money in `currency`, and is drawn whole
    double symbolLeft = 0;  // where the sign starts, from the start of the amount
    double width = 0;       // of the whole run
};
MoneyRun moneyRun(const QFont& font, const QString& text, const QString& currency);

// `font` made smaller until `text` fits `width` (never below half its size); money in `currency` is
// measured with the gap before its sign.
QFont fittedFont(QFont font, const QString& text, double width, const QString& currency = QString());

// Centred text with a soft glow of `glow` around it (transparent: none).
void paintGlowText(QPainter& painter, const QString& text, const QFont& font, const QColor& color,
                   const QColor& glow, const QRectF& rect, int flags = Qt::AlignCenter);
// Centred text over a soft dark shadow; money in `currency` is drawn as its MoneyRun.
void paintShadowText(QPainter& painter, const QString& text, const QFont& font, const QColor& color,
                     const QRectF& rect, int flags = Qt::AlignCenter, const QString& currency = QString());

// Soft circles of `color` at the centre of `rect`: `diameters` with their `opacities`.
void paintGlows(QPainter& painter, const QColor& color, const QRectF& rect,
                std::initializer_list<std::pair<double, double>> diametersAndOpacities);
// Transparent to 40 % of the way out, black at 60 % opacity at the edges.
void paintVignette(QPainter& painter, const QRectF& rect);

// A label over a value, centred in `rect`; a value in `currency` is money. Returns the height it used.
double paintStatTile(QPainter& painter, const ProjectorTile& tile, const QColor& accent, const QRectF& rect,
                     const QString& currency = QString());
inline constexpr double kStatTileHeight = 118;
inline constexpr double kLargeStatTileHeight = 150;
// The 4 rem line between tiles, centred at `centreX`.
void paintTileDivider(QPainter& painter, const QColor& accent, double centreX, double y);

// The clock ring in the square `rect` (420 × 420 design pixels at full size), in two layers: the face that
// never changes (decorative rings in the accent and the track), and the progress arc in `arcColor` with its
// dot. `pulse` (0..1) dims the arc.
void paintRingFace(QPainter& painter, const QColor& accent, const QRectF& rect);
void paintRingArc(QPainter& painter, const TournamentProjectorContent& content, const QColor& arcColor,
                  double pulse, const QRectF& rect);

// The empty-structure screen: a dark window with an outlined clock and the hint.
void paintEmptyStructure(QPainter& painter, const QString& text, const QRectF& rect);
