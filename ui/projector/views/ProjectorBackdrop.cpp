/*
 * Builds the picture behind the projector's content: a ground colour, the operator's picture
 * dimmed, the glows, a vignette and an optional overlay, in that order. The finished picture is
 * kept and returned again while its inputs stay the same. A second cache holds the scaled and
 * dimmed operator's picture, so a new glow colour does not repeat the work on each pixel.
 */
#include "ui/projector/views/ProjectorBackdrop.h"

#include <QPainter>
#include <algorithm>

#include "ui/clock/sound/DataUrl.h"
#include "ui/projector/ProjectorColors.h"
#include "ui/projector/views/ProjectorPainters.h"

namespace {
constexpr double kPictureOpacity = 0.2;
constexpr double kSaturation = 0.5;
constexpr double kBrightness = 0.4;
}  // namespace

// Returns whether the text changed, not whether it could be decoded. Undecodable data leaves no
// picture, and the backdrop is then painted without one.
bool ProjectorBackdrop::setBackground(const QString& dataUrl) {
    if (dataUrl == m_url) {
        return false;
    }
    m_url = dataUrl;
    m_picture = QImage();
    m_treated = QImage();
    if (!dataUrl.isEmpty()) {
        if (const Result<QByteArray> bytes = decodeDataUrl(dataUrl); bytes) {
            m_picture = QImage::fromData(bytes.value());
        }
    }
    // The picture is not among the values pixmap() compares, so this flag is what forces a
    // rebuild.
    m_dirty = true;
    return true;
}

QImage ProjectorBackdrop::treatedPicture(const QImage& picture, QSize size) {
    if (picture.isNull() || size.isEmpty()) {
        return {};
    }
    // Cover: the smaller scale that fills both directions, the overflow cut evenly on both sides.
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    // A 1600 by 1200 picture for 1920 by 1080 is scaled to 1920 by 1440, and 180 rows are cut at
    // the top and at the bottom.
    const QRect crop((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2, size.width(),
                     size.height());
    QImage treated = scaled.copy(crop);
    for (int y = 0; y < treated.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(treated.scanLine(y));
        for (int x = 0; x < treated.width(); ++x) {
            const QRgb pixel = line[x];
            const double r = qRed(pixel);
            const double g = qGreen(pixel);
            const double b = qBlue(pixel);
            const double grey = 0.2126 * r + 0.7152 * g + 0.0722 * b;
            auto treat = [grey](double channel) {
                // Moves each channel halfway to the pixel's grey, then darkens it. For (200, 100,
                // 50) the grey is 117.65, and the result is (64, 44, 34).
                const double saturated = grey + (channel - grey) * kSaturation;
                return std::clamp(qRound(saturated * kBrightness), 0, 255);
            };
            line[x] = qRgb(treat(r), treat(g), treat(b));
        }
    }
    return treated;
}

const QPixmap& ProjectorBackdrop::pixmap(QSize size, double devicePixelRatio, const QColor& glowColor,
                                         Glows glows, const QString& overlayKey,
                                         const std::function<void(QPainter&)>& overlay) {
    // The overlay function itself cannot be compared, so overlayKey must change whenever the
    // overlay would paint something different. Only one result is kept: callers that take turns
    // with different values rebuild it each time.
    if (!m_dirty && size == m_cacheSize && devicePixelRatio == m_cacheRatio && glowColor == m_cacheColor &&
        glows == m_cacheGlows && overlayKey == m_cacheOverlay) {
        return m_cache;
    }
    m_dirty = false;
    m_cacheSize = size;
    m_cacheRatio = devicePixelRatio;
    m_cacheColor = glowColor;
    m_cacheGlows = glows;
    m_cacheOverlay = overlayKey;

    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
    m_cache = QPixmap(pixels);
    m_cache.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&m_cache);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF window(QPointF(0, 0), QSizeF(size));
    painter.fillRect(window, ProjectorColors::ground);
    if (!m_picture.isNull()) {
        // Treated at device pixels and remade only for a new picture or size.
        if (m_treated.isNull() || m_treatedPixels != pixels) {
            m_treated = treatedPicture(m_picture, pixels);
            // With the ratio set, the picture drawn at the origin fills the window instead of
            // being enlarged by the ratio.
            m_treated.setDevicePixelRatio(devicePixelRatio);
            m_treatedPixels = pixels;
        }
        painter.setOpacity(kPictureOpacity);
        painter.drawImage(QPointF(0, 0), m_treated);
        painter.setOpacity(1);
    }
    // The glows sit at the centre of the content, in design pixels.
    const double scale = projectorScale(QSizeF(size));
    painter.save();
    painter.scale(scale, scale);
    const QRectF design(0, 0, size.width() / scale, size.height() / scale);
    if (glows == Glows::Tournament) {
        paintGlows(painter, glowColor, design, {{700, 0.10}, {500, 0.15}});
    } else {
        paintGlows(painter, glowColor, design, {{600, 0.10}});
    }
    painter.restore();
    paintVignette(painter, window);
    if (overlay) {
        overlay(painter);
    }
    // A reference to the cache itself, whose contents the next call with other values replaces.
    return m_cache;
}
