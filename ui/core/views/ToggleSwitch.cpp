/*
 * Paints a two-state switch and animates its knob. What is drawn hangs on m_position, a fraction
 * from 0 (off) to 1 (on): slideTo either sets it at once or starts m_slide, whose valueChanged
 * signal feeds it step by step. paintEvent turns that one number into both the track colour and
 * the knob's place, so the two cannot drift apart.
 */
#include "ui/core/views/ToggleSwitch.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/core/Palette.h"

namespace {
constexpr int kTrackWidth = 40;
constexpr int kTrackHeight = 22;
constexpr int kKnobMargin = 3;
constexpr int kSlideMs = 140;
}  // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_slide.setDuration(kSlideMs);
    // This curve never overshoots its end value. One that did would take m_position outside 0 to 1
    // and push the knob past the end of its travel.
    m_slide.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toReal();
        update();
    });
}

QSize ToggleSwitch::sizeHint() const {
    // Two pixels more than the track on each side, which is where paintEvent draws the focus ring.
    return {kTrackWidth + 4, kTrackHeight + 4};
}

void ToggleSwitch::checkStateSet() {
    // Set from code (a store refresh) the switch simply shows the state; a click slides.
    slideTo(isChecked(), m_clicked && isVisible());
}

void ToggleSwitch::nextCheckState() {
    m_clicked = true;
    QAbstractButton::nextCheckState();
    m_clicked = false;
}

void ToggleSwitch::slideTo(bool on, bool animate) {
    const qreal target = on ? 1.0 : 0.0;
    // A slide still running would go on overwriting m_position, so it ends before the new target
    // is applied.
    m_slide.stop();
    if (!animate) {
        m_position = target;
        update();
        return;
    }
    // Starts from where the knob is now: a slide turned back at 0.6 runs from 0.6 to 0 without a
    // jump.
    m_slide.setStartValue(m_position);
    m_slide.setEndValue(target);
    m_slide.start();
}

void ToggleSwitch::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ToggleSwitch::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(0.4);
    }
    const QRectF track((width() - kTrackWidth) / 2.0, (height() - kTrackHeight) / 2.0, kTrackWidth,
                       kTrackHeight);
    const QColor accent = palette().color(QPalette::Highlight);
    // Hovering changes only the off end of the blend, so a switch that is fully on looks the same
    // under the pointer.
    const QColor off = m_hovered ? Palette::textMuted : Palette::borderStrong;
    // Blend the track colour with the knob's travel so the slide reads as one motion.
    const auto mix = [](const QColor& a, const QColor& b, qreal t) {
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                                a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t);
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(mix(off, accent, m_position));
    painter.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Palette::withAlpha(accent, 60), 2));
        // The radius grows by the same 1.5 as the rectangle, which keeps the ring parallel to the
        // track's round ends.
        painter.drawRoundedRect(track.adjusted(-1.5, -1.5, 1.5, 1.5), kTrackHeight / 2.0 + 1.5,
                                kTrackHeight / 2.0 + 1.5);
        painter.setPen(Qt::NoPen);
    }
    const qreal knob = kTrackHeight - 2 * kKnobMargin;
    // The knob is 22 - 2 * 3 = 16 wide, which leaves 40 - 6 - 16 = 18 to travel. At position 0.5
    // its left edge is 3 + 9 = 12 from the track's.
    const qreal travel = kTrackWidth - 2 * kKnobMargin - knob;
    const QRectF knobRect(track.left() + kKnobMargin + travel * m_position, track.top() + kKnobMargin, knob,
                          knob);
    painter.setBrush(Palette::white);
    painter.drawEllipse(knobRect);
}
