/*
 * Lays out the tournament clock and redraws it from the stores. Each refresh() builds a view from
 * the timer state, hands it to the child widgets and arms a single-shot timer for the next
 * refresh. When neither the clock nor an animation runs, that timer is stopped, and a store change
 * or a resize starts the next redraw. Buttons and keys only command the controller or the timer
 * store; what is drawn comes from the stores.
 */
#include "ui/clock/views/TournamentClockScreen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "src/base/Clock.h"
#include "ui/clock/ClockInterruption.h"
#include "ui/clock/ClockView.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/clock/views/ClockControls.h"
#include "ui/clock/views/ClockDisplay.h"
#include "ui/clock/views/ClockKeyBindings.h"
#include "ui/clock/views/InterruptionNotice.h"
#include "ui/clock/views/QuickAddPlayer.h"
#include "ui/clock/views/StatusPill.h"
#include "ui/finish/views/FinishGameButton.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/prizes/FinalizationCheck.h"
#include "ui/prizes/views/IcmButton.h"
#include "ui/prizes/views/PoolChangedNotice.h"

namespace {
// Smooth enough for the pulse and the fade, only while they run.
constexpr int kAnimationFrameMs = 33;
}

TournamentClockScreen::TournamentClockScreen(const AppContext& context, QWidget* parent)
    : QFrame(parent), m_context(context) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 20, 28, 28);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    m_status = new StatusPill(*context.texts, this);
    m_quickAdd = new QuickAddPlayer(*context.texts, *context.players, this);
    header->addWidget(m_status);
    header->addWidget(m_quickAdd);
    header->addStretch(1);
    m_poolChanged = new PoolChangedNotice(*context.texts, this);
    header->addWidget(m_poolChanged);
    m_headerActions = new QHBoxLayout;
    m_headerActions->setSpacing(10);
    // The typed stacks live in the button, so they last exactly as long as this screen is shown.
    m_headerActions->addWidget(new IcmButton(context, this));
    m_headerActions->addWidget(new FinishGameButton(context, this));
    header->addLayout(m_headerActions);
    column->addLayout(header);

    // The wording callback and m_context both refer to the caller's AppContext, which therefore
    // has to outlive this screen.
    m_interruption = new InterruptionNotice(
        *context.texts,
        [&context] {
            return clockInterruptionText(*context.texts, context.timer->state(), context.tournament->state().levels,
                                         context.clock->nowMs());
        },
        this);
    column->addWidget(m_interruption);

    m_display = new ClockDisplay(*context.texts, this);
    // The stretch factor gives the display the spare height, while the notice above and the
    // controls below keep to their own.
    column->addWidget(m_display, 1);
    m_controls = new ClockControls(*context.texts, this);
    column->addWidget(m_controls);

    TournamentClockController* controller = context.clockController;
    connect(m_controls, &ClockControls::startClicked, this, [controller] { controller->handleStart(); });
    connect(m_controls, &ClockControls::nextClicked, this, [controller] { controller->handleNext(); });
    connect(m_controls, &ClockControls::previousClicked, this, [controller] { controller->handlePrev(); });
    connect(m_controls, &ClockControls::resetClicked, this, [controller] { controller->handleReset(); });
    // Resuming is the same command as the start button, so both follow one path through the
    // controller.
    connect(m_interruption, &InterruptionNotice::resumeClicked, this, [controller] { controller->handleStart(); });
    connect(m_interruption, &InterruptionNotice::dismissClicked, context.timer, &TimerStore::dismissInterruption);
    // The keys get the same start, next and previous commands as the buttons; reset is not handed
    // to them.
    m_keys = new ClockKeyBindings(
        this, [controller] { controller->handleStart(); }, [controller] { controller->handleNext(); },
        [controller] { controller->handlePrev(); });

    // Single-shot because scheduleNextFrame() chooses a new delay after each redraw.
    m_frame.setSingleShot(true);
    // A coarse timer may be off by about 5 %, some 50 ms on a one-second wait, far more than the 2
    // ms margin scheduleNextFrame() adds.
    m_frame.setTimerType(Qt::PreciseTimer);
    connect(&m_frame, &QTimer::timeout, this, &TournamentClockScreen::refresh);
    connect(context.timer, &TimerStore::changed, this, [this] {
        // The running clock writes its elapsed time every frame; the screen's own frames redraw that. Any
        // other change (start, pause, a move, an advance) is shown at once.
        TimerState seen = m_context.timer->state();
        // Copies the drawn elapsed time over the new one so that the comparison sees only the
        // other fields. If 5000 ms was drawn and the store now holds 5033 with all else equal, the
        // states match and no extra redraw happens.
        seen.totalElapsedMs = m_shownTimer.totalElapsedMs;
        // With no frame pending, nothing else would bring the picture up to date, so then even a
        // change in elapsed time alone is drawn.
        if (!m_frame.isActive() || seen != m_shownTimer) {
            refresh();
        }
    });
    connect(context.tournament, &TournamentStore::changed, this, &TournamentClockScreen::refresh);
    connect(context.tournament, &TournamentStore::changed, this, &TournamentClockScreen::showPoolChange);
    connect(context.players, &PlayersStore::changed, this, &TournamentClockScreen::showPoolChange);
    // Comes last because refresh() uses the status pill, notice, display and controls, which must
    // all exist by now.
    refresh();
    showPoolChange();
}

void TournamentClockScreen::showPoolChange() {
    m_poolChanged->showChanged(
        poolChangedSinceFinalization(m_context.tournament->state(), m_context.players->state().players));
}

void TournamentClockScreen::refresh() {
    const qint64 now = m_context.clock->steadyMs();
    // Keeps the very state being drawn, since the handler of TimerStore::changed compares later
    // states with it.
    m_shownTimer = m_context.timer->state();
    const ClockView view = makeClockView(m_shownTimer, m_context.tournament->state().levels, now);
    m_status->setRunning(view.isRunning);
    m_interruption->refresh();
    const bool animating = m_display->showView(view, now);
    m_controls->showView(view);
    // A running clock needs further frames even without an animation, and a fade needs them even
    // when the clock is paused.
    scheduleNextFrame(animating || view.isRunning);
}

void TournamentClockScreen::scheduleNextFrame(bool wanted) {
    if (!wanted) {
        m_frame.stop();
        return;
    }
    // Reads the time again, so the delay counts from after the drawing and not from the start of
    // refresh().
    const qint64 now = m_context.clock->steadyMs();
    const ClockView view = makeClockView(m_context.timer->state(), m_context.tournament->state().levels, now);
    int delay = kAnimationFrameMs;
    if (view.isRunning && view.timeRemainingMs > 60'000) {
        // Outside the last minute nothing moves between two seconds: wake up just after the next one.
        const qint64 intoSecond = view.timeRemainingMs % 1000;
        // With 75,400 ms left the screen wakes after 402 ms, at 74,998, just past the change of
        // second. At exactly 75,000 it waits 2 ms. The upper bound matters only for 999 ms into a
        // second, where 1001 becomes 1000 and still lands past the change.
        delay = static_cast<int>(std::clamp<qint64>(intoSecond + 2, 2, 1000));
    }
    // Starting a pending timer replaces its timeout, so refreshes caused by store changes never
    // pile up extra frames.
    m_frame.start(delay);
}

void TournamentClockScreen::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A paused clock has no frame pending, so the new size has to trigger the redraw itself.
    refresh();
}
