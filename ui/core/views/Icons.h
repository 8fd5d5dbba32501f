#pragma once

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// The line icons of assets/icons/*.svg are drawn with stroke="currentColor"; these helpers give them in any
// colour. Icons render from the vector source at whatever size and pixel ratio they are asked for; asked for
// a box wider than tall, they draw the square glyph at its left and leave the rest empty.

// ":/assets/icons/<name>.svg".
QString iconResourcePath(const QString& name);

// The names of every icon compiled into the program ("gear", "play", ...).
QStringList iconNames();

// The icon's SVG text drawn in `color` (opaque part only); empty when there is no such icon.
QByteArray tintedSvg(const QString& name, const QColor& color);

// The icon drawn in `color` at `logicalSize`; the pixmap carries `devicePixelRatio`. A null pixmap when there
// is no such icon.
QPixmap tintedPixmap(const QString& name, const QColor& color, QSize logicalSize,
                     qreal devicePixelRatio = 1.0);

// The icon in `color`, the same in every mode: a disabled button fades as a whole instead of greying its
// icon. A null icon when there is no such icon.
QIcon tintedIcon(const QString& name, const QColor& color);

// The application's logo (assets/favicon.svg): for window icons, rendered at every usual size at once;
// for the sidebar brand, drawn at the size asked when painted; and as one pixmap.
QIcon appIcon();
QIcon appLogo();
QPixmap appLogoPixmap(QSize logicalSize, qreal devicePixelRatio = 1.0);
