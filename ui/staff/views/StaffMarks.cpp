/*
 * Provides the small marks used for staff: a round avatar with an initial, a green dot whose
 * strength varies with time, and a role label. The two painted widgets work out their look from
 * their own state at each paint, while the label leaves its colours to the style sheet through a
 * property.
 */
#include "ui/staff/views/StaffMarks.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

#include "ui/club/StaffRoles.h"
#include "ui/core/AnimationClock.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

namespace {
constexpr int kRingWidth = 2;
constexpr int kDotSide = 10;
constexpr int kPulseMs = 1600;  // one breath
}  // namespace

// The name is trimmed first, so "  anna" gives "A"; a blank name gives no letter and leaves a
// plain circle.
StaffAvatar::StaffAvatar(const QString& name, StaffRole role, int diameter, QWidget* parent)
    : QWidget(parent), m_initial(name.trimmed().left(1).toUpper()), m_role(role) {
    setObjectName(QStringLiteral("staffAvatar"));
    setFixedSize(diameter, diameter);
}

void StaffAvatar::setOnShift(bool onShift) {
    if (m_onShift != onShift) {
        m_onShift = onShift;
        update();
    }
}

void StaffAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = staffRoleColor(m_role);
    QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_onShift) {
        painter.setPen(QPen(Palette::green, kRingWidth));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the path moves in by half the ring's width to keep the
        // ring inside the circle. For a diameter of 40 the circle is 38 wide, the ring's path 36,
        // and the fill below shrinks to 30, which leaves a narrow gap between them.
        painter.drawEllipse(
            circle.adjusted(kRingWidth / 2.0, kRingWidth / 2.0, -kRingWidth / 2.0, -kRingWidth / 2.0));
        circle = circle.adjusted(kRingWidth + 2, kRingWidth + 2, -kRingWidth - 2, -kRingWidth - 2);
    }
    painter.setPen(QPen(Palette::withAlpha(colour, 45), 1));
    painter.setBrush(Palette::withAlpha(colour, 18));
    painter.drawEllipse(circle);
    // The letter keeps its size with or without the ring.
    QFont font = Theme::uiFont(qRound(height() * 0.4));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(colour.lighter(125));
    painter.drawText(circle, Qt::AlignCenter, m_initial);
}

PulseDot::PulseDot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pulseDot"));
    setFixedSize(kDotSide, kDotSide);
    // The animation only paces the repaints; the dot's strength is read from the animation clock.
    m_pulse.setStartValue(0);
    m_pulse.setEndValue(1);
    m_pulse.setDuration(kPulseMs);
    m_pulse.setLoopCount(-1);
    connect(&m_pulse, &QVariantAnimation::valueChanged, this, [this] { update(); });
    m_startedMs = AnimationClock::nowMs();
    m_pulse.start();
}

void PulseDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Full strength, down to 35 % half-way through the breath, and back.
    const double phase = static_cast<double>((AnimationClock::nowMs() - m_startedMs) % kPulseMs) / kPulseMs;
    // At 0 ms this gives 100, at 400 ms (phase 0.25) 67 after the cut to a whole number, and at
    // 800 ms 35.
    const int percent = static_cast<int>(35 + 65 * std::abs(2 * phase - 1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::withAlpha(Palette::green, percent));
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

QLabel* staffRoleBadge(StaffRole role, const TextLookup& texts, QWidget* parent) {
    auto* badge = new QLabel(texts.text(staffRoleTextKey(role)), parent);
    badge->setObjectName(QStringLiteral("staffRoleBadge"));
    setStyleProperty(badge, "pill", staffRoleTone(role));
    // Keeps a layout from stretching the pill wider than its text.
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}
