/*
 * Lays out the four clock buttons in a centred row and turns their clicks into the widget's own
 * signals, so it never changes the clock itself. State comes back only through showView(), which
 * sets which level buttons are enabled and switches the middle button between start and pause.
 */
#include "ui/clock/views/ClockControls.h"

#include <QFrame>
#include <QHBoxLayout>

#include "ui/clock/ClockView.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

ClockControls::ClockControls(const TextLookup& texts, QWidget* parent) : QWidget(parent), m_texts(texts) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addStretch(1);

    m_previous = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, this);
    m_previous->setIconName(QStringLiteral("skip-back"));
    m_previous->setToolTip(texts.text(u"timer.prevLevel"));
    m_previous->setFixedSize(52, 52);
    m_previous->setIconSize(QSize(24, 24));

    // Gets its caption and icon from the first showView() call; until then it is blank.
    m_start = new Button(QString(), Button::Variant::Primary, Button::Size::Large, this);
    m_start->setMinimumWidth(200);
    m_start->setIconSize(QSize(22, 22));

    m_next = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, this);
    m_next->setIconName(QStringLiteral("skip-forward"));
    m_next->setToolTip(texts.text(u"timer.nextLevel"));
    m_next->setFixedSize(52, 52);
    m_next->setIconSize(QSize(24, 24));

    auto* separator = new QFrame(this);
    setStyleProperty(separator, "separator", true);
    separator->setFixedSize(1, 32);

    m_reset = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, this);
    m_reset->setIconName(QStringLiteral("reset"));
    m_reset->setToolTip(texts.text(u"timer.reset"));

    for (Button* button : {m_previous, m_start, m_next, m_reset}) {
        // The clock keys belong to the whole screen: a focused button must not take Space for itself.
        button->setFocusPolicy(Qt::NoFocus);
    }
    row->addWidget(m_previous);
    row->addWidget(m_start);
    row->addWidget(m_next);
    row->addSpacing(4);
    row->addWidget(separator);
    row->addSpacing(4);
    row->addWidget(m_reset);
    row->addStretch(1);

    // Signals are connected straight to signals, so whoever owns this widget decides what a click
    // does.
    connect(m_previous, &Button::clicked, this, &ClockControls::previousClicked);
    connect(m_start, &Button::clicked, this, &ClockControls::startClicked);
    connect(m_next, &Button::clicked, this, &ClockControls::nextClicked);
    connect(m_reset, &Button::clicked, this, &ClockControls::resetClicked);
}

// Previous is off at the first level and Next at the last: with 5 levels, index 0 disables
// Previous and index 4 disables Next, while a single level disables both. This runs before the
// early return because the level can change while the running state stays the same.
void ClockControls::showView(const ClockView& view) {
    m_previous->setEnabled(view.currentLevelIndex > 0);
    m_next->setEnabled(view.currentLevelIndex < view.levelsCount - 1);
    const int running = view.isRunning ? 1 : 0;
    if (running == m_shownRunning) {
        return;
    }
    // Remembers what the button shows, so repeated calls with the same state skip the variant,
    // glow, icon and text updates.
    m_shownRunning = running;
    if (view.isRunning) {
        m_start->setVariant(Button::Variant::Secondary);
        m_start->setGlow(false);
        m_start->setIconName(QStringLiteral("pause"));
        m_start->setText(m_texts.text(u"timer.pause"));
    } else {
        m_start->setVariant(Button::Variant::Primary);
        m_start->setGlow(true);
        m_start->setIconName(QStringLiteral("play"));
        m_start->setText(m_texts.text(u"timer.start"));
    }
}
