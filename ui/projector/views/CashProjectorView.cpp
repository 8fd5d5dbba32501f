/*
 * Paints the cash game in design pixels that are scaled to the window. Each snapshot is turned
 * into ready texts, which are compared with the previous ones to mark just the affected parts for
 * repainting; a change of accent repaints the whole window. Painting and marking both take their
 * places from the same layout function, so a part moved there moves in both. A separate timer
 * repaints the banner while it pulses.
 */
#include "ui/projector/views/CashProjectorView.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/clock/CountdownStyle.h"
#include "ui/projector/views/ProjectorBackdrop.h"
#include "ui/projector/views/ProjectorPainters.h"

namespace {
constexpr int kPulseFrameMs = 50;
}

CashProjectorView::CashProjectorView(ProjectorBackdrop& backdrop, QWidget* parent)
    : QWidget(parent), m_backdrop(backdrop), m_content(cashProjectorContent(ProjectorSnapshot{})) {
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // exposed area itself; it does so by drawing the backdrop first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_startedMs = AnimationClock::nowMs();
    m_pulse.setInterval(kPulseFrameMs);
    connect(&m_pulse, &QTimer::timeout, this,
            [this] { updateDesignRect(layoutFor(QSizeF(size()) / projectorScale(QSizeF(size()))).banner); });
}

// At a design height of 1080 the column of 550 starts at (1080 - 200 - 550) / 2 = 165, the blinds
// end at 715 and the bottom row sits at 880. At 700 the top is held at 24 and the bottom row moves
// down to 584, so it never overlaps the blinds.
CashProjectorView::Layout CashProjectorView::layoutFor(QSizeF designSize) {
    const double width = designSize.width();
    const double height = designSize.height();
    // The column's parts, stacked and centred as a whole above the bottom row.
    const double columnHeight = 120 + 110 + 170 + 150;
    const double top = std::max(24.0, (height - 200 - columnHeight) / 2);
    Layout layout;
    layout.title = QRectF(48, top, width - 96, 120);
    layout.banner = QRectF(48, top + 120, width - 96, 110);
    layout.session = QRectF(48, top + 230, width - 96, 170);
    layout.blinds = QRectF(48, top + 400, width - 96, 150);
    layout.bottom = QRectF(48, std::max(top + 560, height - 200), width - 96, 170);
    return layout;
}

void CashProjectorView::showSnapshot(const ProjectorSnapshot& snapshot) {
    // The old texts are moved out for the comparison; m_content must be given its new value
    // straight after, before anything reads it.
    const CashProjectorContent before = std::move(m_content);
    m_content = cashProjectorContent(snapshot);
    // The accent colours the backdrop and texts in several parts, so marking single rectangles
    // would leave the old colour elsewhere.
    if (before.accent != m_content.accent) {
        update();
    } else {
        const Layout layout = layoutFor(QSizeF(size()) / projectorScale(QSizeF(size())));
        // The paused word and the break banner share one place, so a change in either repaints it.
        if (before.breakBanner != m_content.breakBanner || before.paused != m_content.paused) {
            updateDesignRect(layout.banner);
        }
        if (before.sessionTime != m_content.sessionTime) {
            updateDesignRect(layout.session);
        }
        if (before.blinds != m_content.blinds) {
            updateDesignRect(layout.blinds);
        }
        if (before.players != m_content.players || before.breakTile != m_content.breakTile) {
            updateDesignRect(layout.bottom);
        }
    }
    // Only the break's banner pulses; a paused clock's word takes its place and stands still.
    if (m_content.breakBanner.isEmpty() || !m_content.paused.isEmpty()) {
        // Left running, the timer would repaint a still banner 20 times a second.
        m_pulse.stop();
    } else if (!m_pulse.isActive()) {
        // Started only when idle: calling start() on a running timer restarts its interval, and
        // snapshots keep arriving.
        m_pulse.start();
    }
}

void CashProjectorView::updateDesignRect(const QRectF& rect) {
    const double scale = projectorScale(QSizeF(size()));
    // Converts design pixels to window pixels, rounded outwards. The margin of 24 is added after
    // scaling, so it is in window pixels at any scale; it takes in glow and shadow that reach
    // beyond the part's rectangle.
    update(QRectF(rect.topLeft() * scale, rect.size() * scale).toAlignedRect().adjusted(-24, -24, 24, 24));
}

double CashProjectorView::bannerOpacity() const {
    // Borrows the pulse of a critical countdown, timed from when the view was made, so stopping
    // and starting the timer does not reset its phase.
    return countdownPulseOpacity(CountdownTone::Critical, elapsedMs());
}

