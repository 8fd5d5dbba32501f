/*
 * Renders the icon once, at the pixel ratio `parent` has at that moment, so `parent` must not be
 * null.
 */
#include "ui/core/views/IconLabel.h"

#include <QLabel>

#include "ui/core/views/Icons.h"

QLabel* iconLabel(const QString& icon, const QColor& color, int side, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(tintedPixmap(icon, color, QSize(side, side), parent->devicePixelRatioF()));
    label->setFixedSize(side, side);
    return label;
}
