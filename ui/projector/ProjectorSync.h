#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "ui/projector/ProjectorSnapshot.h"

class Clock;
class PlayersStore;
class SettingsStore;
class TimerStore;
class TournamentStore;

// Feeds the projector window while the projector is open: a whole snapshot every 100 ms (the first at once),
// and the background picture at once and again half a second later, since the projector may not be
// listening yet. It sends into the void while nobody listens; there is no handshake. Everything is read from
// the stores at the moment of sending.
class ProjectorSync final : public QObject {
    Q_OBJECT
public:
    static constexpr int kSnapshotIntervalMs = 100;
    static constexpr int kBackgroundResendMs = 500;

    ProjectorSync(const SettingsStore& settings, const TournamentStore& tournament, const TimerStore& timer,
                  const PlayersStore& players, const Clock& clock, QObject* parent = nullptr);

    bool isActive() const { return m_active; }

Q_SIGNALS:
    void snapshotSent(const ProjectorSnapshot& snapshot);
    // A data URL; the empty text: no picture.
    void backgroundSent(const QString& dataUrl);

private:
    void followStores();
    void sendSnapshot();
    void sendBackground();

    const SettingsStore& m_settings;
    const TournamentStore& m_tournament;
    const TimerStore& m_timer;
    const PlayersStore& m_players;
    const Clock& m_clock;
    QTimer m_snapshotTimer;
    QTimer m_backgroundResend;
    bool m_active = false;
    QString m_sentBackground;
};