void CashProjectorView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF window(QPointF(0, 0), QSizeF(size()));
    const double ratio = devicePixelRatioF();
    // Copies just the exposed piece of the backdrop, before the painter is scaled. The source
    // rectangle is in the picture's own device pixels: at a ratio of 2, the window point (10, 20)
    // is read from (20, 40).
    painter.drawPixmap(
        event->rect(), m_backdrop.pixmap(size(), ratio, m_content.accent, ProjectorBackdrop::Glows::Cash),
        QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = projectorScale(window.size());
    painter.scale(scale, scale);
    // Dividing by the scale gives the window's size in design pixels, the unit of everything
    // painted from here on.
    const Layout layout = layoutFor(window.size() / scale);
    const CashProjectorContent& c = m_content;

    paintGlowText(painter, c.title,
                  fittedFont(projectorFont(84, QFont::Black), c.title, layout.title.width()), c.accent,
                  c.accent, layout.title);
    // The paused word wins when both texts are present, in step with the rule that stops the
    // pulse.
    if (!c.paused.isEmpty()) {
        paintGlowText(painter, c.paused,
                      fittedFont(projectorFont(90, QFont::Black, 8), c.paused, layout.banner.width()),
                      ProjectorColors::orange, ProjectorColors::orange, layout.banner);
    } else if (!c.breakBanner.isEmpty()) {
        QColor banner = ProjectorColors::yellow;
        // The faded colour is used for the text and its glow alike, so both pulse together.
        banner.setAlphaF(static_cast<float>(bannerOpacity()));
        paintGlowText(painter, c.breakBanner, projectorFont(78, QFont::Black, 8), banner, banner,
                      layout.banner);
    }
    painter.setFont(projectorFont(24, QFont::Bold, 5));
    painter.setPen(c.accent);
    painter.drawText(QRectF(layout.session.left(), layout.session.top(), layout.session.width(), 36),
                     Qt::AlignCenter, c.sessionLabel.toUpper());
    paintGlowText(painter, c.sessionTime, projectorDigitsFont(96), ProjectorColors::white,
                  QColor(255, 255, 255, 60),
                  QRectF(layout.session.left(), layout.session.top() + 36, layout.session.width(), 128));
    painter.setFont(projectorFont(22, QFont::Bold, 5));
    painter.setPen(ProjectorColors::grey);
    painter.drawText(QRectF(layout.blinds.left(), layout.blinds.top(), layout.blinds.width(), 34),
                     Qt::AlignCenter, c.blindsLabel.toUpper());
    paintShadowText(painter, c.blinds, fittedFont(projectorDigitsFont(88), c.blinds, layout.blinds.width()),
                    ProjectorColors::white,
                    QRectF(layout.blinds.left(), layout.blinds.top() + 34, layout.blinds.width(), 110));

    // The bottom row: one or two tiles, centred.
    const double tileWidth = 420;
    // An empty label means there is no break tile, and the players' tile then stands alone in the
    // middle.
    const bool two = !c.breakTile.label.isEmpty();
    // Two tiles with the gap take 2 * 420 + 120 = 960, one takes 420.
    const double rowWidth = two ? 2 * tileWidth + 120 : tileWidth;
    const double left = layout.bottom.center().x() - rowWidth / 2;
    paintStatTile(painter, c.players, c.accent, QRectF(left, layout.bottom.top(), tileWidth, 0));
    if (two) {
        const QRectF tile(left + tileWidth + 120, layout.bottom.top(), tileWidth, kStatTileHeight);
        QColor divider = c.accent;
        divider.setAlphaF(0.15f);
        // The line is 1 wide and starts 59 into the gap of 120, which puts it in the middle.
        painter.fillRect(QRectF(left + tileWidth + 59, layout.bottom.top() + 16, 1, kStatTileHeight - 24),
                         divider);
        // During a break the tile is painted here in yellows, in place of the accent passed to the
        // ordinary tile.
        if (c.breakTileIsBreak) {
            painter.setFont(projectorFont(17, QFont::Bold, 3.5));
            painter.setPen(ProjectorColors::yellow);
            painter.drawText(QRectF(tile.left(), tile.top(), tile.width(), 30), Qt::AlignCenter,
                             c.breakTile.label.toUpper());
            paintShadowText(painter, c.breakTile.value, projectorDigitsFont(62), ProjectorColors::lightYellow,
                            QRectF(tile.left(), tile.top() + 30, tile.width(), kStatTileHeight - 34));
        } else {
            paintStatTile(painter, c.breakTile, c.accent, tile);
        }
    }
}
