/*
 * Plays the live view server without opening a socket. The server object keeps nothing itself: its
 * calls read or write the FakeLiveViewNetwork that the test holds as well. The handlers set on the
 * server are stored there, and the network's own methods call them to act out viewers coming and
 * joining. Destroying the server clears the handlers and the port but leaves the recorded calls
 * for the test to read.
 */
#include "tests/support/FakeLiveViewServer.h"

namespace {
constexpr int kPortsTried = 100;
}  // namespace

void FakeLiveViewNetwork::setViewers(int count) {
    // Stored before the handler runs, so a handler that asks viewerCount() already gets the new
    // number.
    viewers = count;
    if (viewerCountHandler) {
        viewerCountHandler(count);
    }
}

QByteArray FakeLiveViewNetwork::firstMessageOfANewViewer() const {
    if (joinMessageProvider) {
        return joinMessageProvider();
    }
    // Without a provider a new viewer gets the latest broadcast, or an empty message if there was
    // none.
    return broadcasts.isEmpty() ? QByteArray() : broadcasts.back();
}

FakeLiveViewServer::FakeLiveViewServer(std::shared_ptr<FakeLiveViewNetwork> network)
    : m_network(std::move(network)) {
    ++m_network->serversMade;
}

FakeLiveViewServer::~FakeLiveViewServer() {
    // The handlers call into the service that owned this server.
    m_network->viewerCountHandler = nullptr;
    m_network->joinMessageProvider = nullptr;
    m_network->port = 0;
}

LiveViewServer::ListenOutcome FakeLiveViewServer::listen(quint16 port) {
    // Recorded before the outcome is known, so failed attempts appear in listens too.
    m_network->listens.push_back(port);
    // An earlier port is closed first, as the real server does.
    m_network->port = 0;
    ListenOutcome outcome;
    // Checked before takenPorts: with both set, the outcome carries the failure text and not the
    // port-taken one.
    if (!m_network->failure.isEmpty()) {
        outcome.error = m_network->failure;
    } else if (m_network->takenPorts.count(port) != 0) {
        outcome.portTaken = true;
        outcome.error = QStringLiteral("The bound address is already in use");
    } else {
        outcome.listening = true;
        m_network->port = port;
    }
    return outcome;
}

void FakeLiveViewServer::close() {
    ++m_network->closes;
    m_network->port = 0;
    // Dropped with the listening socket; the service itself shows none once off.
    m_network->viewers = 0;
}

void FakeLiveViewServer::setAccessKey(const QString& key) {
    m_network->keys.push_back(key);
}

void FakeLiveViewServer::setPage(const QByteArray& html) {
    m_network->page = html;
}

void FakeLiveViewServer::setInvalidLinkPage(const QByteArray& html) {
    m_network->invalidLinkPage = html;
}

void FakeLiveViewServer::broadcast(const QByteArray& message) {
    m_network->broadcasts.push_back(message);
}

void FakeLiveViewServer::setViewerCountHandler(std::function<void(int)> handler) {
    m_network->viewerCountHandler = std::move(handler);
}

void FakeLiveViewServer::setJoinMessageProvider(std::function<QByteArray()> provider) {
    m_network->joinMessageProvider = std::move(provider);
}

std::optional<quint16> FakeLiveViewServer::nextFreePort(quint16 from) const {
    // An int can pass 65535 where a quint16 would wrap to 0. From 8000 the search covers 8000 to
    // 8099; from 65530 it ends after six ports.
    for (int port = from; port < from + kPortsTried && port <= 65535; ++port) {
        if (m_network->takenPorts.count(static_cast<quint16>(port)) == 0) {
            return static_cast<quint16>(port);
        }
    }
    return std::nullopt;
}

LiveViewService::ServerFactory fakeLiveViewServers(std::shared_ptr<FakeLiveViewNetwork> network) {
    // The factory holds its own reference to the record, and a server made later finds there what
    // an earlier one left.
    return [network]() -> std::unique_ptr<LiveViewServer> {
        return std::make_unique<FakeLiveViewServer>(network);
    };
}
