/*
 * Turns changes in the stores into a feed of signals that starts and stops with the projector. The
 * settings and tournament stores both report to one method, which compares the open flag with the
 * state it remembers, so it acts once on opening and once on closing, and in between only looks
 * for a new background. A repeating timer then sends freshly built snapshots, while a single-shot
 * one repeats the background last remembered.
 */
#include "ui/projector/ProjectorSync.h"

#include "src/base/Clock.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/projector/SnapshotBuilding.h"

ProjectorSync::ProjectorSync(const SettingsStore& settings, const TournamentStore& tournament,
                             const TimerStore& timer, const PlayersStore& players, const Clock& clock,
                             QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_tournament(tournament),
      m_timer(timer),
      m_players(players),
      m_clock(clock) {
    m_snapshotTimer.setInterval(kSnapshotIntervalMs);
    m_snapshotTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_snapshotTimer, &QTimer::timeout, this, &ProjectorSync::sendSnapshot);
    m_backgroundResend.setSingleShot(true);
    m_backgroundResend.setInterval(kBackgroundResendMs);
    connect(&m_backgroundResend, &QTimer::timeout, this, &ProjectorSync::sendBackground);

    connect(&m_settings, &SettingsStore::changed, this, &ProjectorSync::followStores);
    connect(&m_tournament, &TournamentStore::changed, this, &ProjectorSync::followStores);
    // The projector may already be open at this point. Nobody can have connected to this object's
    // signals yet, so what goes out here is lost; the repeating timer and the background resend
    // make up for it.
    followStores();
}

void ProjectorSync::followStores() {
    const bool open = m_settings.state().projectorOpen;
    if (open != m_active) {
        m_active = open;
        if (!open) {
            m_snapshotTimer.stop();
            m_backgroundResend.stop();
            return;
        }
        // Sent by hand, because the timer first fires only after a full interval.
        sendSnapshot();
        m_snapshotTimer.start();
        m_sentBackground = effectiveProjectorBackground(m_tournament.state(), m_settings.state());
        sendBackground();
        m_backgroundResend.start();  // restarting drops a resend still pending
        return;
    }
    if (!m_active) {
        return;
    }
    const QString& background = effectiveProjectorBackground(m_tournament.state(), m_settings.state());
    if (background != m_sentBackground) {
        // Remembered before sending: both this send and the delayed one emit the stored text.
        m_sentBackground = background;
        sendBackground();
        m_backgroundResend.start();
    }
}

void ProjectorSync::sendSnapshot() {
    Q_EMIT snapshotSent(buildProjectorSnapshot(m_settings.state(), m_tournament.state(), m_timer.state(),
                                               m_players.state().players, m_clock.steadyMs()));
}

void ProjectorSync::sendBackground() {
    Q_EMIT backgroundSent(m_sentBackground);
}
