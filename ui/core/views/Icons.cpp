/*
 * Turns SVG resources into icons and pixmaps of any colour and size. The source text is read once
 * per name, the colour is written into a copy of it, and the result is either rendered straight to
 * a pixmap or wrapped in an icon engine that renders when painted. The engine shares its bitmaps
 * through QPixmapCache, so its key must cover everything that changes the pixels. Colour goes into
 * the SVG text, while alpha travels separately as painter opacity.
 */
#include "ui/core/views/Icons.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <algorithm>

namespace {

const QString kIconFolder = QStringLiteral(":/assets/icons");
const QString kLogoPath = QStringLiteral(":/assets/favicon.svg");

QByteArray readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// The raw SVG of each icon, read once: buttons re-tint on hover and that should not touch the resource
// system.
QByteArray iconSource(const QString& name) {
    static QHash<QString, QByteArray> cache;
    const auto it = cache.constFind(name);
    if (it != cache.constEnd()) {
        return *it;
    }
    const QByteArray svg = readResource(iconResourcePath(name));
    if (svg.isEmpty()) {
        qWarning("icon \"%s\" is missing from the resources", qPrintable(name));
    }
    // A missing icon is cached too, as an empty array, so its warning appears once and not at
    // every re-tint.
    cache.insert(name, svg);
    return svg;
}

QPixmap renderSvg(const QByteArray& svg, QSize devicePixels, qreal opacity) {
    QPixmap pixmap(devicePixels);
    // A new pixmap has undefined contents; without the fill, the areas the glyph leaves free could
    // show garbage.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return {};
    }
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    // The glyphs are square: in a wider box the glyph sits at the left and the rest stays empty, which is how
    // a button keeps a gap between its icon and its text.
    const int side = std::min(devicePixels.width(), devicePixels.height());
    // In a 20 x 16 box the side is 16 and the glyph covers x 0 to 16, leaving 4 px on the right.
    // In a 16 x 20 box it is centred vertically, at y = 2.
    renderer.render(&painter, QRectF(0, (devicePixels.height() - side) / 2.0, side, side));
    return pixmap;
}

// Draws the (tinted) SVG at the requested size instead of scaling a fixed bitmap, so icons stay crisp on any
// screen. Modes and states are ignored on purpose (see tintedIcon).
class SvgIconEngine final : public QIconEngine {
public:
    SvgIconEngine(QByteArray svg, qreal opacity, QString cacheKey)
        : m_svg(std::move(svg)), m_opacity(opacity), m_cacheKey(std::move(cacheKey)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // Renders in device pixels and draws into the logical rectangle: at a ratio of 2, a 16 px
        // icon is rendered at 32 px, so nothing is scaled up.
        const QPixmap pm = render(rect.size() * dpr);
        painter->drawPixmap(rect, pm);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override { return render(size); }

    // The copy keeps the cache key and so reuses the bitmaps already rendered.
    QIconEngine* clone() const override { return new SvgIconEngine(m_svg, m_opacity, m_cacheKey); }

    QString key() const override { return QStringLiteral("blindclock-tinted-svg"); }

private:
    QPixmap render(QSize size) const {
        if (size.isEmpty()) {
            return {};
        }
        // The size is part of the key because each size is rendered on its own, e.g.
        // "icon:play:#ffff0000@32x32" for an opaque red icon.
        const QString key = QStringLiteral("%1@%2x%3").arg(m_cacheKey).arg(size.width()).arg(size.height());
        QPixmap pm;
        // QPixmapCache may drop entries at any time, so a miss is normal and simply renders again.
        if (!QPixmapCache::find(key, &pm)) {
            pm = renderSvg(m_svg, size, m_opacity);
            QPixmapCache::insert(key, pm);
        }
        return pm;
    }

    QByteArray m_svg;
    qreal m_opacity;
    QString m_cacheKey;
};

}  // namespace

QString iconResourcePath(const QString& name) {
    return kIconFolder + QLatin1Char('/') + name + QStringLiteral(".svg");
}

QStringList iconNames() {
    QStringList names;
    const auto files = QDir(kIconFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // Removes the four characters of ".svg", which the name filter guarantees.
        names.append(file.chopped(4));
    }
    return names;
}

QByteArray tintedSvg(const QString& name, const QColor& color) {
    QByteArray svg = iconSource(name);
    // `svg` is a copy, so the replacement leaves the cached source with its "currentColor" for the
    // next tint. HexRgb drops the alpha, which callers apply as opacity.
    return svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
}

QPixmap tintedPixmap(const QString& name, const QColor& color, QSize logicalSize, qreal devicePixelRatio) {
    const QByteArray svg = tintedSvg(name, color);
    if (svg.isEmpty()) {
        return {};
    }
    // The bitmap is made in device pixels, then marked with the ratio so that it still takes up
    // `logicalSize`: 16 at 1.5 is 24 pixels shown as 16.
    QPixmap pm = renderSvg(svg, logicalSize * devicePixelRatio, color.alphaF());
    pm.setDevicePixelRatio(devicePixelRatio);
    return pm;
}

QIcon tintedIcon(const QString& name, const QColor& color) {
    const QByteArray svg = tintedSvg(name, color);
    // An icon with an engine would not count as null, and Button tests icon().isNull() before
    // adding its icon gap.
    if (svg.isEmpty()) {
        return {};
    }
    // HexArgb includes the alpha; with the RGB part alone, two opacities of one colour would share
    // a bitmap.
    const QString cacheKey = QStringLiteral("icon:%1:%2").arg(name, color.name(QColor::HexArgb));
    return QIcon(new SvgIconEngine(svg, color.alphaF(), cacheKey));
}

namespace {
QByteArray appLogoSvg() {
    static const QByteArray svg = readResource(kLogoPath);
    return svg;
}
}  // namespace

QIcon appLogo() {
    // The logo keeps its own colours, so no tint is applied, and its key cannot clash with the
    // "icon:" ones.
    return QIcon(new SvgIconEngine(appLogoSvg(), 1.0, QStringLiteral("logo")));
}

QPixmap appLogoPixmap(QSize logicalSize, qreal devicePixelRatio) {
    QPixmap pm = renderSvg(appLogoSvg(), logicalSize * devicePixelRatio, 1.0);
    pm.setDevicePixelRatio(devicePixelRatio);
    return pm;
}

QIcon appIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        // Uses the default ratio of 1, so each side is a true pixel count and the system can pick
        // the closest size.
        icon.addPixmap(appLogoPixmap(QSize(side, side)));
    }
    return icon;
}
