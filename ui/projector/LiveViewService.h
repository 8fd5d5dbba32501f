#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "src/host/LiveViewServer.h"
#include "ui/projector/ProjectorSnapshot.h"

class Clock;
class PlayersStore;
class SettingsStore;
class TimerStore;
class TournamentStore;

// The live view as the operator sees it: it follows the settings (on/off, port, access key), runs the web
// server while the live view is on and feeds it the projector's snapshot: at once when the picture changes
// and at least once a second (the page runs the countdown between updates), and to a viewer that joins, the
// picture of that moment first.
class LiveViewService final : public QObject {
    Q_OBJECT
public:
    // Makes the server when the live view is first switched on; null when the network module is missing.
    using ServerFactory = std::function<std::unique_ptr<LiveViewServer>()>;

    enum class Status {
        Off,          // switched off
        Listening,    // serving at `port`
        PortTaken,    // another program holds the chosen port; `freePort` is the next free one, if any
        Failed,       // could not listen for another reason (`error`)
        Unavailable,  // the network module could not be loaded (`error`)
    };

    struct State {
        Status status = Status::Off;
        quint16 port = 0;
        std::optional<quint16> freePort;
        QString error;
        QStringList addresses;  // the machine's IPv4 addresses, private networks first
        int viewers = 0;

        friend bool operator==(const State&, const State&) = default;
    };

    static constexpr int kCheckIntervalMs = 250;
    static constexpr int kMaxSendIntervalMs = 1000;

    LiveViewService(SettingsStore& settings, const TournamentStore& tournament, const TimerStore& timer,
                    const PlayersStore& players, const Clock& clock, ServerFactory serverFactory,
                    QObject* parent = nullptr);
    ~LiveViewService() override;

    // Begins following the settings, serving at once when the live view is on. Until then (the first frame of
    // the window) the state stays Off and the network module unloaded.
    void start();

    const State& state() const { return m_state; }
    // One link per address: "http://<address>:<port>/live/<key>". Empty unless listening.
    QStringList links() const;

    // Switching on makes an access key first when the settings have none.
    void switchOn();
    void switchOff();
    // A new access key: every link given out so far stops working at once.
    void makeNewKey();
    // Chooses another port (the settings keep it) and listens there when on.
    void usePort(quint16 port);

    // What the check timer does every kCheckIntervalMs while serving: sends the picture when it changed or
    // a second has passed, and looks up the addresses again now and then.
    void checkPicture();

Q_SIGNALS:
    void changed();

private:
    void followSettings();
    void startServing();
    void stopServing();
    void send(const ProjectorSnapshot& snapshot);
    // Hands the server both pages in the room's `language`.
    void setPages(RoomLanguage language);
    void setState(State next);
    ProjectorSnapshot currentSnapshot() const;

    SettingsStore& m_settings;
    const TournamentStore& m_tournament;
    const TimerStore& m_timer;
    const PlayersStore& m_players;
    const Clock& m_clock;
    ServerFactory m_serverFactory;
    std::unique_ptr<LiveViewServer> m_server;
    bool m_serverMade = false;
    bool m_started = false;
    State m_state;
    QTimer m_checkTimer;
    // What was sent last and when (the clock's steady time), to send only what changed.
    std::optional<ProjectorSnapshot> m_sent;
    qint64 m_sentAtMs = 0;
    qint64 m_lastAddressCheckMs = 0;
    // The settings the server was last set up with.
    int m_servedPort = 0;
    QString m_servedKey;
    RoomLanguage m_servedLanguage = RoomLanguage::Ukrainian;
};
