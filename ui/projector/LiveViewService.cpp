/*
 * Runs the live view: it follows the settings store to start, stop or adjust a server, and sends
 * viewers the current picture. The public switches mostly write settings; followSettings()
 * compares those with what is being served and does the work. While listening, a timer calls
 * checkPicture(), which broadcasts when the page's own countdown no longer matches or a message is
 * due. Status, port, addresses and viewer count live in one State, replaced through setState(),
 * which emits changed().
 */
#include "ui/projector/LiveViewService.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <array>

#include "src/base/Clock.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/projector/LiveViewMessage.h"
#include "ui/projector/LiveViewPages.h"
#include "ui/projector/SnapshotBuilding.h"

namespace {

// The network may come up after the live view (a laptop joining the club's Wi-Fi): the addresses are looked
// up again this often while serving.
constexpr int kAddressRefreshMs = 5000;

// 128 bits from the system's random source, as 32 hex digits.
QString newAccessKey() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QString key;
    for (const quint32 word : words) {
        // Each word is padded to 8 digits, so 0x1f gives "0000001f". Without the padding a small
        // word would shorten the key and isAccessKey() would refuse it.
        key += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    }
    return key;
}

// Upper-case digits do not match; followSettings() replaces a key that fails here with a fresh
// one.
bool isAccessKey(const QString& key) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}$"));
    return pattern.match(key).hasMatch();
}

}  // namespace

