#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "ui/projector/ProjectorContent.h"

// The projector's layers and pieces, each a small painter working in design pixels: a 1920 × 1080 window
// at 1 rem = 16 px, scaled to the real window by the caller (projectorScale).

// The design pixel's size on the real window: the 1080p layout scaled to fit.
double projectorScale(QSizeF windowSize);

// Fonts of the projector: proportional (labels, titles) and monospaced with tabular digits (figures).
QFont projectorFont(double pixelSize, QFont::Weight weight = QFont::Bold, double letterSpacing = 0);
QFont projectorDigitsFont(double pixelSize);
// `font` made smaller until `text` fits `width` (never below half its size).
QFont fittedFont(QFont font, const QString& text, double width);

// Centred text with a soft glow of `glow` around it (transparent: none).
void paintGlowText(QPainter& painter, const QString& text, const QFont& font, const QColor& color,
                   const QColor& glow, const QRectF& rect, int flags = Qt::AlignCenter);
// Centred text over a soft dark shadow.
void paintShadowText(QPainter& painter, const QString& text, const QFont& font, const QColor& color,
                     const QRectF& rect, int flags = Qt::AlignCenter);

// Soft circles of `color` at the centre of `rect`: `diameters` with their `opacities`.
void paintGlows(QPainter& painter, const QColor& color, const QRectF& rect,
                std::initializer_list<std::pair<double, double>> diametersAndOpacities);
// Transparent to 40 % of the way out, black at 60 % opacity at the edges.
void paintVignette(QPainter& painter, const QRectF& rect);

// A label over a value, centred in `rect`; returns the height it used.
double paintStatTile(QPainter& painter, const ProjectorTile& tile, const QColor& accent, const QRectF& rect);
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
