/*
 * Builds the cash session screen and redraws it from shared state, keeping no session data of its
 * own. The constructor lays out the header, centre and buttons, wires the signals and then calls
 * refresh(), which derives a new CashClockView from the timer state, the cash settings and the
 * steady clock and pushes it into the widgets. Store changes, resizes and a one-shot frame timer
 * all lead back to refresh(). Button clicks and Space go the other way, to the cash controller,
 * and their handlers touch no widget themselves.
 */
#include "ui/clock/views/CashClockScreen.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "src/base/Clock.h"
#include "ui/clock/CashClockController.h"
#include "ui/clock/ClockLoop.h"
#include "ui/clock/CountdownStyle.h"
#include "ui/clock/views/CashClockHeader.h"
#include "ui/clock/views/ClockKeyBindings.h"
#include "ui/clock/views/CountdownDigits.h"
#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/QuietUpdates.h"
#include "ui/core/views/Theme.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"

namespace {
// The session time counts up and never turns amber or red: it is shown in the countdown's calm colour.
constexpr qint64 kCalmTone = 0;

// Sets no font or colour; the object name is the handle by which a style sheet can address the
// label. Names must be Latin-1.
QLabel* makeText(const char* objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}
}  // namespace

CashClockScreen::CashClockScreen(const AppContext& context, QWidget* parent)
    : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("cashClockScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 20, 28, 28);
    column->setSpacing(0);
    m_header = new CashClockHeader(context, this);
    column->addWidget(m_header);
    buildCentre(column);
    buildControls(column);

    // The pointer is copied into the handlers and used without a check, so the context must hold
    // the controller before this screen is built, and it must outlive the screen's input.
    CashClockController* controller = context.cashController;
    connect(m_start, &Button::clicked, this, [controller] { controller->handleStart(); });
    connect(m_reset, &Button::clicked, this, [controller] { controller->handleReset(); });
    // There are no levels to move between: the arrows are taken and do nothing.
    m_keys = new ClockKeyBindings(this, [controller] { controller->handleStart(); }, {}, {});

    // One shot, re-armed by each refresh() that still needs frames. A refresh caused by a store
    // tick restarts the wait, so the two sources never pile up extra redraws.
    m_frame.setSingleShot(true);
    m_frame.setTimerType(Qt::PreciseTimer);
    connect(&m_frame, &QTimer::timeout, this, &CashClockScreen::refresh);
    // The running session ticks the store every frame, so this also redraws every frame while it runs.
    connect(context.timer, &TimerStore::changed, this, &CashClockScreen::refresh);
    // The blinds come from this store's cash settings, so an edit must redraw even when the clock
    // is stopped and no frame is pending.
    connect(context.tournament, &TournamentStore::changed, this, &CashClockScreen::refresh);
    // Has to come after both build steps, since refresh() uses their widgets without null checks.
    refresh();
}

// Stacks the centre between stretches of 3 above and 4 below, so the group sits a little above the
// middle: 70 spare pixels split into 30 and 40.
void CashClockScreen::buildCentre(QVBoxLayout* column) {
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("cashClockCentre"));
    auto* stack = new QVBoxLayout(centre);
    stack->setContentsMargins(24, 8, 24, 8);
    stack->setSpacing(6);
    stack->addStretch(3);

    const TextLookup& texts = *m_context.texts;
    m_breakBanner = makeText("cashBreakBanner", centre);
    m_breakBanner->setText(texts.text(u"cash.breakNow"));
    // Dims the banner without changing its size, so the pulse never moves the layout. The label
    // owns the effect once it is set.
    m_bannerPulse = new QGraphicsOpacityEffect(m_breakBanner);
    m_breakBanner->setGraphicsEffect(m_bannerPulse);
    stack->addWidget(m_breakBanner, 0, Qt::AlignHCenter);
    stack->addSpacing(14);

    m_sessionLabel = makeText("cashSessionLabel", centre);
    m_sessionLabel->setText(texts.text(u"cash.sessionTime").toUpper());
    stack->addWidget(m_sessionLabel, 0, Qt::AlignHCenter);
    m_sessionDigits = new CountdownDigits(centre);
    // Added without an alignment so the digits get the full width; they centre their own text and
    // bar when painting.
    stack->addWidget(m_sessionDigits);
    stack->addSpacing(14);

    m_blinds = makeText("cashBlinds", centre);
    setStyleProperty(m_blinds, "mono", true);
    stack->addWidget(m_blinds, 0, Qt::AlignHCenter);
    stack->addSpacing(22);

    // Label and value share one container, so showBreakLine() hides or shows both with a single
    // call.
    m_breakLine = new QWidget(centre);
    auto* breakColumn = new QVBoxLayout(m_breakLine);
    breakColumn->setContentsMargins(0, 0, 0, 0);
    breakColumn->setSpacing(2);
    m_breakLineLabel = makeText("cashBreakLabel", m_breakLine);
    m_breakLineValue = makeText("cashBreakValue", m_breakLine);
    setStyleProperty(m_breakLineValue, "mono", true);
    breakColumn->addWidget(m_breakLineLabel, 0, Qt::AlignHCenter);
    breakColumn->addWidget(m_breakLineValue, 0, Qt::AlignHCenter);
    stack->addWidget(m_breakLine, 0, Qt::AlignHCenter);
    stack->addStretch(4);
    column->addWidget(centre, 1);
}

