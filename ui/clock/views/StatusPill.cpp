/*
 * Paints a rounded pill with a dot and a status word, and sizes itself to that word. setRunning()
 * is the switch: it starts or stops the repaint timer and marks where the pulse begins. The timer
 * only asks for repaints; paintEvent() works out the dot's opacity from the elapsed time, so a
 * late tick does not slow the pulse.
 */
#include "ui/clock/views/StatusPill.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "ui/core/AnimationClock.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

namespace {
constexpr int kHeight = 30;
constexpr int kDot = 8;
// The dot breathes over 1.6 s; ten steps a second are smooth on an 8-pixel dot and wake the program half as
// often as twenty did while the clock runs.
constexpr int kPulseFrameMs = 100;
// Used for both measuring and painting, so the width from sizeHint() fits the painted word.
QFont pillFont() {
    QFont font = Theme::uiFont(13);
    font.setWeight(QFont::DemiBold);
    return font;
}
}  // namespace

StatusPill::StatusPill(const TextLookup& texts, QWidget* parent) : QWidget(parent), m_texts(texts) {
    m_pulse.setInterval(kPulseFrameMs);
    connect(&m_pulse, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString StatusPill::text() const {
    return m_texts.text(m_running ? u"status.onAir" : u"status.paused");
}

void StatusPill::setRunning(bool running) {
    // The clock screen calls this on each refresh. Without the early return every call would
    // restart the pulse and throw the dot back to full opacity.
    if (running == m_running) {
        return;
    }
    m_running = running;
    if (running) {
        m_pulseStartMs = AnimationClock::nowMs();
        m_pulse.start();
    } else {
        m_pulse.stop();
    }
    // The two status words differ in width and the size policy is fixed, so the layout has to ask
    // for sizeHint() again.
    updateGeometry();
    update();
}

QSize StatusPill::sizeHint() const {
    const QFontMetrics metrics(pillFont());
    // Margin, dot, gap, word, margin: a word 40 pixels wide gives 14 + 8 + 10 + 40 + 14 = 86.
    // paintEvent() repeats the 14 and the 10, so change them together.
    return {metrics.horizontalAdvance(text()) + 14 + kDot + 10 + 14, kHeight};
}

void StatusPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = m_running ? Palette::green : Palette::textSecondary;
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(Palette::withAlpha(tint, 35), 1));
    painter.setBrush(Palette::withAlpha(tint, m_running ? 14 : 8));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    double dotOpacity = 1.0;
    if (m_running) {
        const double phase = ((AnimationClock::nowMs() - m_pulseStartMs) % 1600) / 1600.0;
        // The cosine term runs from 1 down to 0 and back: opacity is 1.0 at the start, 0.775 after
        // 400 ms, 0.55 at 800 ms and 1.0 again at 1600 ms.
        dotOpacity = 0.55 + 0.45 * (0.5 + 0.5 * qCos(2 * M_PI * phase));
    }
    QColor dot = m_running ? Palette::green : Palette::textMuted;
    dot.setAlphaF(static_cast<float>(dotOpacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    painter.drawEllipse(QRectF(14, (height() - kDot) / 2.0, kDot, kDot));

    painter.setFont(pillFont());
    painter.setPen(m_running ? Palette::greenSoft : Palette::textSecondary);
    painter.drawText(QRectF(14 + kDot + 10, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
