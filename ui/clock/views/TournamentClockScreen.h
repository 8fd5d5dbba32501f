#pragma once

#include <QFrame>
#include <QTimer>

#include "ui/core/AppContext.h"
#include "ui/game/TimerStore.h"

class ClockControls;
class ClockDisplay;
class ClockKeyBindings;
class InterruptionNotice;
class PoolChangedNotice;
class QHBoxLayout;
class QuickAddPlayer;
class StatusPill;

// The "timer" tab in tournament mode: status and quick registration on top, the clock in the middle, the
// controls below. It only shows and commands the clock: the clock's own loop runs whatever tab is shown.
class TournamentClockScreen final : public QFrame {
    Q_OBJECT
public:
    TournamentClockScreen(const AppContext& context, QWidget* parent = nullptr);

    ClockDisplay* display() const { return m_display; }
    ClockControls* controls() const { return m_controls; }
    QuickAddPlayer* quickAdd() const { return m_quickAdd; }
    StatusPill* statusPill() const { return m_status; }
    PoolChangedNotice* poolChangedNotice() const { return m_poolChanged; }
    InterruptionNotice* interruptionNotice() const { return m_interruption; }
    // The right end of the header, for the game's own actions (finishing it, the ICM calculator).
    QHBoxLayout* headerActions() const { return m_headerActions; }

    // Redraws from the stores as of now.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleNextFrame(bool animating);
    // Not per frame: the pool moves only with the roster and the settings.
    void showPoolChange();

    const AppContext& m_context;
    StatusPill* m_status = nullptr;
    QuickAddPlayer* m_quickAdd = nullptr;
    PoolChangedNotice* m_poolChanged = nullptr;
    QHBoxLayout* m_headerActions = nullptr;
    InterruptionNotice* m_interruption = nullptr;
    ClockDisplay* m_display = nullptr;
    ClockControls* m_controls = nullptr;
    ClockKeyBindings* m_keys = nullptr;
    QTimer m_frame;
    TimerState m_shownTimer;
};
