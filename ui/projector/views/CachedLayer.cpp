/*
 * Paints a layer into a transparent picture and then only copies that picture, until the key or
 * the pixel size changes or there is no picture yet.
 */
#include "ui/projector/views/CachedLayer.h"

#include <QPainter>
#include <cmath>

void CachedLayer::draw(QPainter& painter, const QRectF& rect, double deviceScale, const QString& key,
                       const std::function<void(QPainter&)>& paint) {
    const QSize pixels(static_cast<int>(std::ceil(rect.width() * deviceScale)),
                       static_cast<int>(std::ceil(rect.height() * deviceScale)));
    if (pixels.isEmpty()) {
        return;
    }
    if (key != m_key || pixels != m_pixels || m_picture.isNull()) {
        m_key = key;
        m_pixels = pixels;
        m_picture = QPixmap(pixels);
        m_picture.fill(Qt::transparent);
        QPainter layer(&m_picture);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.setRenderHint(QPainter::TextAntialiasing);
        layer.scale(deviceScale, deviceScale);
        // Moves the corner of `rect` to the picture's origin, so `paint` can go on using the
        // view's own coordinates. It follows the scaling, so the shift is in design pixels.
        layer.translate(-rect.topLeft());
        paint(layer);
        // Drawn back at the design size it was made for, pixel for pixel.
        m_picture.setDevicePixelRatio(deviceScale);
    }
    painter.drawPixmap(rect.topLeft(), m_picture);
}
