#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include "ui/club/DatabaseFormat.h"
#include "ui/core/AccentColors.h"

class QPainter;
class QStyleOptionViewItem;
class Theme;

// Small painters shared by the database's list rows (players, leaderboard, game records), so the three lists
// look like one family and like the widgets around them (colours from the palette and the accent).

// The accent to paint with: the theme's, or the default when there is no theme (tests, tools).
const AccentColors& paintAccent(const Theme* theme);

QColor medalColor(Medal medal);
QColor amountColor(AmountTone tone);

// The rounded card of one row: hovered, current (keyboard focus) and plain looks. `raised` is the lighter
// card used inside a panel.
void paintRowCard(QPainter& painter, const QStyleOptionViewItem& option, const QRectF& card,
                  const AccentColors& accent, bool raised = false);

// A round avatar holding the letter.
void paintAvatar(QPainter& painter, const QRectF& circle, const QString& initial, const AccentColors& accent);

// A small rounded badge with `text`, its right edge at `right` (or left edge at `left`), vertically centred
// on `centreY`; returns the badge's rectangle.
QRectF pillRectRightAligned(const QFont& font, const QString& text, qreal right, qreal centreY);
QRectF pillRectLeftAligned(const QFont& font, const QString& text, qreal left, qreal centreY);
void paintPill(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
               const QColor& color);

// Text drawn in `rect`, elided at the right when it does not fit; returns the width actually used.
qreal paintElidedText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                      const QColor& color, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
qreal textWidth(const QFont& font, const QString& text);

// A place in a rating, centred in `box`: the medal glyph in its colour for 1 to 3 (a disc with the number
// where no installed font draws medals), "#4" and on in muted figures. `glyphSize` is the medal's size.
void paintRatingRank(QPainter& painter, const QRectF& box, int rank, int glyphSize = 24);

// The delete cross of a hovered row: a small round button.
void paintDeleteCross(QPainter& painter, const QRectF& button);
