/*
 * Draws one accent colour as a round button. The event handlers and setChosen only record a flag
 * and ask for a repaint; paintEvent works out size, opacity and marks from the flags and the
 * focus. Being chosen outranks both the pointer and the focus ring.
 */
#include "ui/settings/views/AccentSwatch.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/core/Palette.h"

namespace {
constexpr qreal kDiameter = 40;
// The widest case is a hovered swatch with focus: radius 40 × 1.05 / 2 = 21, ring line at 23, its
// 2 px pen reaching 24, so 48 px fit into the 50.
constexpr int kBox = 50;  // room for the enlarged swatch and its ring
}  // namespace

AccentSwatch::AccentSwatch(const QString& accentId, const QColor& color, QWidget* parent)
    : QAbstractButton(parent), m_accentId(accentId), m_color(color) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The button has no text, so a screen reader is given the id.
    setAccessibleName(accentId);
}

void AccentSwatch::setChosen(bool chosen) {
    if (chosen != m_chosen) {
        m_chosen = chosen;
        update();
    }
}

QSize AccentSwatch::sizeHint() const {
    return {kBox, kBox};
}

void AccentSwatch::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void AccentSwatch::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void AccentSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scale = m_chosen ? 1.10 : (m_hovered ? 1.05 : 1.0);
    const qreal radius = kDiameter * scale / 2;
    const QPointF centre = QRectF(rect()).center();
    if (!m_chosen) {
        painter.setOpacity(m_hovered ? 0.8 : 0.5);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(centre, radius, radius);
    if (hasFocus() && !m_chosen) {
        // The fill was drawn faded; without this reset the ring would fade with it.
        painter.setOpacity(1.0);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Palette::withAlpha(Palette::white, 40), 2));
        painter.drawEllipse(centre, radius + 2, radius + 2);
    }
    if (!m_chosen) {
        return;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Palette::white, 2.5));
    // Moved in by half the pen width, so the ring ends at the swatch's edge: at radius 22 the line
    // runs at 20.75 and covers 19.5 to 22.
    painter.drawEllipse(centre, radius - 1.25, radius - 1.25);
    // The tick, drawn at the swatch's scale so it stays centred.
    QPainterPath tick;
    tick.moveTo(centre + QPointF(-7, 0.5) * scale);
    tick.lineTo(centre + QPointF(-2, 5.5) * scale);
    tick.lineTo(centre + QPointF(8, -5) * scale);
    painter.setPen(QPen(Palette::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
}
