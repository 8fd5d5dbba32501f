#pragma once

#include <QColor>
#include <QString>
#include <array>

// The four colours of one accent: the accent itself, its hover shade, and the accent at 15 % (dim) and
// 25 % (glow) opacity.
struct AccentColors {
    QString id;  // "green", "blue", "red" or "purple"
    QColor accent;
    QColor hover;
    QColor dim;
    QColor glow;
};

// Every accent the operator can choose, in the order the settings screen shows them.
const std::array<AccentColors, 4>& accentColorTable();

// The colours of `id`; an unknown id gives green.
const AccentColors& accentColorsFor(const QString& id);

// "#rrggbb" for an opaque colour, "#rrggbbaa" otherwise (the web order, alpha last). Note that Qt's own
// QColor::name(QColor::HexArgb) and style sheets put alpha first.
QString webColorText(const QColor& color);
