#pragma once

#include <QPixmap>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

// A part of a painted view kept as a picture while what it shows is unchanged: the projector repaints its
// ring ten times a second, but the glowing digits change once a second and the decorative rings never.
class CachedLayer final {
public:
    // Draws the layer at `rect` (in the painter's design pixels). `deviceScale` is device pixels per design
    // pixel; `paint` draws the layer in design pixels, with `rect` where it is; it runs only when `key` or
    // the size changed.
    void draw(QPainter& painter, const QRectF& rect, double deviceScale, const QString& key,
              const std::function<void(QPainter&)>& paint);

private:
    QPixmap m_picture;
    QString m_key;
    QSize m_pixels;
};
