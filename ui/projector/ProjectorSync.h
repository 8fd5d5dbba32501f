#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class Clock;
class EventBus;
class PlayersStore;
class SettingsStore;
class TimerStore;
class TournamentStore;

// Feeds the projector window while the projector is open: a whole snapshot as "timer-sync" every 100 ms
// (the first at once), and the background picture as "projector-bg" at once and again half a second later,
// since the projector may not be listening yet. It sends into the void while nobody listens; there is no
// handshake. Everything is read from the stores at the moment of sending.
class ProjectorSync final : public QObject {
    Q_OBJECT
public:
    static constexpr int kSnapshotIntervalMs = 100;
    static constexpr int kBackgroundResendMs = 500;

    ProjectorSync(const SettingsStore& settings, const TournamentStore& tournament, const TimerStore& timer,
                  const PlayersStore& players, const Clock& clock, EventBus& events,
                  QObject* parent = nullptr);

    bool isActive() const { return m_active; }

private:
    void followStores();
    void sendSnapshot();
    void sendBackground();

    const SettingsStore& m_settings;
    const TournamentStore& m_tournament;
    const TimerStore& m_timer;
    const PlayersStore& m_players;
    const Clock& m_clock;
    EventBus& m_events;
    QTimer m_snapshotTimer;
    QTimer m_backgroundResend;
    bool m_active = false;
    QString m_sentBackground;
};
