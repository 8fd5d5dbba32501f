/*
 * Paints a large time text with a small bar below, in a colour that follows the remaining time.
 * display() stores the text, tone and time and requests a repaint only when something changed or
 * is animating; paintEvent() draws purely from those stored values. The caller has to keep calling
 * display() for fades and pulses to advance, as there is no timer here.
 */
#include "ui/clock/views/CountdownDigits.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/core/views/Theme.h"

namespace {
constexpr int kRemPx = 16;
constexpr int kBarWidth = 96;
constexpr int kBarHeight = 4;
constexpr int kBarGap = 10;
}  // namespace

CountdownDigits::CountdownDigits(QWidget* parent) : QWidget(parent) {
    m_fadeFrom = countdownColor(m_tone);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// 16% of the window width, held between 80 and 176 px: 1000 gives 160, 400 gives 80 and 1200 gives
// 176.
int CountdownDigits::digitPixelSize(int windowWidth) {
    return std::clamp(static_cast<int>(std::lround(windowWidth * 0.16)), 5 * kRemPx, 11 * kRemPx);
}

QFont CountdownDigits::digitFont() const {
    QFont font = Theme::monoFont(m_pixelSize > 0 ? m_pixelSize : digitPixelSize(window()->width()));
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::PercentageSpacing, 96);
    return font;
}

// Showing or reparenting can put the widget in another window, so the size is worked out again and
// the layout told.
bool CountdownDigits::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        m_pixelSize = digitPixelSize(window()->width());
        updateGeometry();
    }
    return QWidget::event(event);
}

// Reserves the width of eight characters. At 160 px the height is 168 for the text plus 10 for the
// gap and 4 for the bar, 182 in all.
QSize CountdownDigits::sizeHint() const {
    const int size = digitPixelSize(window()->width());
    const QFontMetrics metrics(digitFont());
    return {metrics.horizontalAdvance(QStringLiteral("00:00:00")), static_cast<int>(size * 1.05) + kBarGap + kBarHeight};
}

QSize CountdownDigits::minimumSizeHint() const {
    return sizeHint();
}

QColor CountdownDigits::currentColor(qint64 nowMs) const {
    return blendColor(m_fadeFrom, countdownColor(m_tone), nowMs - m_fadeStartMs);
}

bool CountdownDigits::isAnimating(qint64 nowMs) const {
    return m_tone == CountdownTone::Critical || nowMs - m_fadeStartMs < kCountdownFadeMs;
}

bool CountdownDigits::display(const QString& text, qint64 remainingMs, qint64 nowMs) {
    bool changed = false;
    const int pixelSize = digitPixelSize(window()->width());
    if (pixelSize != m_pixelSize) {
        m_pixelSize = pixelSize;
        updateGeometry();
        changed = true;
    }
    const CountdownTone tone = countdownTone(remainingMs);
    if (tone != m_tone) {
        // The first picture shows the colour at once; later changes fade.
        const bool firstPicture = m_text.isEmpty();
        // Must run before m_tone is replaced: a fade interrupted halfway then continues from the
        // colour on screen instead of jumping.
        m_fadeFrom = firstPicture ? countdownColor(tone) : currentColor(nowMs);
        // Backdating by the full fade length makes the first picture's fade already finished.
        m_fadeStartMs = firstPicture ? nowMs - kCountdownFadeMs : nowMs;
        m_tone = tone;
        changed = true;
    }
    if (text != m_text) {
        m_text = text;
        changed = true;
    }
    // The previous frame's time is tested too, so one last repaint follows the end of a fade and
    // settles on the final colour.
    const bool animating = isAnimating(nowMs) || isAnimating(m_nowMs);
    m_nowMs = nowMs;
    if (changed || animating) {
        update();
    }
    return changed || animating;
}

void CountdownDigits::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QColor colour = currentColor(m_nowMs);
    const double opacity = countdownPulseOpacity(m_tone, m_nowMs);
    // Set on the painter, so text and bar pulse together.
    painter.setOpacity(opacity);
    painter.setFont(digitFont());
    painter.setPen(colour);
    const QFontMetrics metrics(painter.font());
    const int textHeight = metrics.ascent() + metrics.descent();
    const QRect textRect(0, 0, width(), std::min(textHeight, height() - kBarGap - kBarHeight));
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter, m_text);

    // Only the normal tone has a separate bar colour; otherwise the bar matches the text, fade
    // included.
    QColor bar = m_tone == CountdownTone::Normal ? countdownBarColor(m_tone) : colour;
    painter.setPen(Qt::NoPen);
    painter.setBrush(bar);
    const QRectF barRect((width() - kBarWidth) / 2.0, height() - kBarHeight, kBarWidth, kBarHeight);
    painter.drawRoundedRect(barRect, kBarHeight / 2.0, kBarHeight / 2.0);
}
