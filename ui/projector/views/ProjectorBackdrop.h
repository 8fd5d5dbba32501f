#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

// Everything under the projector's content that changes only with the window's size, the picture or the
// state colour: the ground, the background picture (scaled to cover, at 20 % opacity, half saturated, at
// 40 % brightness), the glows and the vignette. Built once per change into one pixmap, so a frame costs one
// copy instead of image processing and full-window gradients.
class ProjectorBackdrop final {
public:
    enum class Glows { Tournament, Cash };

    // The picture as a data URL; empty or undecodable: none. True when the picture changed.
    bool setBackground(const QString& dataUrl);
    bool hasPicture() const { return !m_picture.isNull(); }
    const QString& backgroundUrl() const { return m_url; }

    // The layers for a window of `size` logical pixels at `devicePixelRatio`, glowing in `glowColor`, with
    // `overlay` (what a view never changes between snapshots, drawn in logical pixels) on top. `overlayKey`
    // names what the overlay shows: the layers are redrawn when it changes.
    const QPixmap& pixmap(QSize size, double devicePixelRatio, const QColor& glowColor, Glows glows,
                          const QString& overlayKey = {}, const std::function<void(QPainter&)>& overlay = {});

    // The picture scaled to cover `size` and treated: for tests and the cache.
    static QImage treatedPicture(const QImage& picture, QSize size);

private:
    QString m_url;
    QImage m_picture;
    QImage m_treated;  // the picture treated for the size below, kept so a change of colour does not redo it
    QSize m_treatedPixels;
    QPixmap m_cache;
    QString m_cacheOverlay;
    QSize m_cacheSize;
    double m_cacheRatio = 0;
    QColor m_cacheColor;
    Glows m_cacheGlows = Glows::Tournament;
    bool m_dirty = true;
};
