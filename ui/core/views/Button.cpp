#include "ui/core/views/Button.h"

#include <QEnterEvent>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/core/Palette.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/Theme.h"

namespace {

constexpr qreal kDisabledOpacity = 0.4;
// The styles put only 4 px between icon and text, which looks cramped next to a 16 px glyph.
constexpr int kExtraIconGap = 4;

int iconSide(Button::Size size) {
    switch (size) {
        case Button::Size::Small:
            return 14;
        case Button::Size::Large:
            return 20;
        case Button::Size::Icon:
            return 18;
        case Button::Size::Medium:
            break;
    }
    return 16;
}

}  // namespace

Button::Button(QWidget* parent) : Button(QString(), Variant::Primary, Size::Medium, parent) {}

Button::Button(const QString& text, Variant variant, Size size, QWidget* parent)
    : QPushButton(text, parent), m_variant(variant), m_size(size) {
    setCursor(Qt::PointingHandCursor);
    // Buttons are driven by the mouse and the clock's own keys; a focus frame left on "Start" would also make
    // Space press it a second time.
    setFocusPolicy(Qt::TabFocus);
    restyle();
}

void Button::setVariant(Variant variant) {
    if (variant == m_variant) {
        return;
    }
    m_variant = variant;
    restyle();
}

void Button::setButtonSize(Size size) {
    if (size == m_size) {
        return;
    }
    m_size = size;
    restyle();
}

void Button::setGlow(bool glow) {
    if (glow == m_glow) {
        return;
    }
    m_glow = glow;
    restyle();
}

void Button::setIconName(const QString& name) {
    m_iconName = name;
    updateIcon();
}

QString Button::variantId(Variant variant) {
    switch (variant) {
        case Variant::Secondary:
            return QStringLiteral("secondary");
        case Variant::Ghost:
            return QStringLiteral("ghost");
        case Variant::Danger:
            return QStringLiteral("danger");
        case Variant::Primary:
            break;
    }
    return QStringLiteral("primary");
}

QString Button::sizeId(Size size) {
    switch (size) {
        case Size::Small:
            return QStringLiteral("sm");
        case Size::Large:
            return QStringLiteral("lg");
        case Size::Icon:
            return QStringLiteral("icon");
        case Size::Medium:
            break;
    }
    return QStringLiteral("md");
}

QColor Button::iconColor() const {
    const bool hovered = m_hovered && isEnabled();
    switch (m_variant) {
        case Variant::Primary:
            return Palette::textOnPrimary;
        case Variant::Secondary:
            return Palette::textPrimary;
        case Variant::Ghost:
            return hovered ? Palette::textPrimary : Palette::textSecondary;
        case Variant::Danger:
            return Palette::dangerSoft;
    }
    return Palette::textPrimary;
}

QSize Button::sizeHint() const {
    QSize hint = QPushButton::sizeHint();
    if (!icon().isNull() && !text().isEmpty()) {
        hint.rwidth() += kExtraIconGap;
    }
    return hint;
}

// Draws like QPushButton, except that a button with icon and text asks for a wider icon box: the icon engine
// draws the glyph at the box's left, so the extra width becomes the gap before the text.
void Button::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!option.icon.isNull() && !option.text.isEmpty()) {
        option.iconSize.rwidth() += kExtraIconGap;
    }
    painter.drawControl(QStyle::CE_PushButton, option);
}

void Button::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        updateEffect();
        updateIcon();
    }
}

void Button::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    m_hovered = true;
    if (m_variant == Variant::Ghost) {
        updateIcon();
    }
}

void Button::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    m_hovered = false;
    if (m_variant == Variant::Ghost) {
        updateIcon();
    }
}

void Button::restyle() {
    setProperty("variant", variantId(m_variant));
    setProperty("buttonSize", sizeId(m_size));
    setProperty("glow", m_glow);
    const int side = iconSide(m_size);
    setIconSize(QSize(side, side));
    // Dynamic properties are matched only when the style polishes the widget: now if it already was, else
    // at its first polish.
    repolish(this);
    updateGeometry();
    update();
    updateIcon();
    updateEffect();
}

void Button::updateIcon() {
    setIcon(m_iconName.isEmpty() ? QIcon() : tintedIcon(m_iconName, iconColor()));
}

// A widget carries one graphics effect: the fade of a disabled button wins over the glow.
void Button::updateEffect() {
    if (!isEnabled()) {
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
        if (!fade) {
            fade = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(fade);
        }
        fade->setOpacity(kDisabledOpacity);
        return;
    }
    if (m_glow) {
        auto* glow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect());
        if (!glow) {
            glow = new QGraphicsDropShadowEffect(this);
            setGraphicsEffect(glow);
        }
        glow->setOffset(0, 0);
        glow->setBlurRadius(36);
        glow->setColor(Palette::withAlpha(Palette::green, 55));
        return;
    }
    setGraphicsEffect(nullptr);
}
