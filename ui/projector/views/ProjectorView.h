#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

#include "ui/core/AnimationClock.h"
#include "ui/projector/ProjectorContent.h"
#include "ui/projector/views/CachedLayer.h"

class ProjectorBackdrop;

// The tournament layout of the projector: title, the left column of counts, the clock ring with the level
// in the centre, the money on the right; or the empty-structure screen when there is no current entry. Each
// snapshot repaints only the parts whose content changed; only the ring animates (its pulse in the last half
// minute and its half-second colour fades).
class ProjectorView final : public QWidget {
    Q_OBJECT
public:
    ProjectorView(ProjectorBackdrop& backdrop, QWidget* parent = nullptr);

    void showSnapshot(const ProjectorSnapshot& snapshot);
    const TournamentProjectorContent& content() const { return m_content; }
    // The ring's colour as it stands in its fade.
    QColor arcColor() const;

    // Where the parts go, in design pixels (ProjectorPainters.h) for a window of `designSize`.
    struct Layout {
        QRectF title;
        QRectF left;
        QRectF centre;
        QRectF ring;
        QRectF below;
        QRectF right;
    };
    static Layout layoutFor(QSizeF designSize);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void repaintChangedParts(const TournamentProjectorContent& before);
    void updateDesignRect(const QRectF& rect);
    double fadeProgress() const;
    double pulse() const;
    void animate();

    // The title and the ring's face, drawn into the backdrop in logical pixels.
    void paintStaticParts(QPainter& painter) const;
    void paintTitle(QPainter& painter, const QRectF& rect) const;
    void paintLeftColumn(QPainter& painter, const QRectF& rect) const;
    void paintRing(QPainter& painter, const QRectF& rect) const;
    void paintBelowRing(QPainter& painter, const QRectF& rect) const;
    void paintRightColumn(QPainter& painter, const QRectF& rect) const;

    ProjectorBackdrop& m_backdrop;
    TournamentProjectorContent m_content;
    // The fade of the ring's and the digits' colours after a change of warning state.
    QColor m_arcFrom;
    QColor m_digitsFrom;
    // Fades and pulses run on the animation clock, from when the view was made.
    qint64 elapsedMs() const { return AnimationClock::nowMs() - m_startedMs; }
    qint64 m_startedMs = 0;
    qint64 m_fadeStartMs = -1'000'000;
    QTimer m_animation;
    // The glowing digits, redrawn only when they change (not with every move of the arc). The title and the
    // ring's face never change between snapshots: they are part of the backdrop.
    mutable CachedLayer m_digits;
};