// The stores and the clock are kept by reference and must outlive the service. Nothing is served
// until start().
LiveViewService::LiveViewService(SettingsStore& settings, const TournamentStore& tournament,
                                 const TimerStore& timer, const PlayersStore& players, const Clock& clock,
                                 ServerFactory serverFactory, QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_tournament(tournament),
      m_timer(timer),
      m_players(players),
      m_clock(clock),
      m_serverFactory(std::move(serverFactory)) {
    m_checkTimer.setInterval(kCheckIntervalMs);
    connect(&m_checkTimer, &QTimer::timeout, this, &LiveViewService::checkPicture);
}

void LiveViewService::start() {
    // A second call must not connect again, or each settings change would be handled twice;
    // switchOn() relies on this.
    if (m_started) {
        return;
    }
    m_started = true;
    connect(&m_settings, &SettingsStore::changed, this, &LiveViewService::followSettings);
    followSettings();
}

LiveViewService::~LiveViewService() {
    if (m_server) {
        // Both handlers capture this, so they are taken off before close(): nothing the closing
        // sets off can call back into a service being destroyed.
        m_server->setViewerCountHandler({});
        m_server->setJoinMessageProvider({});
        m_server->close();
    }
}

QStringList LiveViewService::links() const {
    QStringList links;
    // Addresses and port describe a reachable server only while listening, so every other status
    // gives no links.
    if (m_state.status != Status::Listening) {
        return links;
    }
    const QString path = liveViewPagePath(m_settings.state().liveViewKey);
    for (const QString& address : m_state.addresses) {
        links << QStringLiteral("http://%1:%2%3").arg(address).arg(m_state.port).arg(path);
    }
    return links;
}

void LiveViewService::switchOn() {
    start();  // the operator's own switch: the window is up
    // The key is settled before the switch is turned on, so serving starts with its final key. A
    // valid key is kept, and earlier links work again after an off and on.
    if (!isAccessKey(m_settings.state().liveViewKey)) {
        m_settings.setLiveViewKey(newAccessKey());
    }
    m_settings.setLiveViewEnabled(true);
}

void LiveViewService::switchOff() {
    m_settings.setLiveViewEnabled(false);
}

void LiveViewService::makeNewKey() {
    // Just writes the setting; followSettings() hands the key to a running server and reports the
    // changed links.
    m_settings.setLiveViewKey(newAccessKey());
}

void LiveViewService::usePort(quint16 port) {
    // A port already being listened on needs no restart. After a failure the same port goes on, so
    // that it can be tried again.
    if (port == m_settings.state().liveViewPort && m_state.status == Status::Listening) {
        return;
    }
    m_settings.setLiveViewPort(port);
    // The same port again (taken a moment ago, perhaps free now): try it once more.
    if (m_started && port == m_servedPort && m_settings.state().liveViewEnabled) {
        startServing();
    }
}

void LiveViewService::followSettings() {
    const SettingsState& settings = m_settings.state();
    if (!settings.liveViewEnabled) {
        if (m_state.status != Status::Off) {
            stopServing();
        }
        return;
    }
    if (!isAccessKey(settings.liveViewKey)) {
        // A kept state from before the key, or edited by hand: a fresh key (this comes back here).
        m_settings.setLiveViewKey(newAccessKey());
        return;
    }
    // A failed start keeps its status and m_servedPort, so an unrelated settings change does not
    // retry the same port. stopServing() goes back to Off, which lets the next switch-on through.
    if (m_state.status == Status::Off || settings.liveViewPort != m_servedPort) {
        startServing();
        return;
    }
    // Language and key are changed on the running server without a restart. The server is null
    // when the factory gave none, though the status is then not Off.
    if (settings.roomLanguage != m_servedLanguage && m_server) {
        setPages(settings.roomLanguage);
    }
    if (settings.liveViewKey != m_servedKey && m_server) {
        m_servedKey = settings.liveViewKey;
        m_server->setAccessKey(m_servedKey);
        Q_EMIT changed();  // the links changed
    }
}

void LiveViewService::startServing() {
    // The factory is asked once; the flag remembers a null answer as well, so later starts go
    // straight to Unavailable.
    if (!m_serverMade) {
        m_serverMade = true;
        m_server = m_serverFactory ? m_serverFactory() : nullptr;
        if (m_server) {
            m_server->setViewerCountHandler([this](int count) {
                State next = m_state;
                next.viewers = count;
                setState(std::move(next));
            });
            // Nothing is sent while nobody watches, so the last message may be hours old: a newcomer gets the
            // picture of this moment.
            m_server->setJoinMessageProvider([this] { return liveViewMessageText(currentSnapshot()); });
        }
    }
    const SettingsState& settings = m_settings.state();
    m_servedPort = settings.liveViewPort;
    m_servedKey = settings.liveViewKey;
    // Stopped before the outcome is known: checkPicture() uses the server unchecked, so the timer
    // may run only after a successful listen().
    m_checkTimer.stop();
    m_sent.reset();
    if (!m_server) {
        setState({Status::Unavailable, 0, std::nullopt, {}, {}, 0});
        return;
    }
    m_server->setAccessKey(m_servedKey);
    // The room's language may have changed while the live view was off.
    setPages(settings.roomLanguage);
    const auto port = static_cast<quint16>(m_servedPort);
    const LiveViewServer::ListenOutcome outcome = m_server->listen(port);
    if (!outcome.listening) {
        State failed;
        failed.status = outcome.portTaken ? Status::PortTaken : Status::Failed;
        failed.port = port;
        failed.error = outcome.error;
        // With port 8080 taken the search starts at 8081. At 65535 there is no next port, and
        // adding 1 would wrap to 0 in 16 bits.
        if (outcome.portTaken && port < 65535) {
            failed.freePort = m_server->nextFreePort(port + 1);
        }
        setState(std::move(failed));
        return;
    }
    State listening;
    listening.status = Status::Listening;
    listening.port = m_server->port();
    listening.addresses = m_server->localAddresses();
    listening.viewers = m_server->viewerCount();
    setState(std::move(listening));
    m_lastAddressCheckMs = m_clock.steadyMs();
    m_checkTimer.start();
    // Gives checkPicture() its first picture to compare with.
    send(currentSnapshot());
}

// Needs a server; both callers check for one first.
void LiveViewService::setPages(RoomLanguage language) {
    m_servedLanguage = language;
    m_server->setPage(liveViewPage(language));
    m_server->setInvalidLinkPage(invalidLinkPage(language));
}

void LiveViewService::stopServing() {
    m_checkTimer.stop();
    m_sent.reset();
    // Forgets the port, so that no later port setting is mistaken for the one being served.
    m_servedPort = 0;
    if (m_server) {
        m_server->close();
    }
    setState({});
}

ProjectorSnapshot LiveViewService::currentSnapshot() const {
    return buildProjectorSnapshot(m_settings.state(), m_tournament.state(), m_timer.state(),
                                  m_players.state().players, m_clock.steadyMs());
}

void LiveViewService::checkPicture() {
    const qint64 now = m_clock.steadyMs();
    // Done before the viewer check, so the links stay current even while nobody watches. An
    // unchanged list leaves the state equal and emits nothing.
    if (now - m_lastAddressCheckMs >= kAddressRefreshMs) {
        m_lastAddressCheckMs = now;
        State next = m_state;
        next.addresses = m_server->localAddresses();
        setState(std::move(next));
    }
    if (m_state.viewers == 0) {
        return;
    }
    const ProjectorSnapshot snapshot = currentSnapshot();
    const qint64 elapsed = now - m_sentAtMs;
    // Sent a check early rather than a check late, so that a second never passes without a message.
    const bool due = elapsed + kCheckIntervalMs > kMaxSendIntervalMs;
    // Compared with the last picture sent, not the last one checked, so small drifts add up until
    // they pass the tolerance.
    if (!m_sent || due || liveViewPictureChanged(*m_sent, snapshot, elapsed)) {
        send(snapshot);
    }
}

void LiveViewService::send(const ProjectorSnapshot& snapshot) {
    m_server->broadcast(liveViewMessageText(snapshot));
    // Picture and time are kept as a pair: the next check counts its elapsed time from here.
    m_sent = snapshot;
    m_sentAtMs = m_clock.steadyMs();
}

void LiveViewService::setState(State next) {
    // Callers may pass a state without checking whether it differs; listeners hear of real changes
    // only. The new state is in place before the signal, so a listener that asks for links() gets
    // the new ones.
    if (next == m_state) {
        return;
    }
    m_state = std::move(next);
    Q_EMIT changed();
}