void CashClockScreen::buildControls(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addStretch(1);
    // Created without a caption or icon; the first showRunning() call supplies both.
    m_start = new Button(QString(), Button::Variant::Primary, Button::Size::Large, this);
    m_start->setObjectName(QStringLiteral("cashStartButton"));
    m_start->setMinimumWidth(180);
    m_start->setIconSize(QSize(22, 22));
    m_reset =
        new Button(m_context.texts->text(u"timer.reset"), Button::Variant::Ghost, Button::Size::Large, this);
    m_reset->setObjectName(QStringLiteral("cashResetButton"));
    m_reset->setIconName(QStringLiteral("reset"));
    for (Button* button : {m_start, m_reset}) {
        // The clock keys belong to the whole screen: a focused button must not take Space for itself.
        button->setFocusPolicy(Qt::NoFocus);
    }
    row->addWidget(m_start);
    row->addWidget(m_reset);
    row->addStretch(1);
    column->addLayout(row);
}

// Reads the time once and uses it for the view, the pulse and the digits, so everything in one
// frame shows the same moment.
void CashClockScreen::refresh() {
    const qint64 now = m_context.clock->steadyMs();
    const CashConfig& cash = m_context.tournament->state().cashConfig;
    const CashClockView view = makeCashClockView(m_context.timer->state(), cash, now);

    setVisibleIfChanged(m_breakBanner, view.isOnBreak);
    // The opacity matters only while the banner is visible, so it is left alone outside a break.
    if (view.isOnBreak) {
        m_bannerPulse->setOpacity(countdownPulseOpacity(CountdownTone::Critical, now));
    }
    // Rounds down so a second counts only once it is complete: 59,999 ms gives 59, and 60,000 ms
    // gives 60.
    const auto wholeSeconds = std::floor(static_cast<double>(view.sessionElapsedMs) / 1000.0);
    // The second argument is where a countdown passes its remaining time. A constant there keeps
    // the tone the same from one frame to the next.
    m_sessionDigits->display(formatClock(wholeSeconds), kCalmTone, now);
    setTextIfChanged(m_blinds, formatPlainNumber(cash.smallBlind) + QStringLiteral(" / ") +
                                   formatPlainNumber(cash.bigBlind));
    showBreakLine(view);
    showRunning(view.isRunning);

    // Frames while the digits move or the banner pulses; the running loop's ticks usually come first.
    if (view.isRunning || view.isOnBreak) {
        m_frame.start(ClockLoop::kFrameIntervalMs);
    } else {
        m_frame.stop();
    }
}

// Returns before touching the texts when the line is hidden, so the labels keep their last
// contents; the getters below allow for that.
void CashClockScreen::showBreakLine(const CashClockView& view) {
    const bool shown = view.showsBreakLine();
    setVisibleIfChanged(m_breakLine, shown);
    if (!shown) {
        return;
    }
    setTextIfChanged(m_breakLineLabel,
                     m_context.texts->text(view.isOnBreak ? u"timer.breakTime" : u"cash.nextBreakIn"));
    setTextIfChanged(m_breakLineValue, formatCountdown(static_cast<double>(view.timeToNextBreakMs)));
}

// Runs on every refresh but restyles the button only when the state flips. The stored value starts
// at -1, which matches neither 0 nor 1, so the first call always applies.
void CashClockScreen::showRunning(bool running) {
    if (static_cast<int>(running) == m_shownRunning) {
        return;
    }
    m_shownRunning = running ? 1 : 0;
    m_start->setVariant(running ? Button::Variant::Secondary : Button::Variant::Primary);
    m_start->setGlow(!running);
    m_start->setIconName(running ? QStringLiteral("pause") : QStringLiteral("play"));
    m_start->setText(m_context.texts->text(running ? u"timer.pause" : u"timer.start"));
}

// Asks about visibility relative to this screen, so the answer holds even while the screen itself
// is not shown.
bool CashClockScreen::showsBreakBanner() const {
    return m_breakBanner->isVisibleTo(this);
}
QString CashClockScreen::sessionTimeText() const {
    return m_sessionDigits->text();
}
QString CashClockScreen::blindsText() const {
    return m_blinds->text();
}
bool CashClockScreen::showsBreakLine() const {
    return m_breakLine->isVisibleTo(this);
}
// Checks visibility first because a hidden label may still hold text from an earlier break.
QString CashClockScreen::breakLineLabel() const {
    return showsBreakLine() ? m_breakLineLabel->text() : QString();
}
QString CashClockScreen::breakLineValue() const {
    return showsBreakLine() ? m_breakLineValue->text() : QString();
}

// The digits take their size from the window width inside display(). A stopped clock has no frames
// coming, so the new size has to be applied here.
void CashClockScreen::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    refresh();
}
