#pragma once

#include <QTimer>
#include <QWidget>

#include "ui/core/AnimationClock.h"
#include "ui/projector/ProjectorContent.h"

class ProjectorBackdrop;

// The cash-game layout of the projector: one centred column (title, the break banner, the session time, the
// blinds) over a bottom row of the players and the time to the next break. Only the parts whose texts
// changed are repainted; the break banner pulses.
class CashProjectorView final : public QWidget {
    Q_OBJECT
public:
    CashProjectorView(ProjectorBackdrop& backdrop, QWidget* parent = nullptr);

    void showSnapshot(const ProjectorSnapshot& snapshot);
    const CashProjectorContent& content() const { return m_content; }

    // Where the parts go, in design pixels (ProjectorPainters.h) for a window of `designSize`.
    struct Layout {
        QRectF title;
        QRectF banner;
        QRectF session;
        QRectF blinds;
        QRectF bottom;
    };
    static Layout layoutFor(QSizeF designSize);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateDesignRect(const QRectF& rect);
    double bannerOpacity() const;

    ProjectorBackdrop& m_backdrop;
    CashProjectorContent m_content;
    // Fades and pulses run on the animation clock, from when the view was made.
    qint64 elapsedMs() const { return AnimationClock::nowMs() - m_startedMs; }
    qint64 m_startedMs = 0;
    QTimer m_pulse;
};
