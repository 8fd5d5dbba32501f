#include "src/host/LiveViewHttpServer.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxPortsTried = 100;
// Connections not (yet) on the channel allowed at once, beyond one for every possible viewer (after a restart
// every page reconnects at the same moment), so that a flood cannot use up the process's file handles.
constexpr int kSpareRequestConnections = 32;

// Qt's own debug output of the server and the sockets prints request paths, and every path holds the access
// key: those categories stay silent whatever the logging rules say.
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;
void keepNetworkDebugQuiet(QLoggingCategory* category) {
    if (g_previousFilter != nullptr) {
        g_previousFilter(category);
    }
    const QByteArray name(category->categoryName());
    if (name.startsWith("qt.httpserver") || name.startsWith("qt.websockets")) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

void installQuietNetworkLogging() {
    static const bool installed = [] {
        g_previousFilter = QLoggingCategory::installFilter(keepNetworkDebugQuiet);
        return true;
    }();
    Q_UNUSED(installed);
}

// Compares without stopping at the first difference, so that the time taken tells nothing about the key.
bool sameKey(QStringView given, QStringView key) {
    if (key.isEmpty() || given.size() != key.size()) {
        return false;
    }
    char16_t difference = 0;
    for (qsizetype i = 0; i < key.size(); ++i) {
        difference |= given[i].unicode() ^ key[i].unicode();
    }
    return difference == 0;
}

enum class PathKind { Other, Page, Channel };

// What a request path asks for, and with which key (a view into the path, which must outlive it).
struct PathRequest {
    PathKind kind = PathKind::Other;
    QStringView key;
};

PathRequest readPath(QStringView path) {
    const QStringView prefix = u"/live/";
    if (!path.startsWith(prefix)) {
        return {};
    }
    QStringView rest = path.mid(prefix.size());
    const QStringView channel = u"/channel";
    if (rest.endsWith(channel)) {
        return {PathKind::Channel, rest.chopped(channel.size())};
    }
    if (rest.endsWith(u'/')) {
        rest.chop(1);
    }
    if (rest.isEmpty() || rest.contains(u'/')) {
        return {};
    }
    return {PathKind::Page, rest};
}

bool isPrivateIPv4(const QHostAddress& address) {
    return address.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8) ||
           address.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12) ||
           address.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16);
}

enum class Answer { NotFound, InvalidLink, Page, Channel };

bool isWebSocketUpgrade(const QHttpServerRequest& request) {
    return request.value(QByteArrayLiteral("upgrade"))
               .compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) == 0;
}

// Answers the page, and lets the channel's upgrade through (Qt then hands the connection to the WebSocket
// server); a page link with another key gets 404 with the invalid-link page, everything else 404 with an
// empty body.
class PageServer final : public QAbstractHttpServer {
public:
    std::function<void(QTcpSocket*)> requestArrived;
    std::function<Answer(const QHttpServerRequest&)> judge;
    QByteArray page;
    QByteArray invalidLinkPage;

protected:
    // Called for every complete request, the channel's upgrade included.
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        requestArrived(socket);
        switch (judge(request)) {
            case Answer::Channel:
                return true;
            case Answer::Page:
                writePage(makeResponder(request, socket), page, QHttpServerResponder::StatusCode::Ok);
                return true;
            case Answer::InvalidLink:
                if (invalidLinkPage.isEmpty()) {
                    break;
                }
                writePage(makeResponder(request, socket), invalidLinkPage,
                          QHttpServerResponder::StatusCode::NotFound);
                return true;
            case Answer::NotFound:
                break;
        }
        // An upgrade refused here is answered by missingHandler() and its connection closed.
        return false;
    }

    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    static void writePage(QHttpServerResponder responder, const QByteArray& html,
                          QHttpServerResponder::StatusCode status) {
        responder.write(html,
                        {{"Content-Type", "text/html; charset=utf-8"},
                         {"Cache-Control", "no-store"},
                         {"Referrer-Policy", "no-referrer"},
                         {"X-Content-Type-Options", "nosniff"},
                         {"Content-Security-Policy",
                          "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; "
                          "connect-src 'self' ws: wss:; img-src data:; base-uri 'none'; form-action 'none'; "
                          "frame-ancestors 'none'"}},
                        status);
    }
};

// Makes each incoming socket itself, so that the limits are in place before the HTTP server reads a byte.
class GuardedTcpServer final : public QTcpServer {
public:
    std::function<bool(QTcpSocket*)> admit;

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor) || !admit(socket)) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        addPendingConnection(socket);
    }
};

}  // namespace

class LiveViewHttpServer::Impl final : public QObject {
public:
    explicit Impl(Limits limits) : m_limits(limits) {
        installQuietNetworkLogging();
        m_heartbeat.setInterval(std::max(1, std::min(m_limits.pingIntervalMs, m_limits.pongTimeoutMs) / 4));
        QObject::connect(&m_heartbeat, &QTimer::timeout, this, [this] { heartbeat(); });
    }

    ~Impl() override {
        // Their owner is going away.
        m_viewerCountHandler = nullptr;
        m_joinMessageProvider = nullptr;
        close();
    }

    ListenOutcome listen(quint16 port) {
        close();
        auto tcp = std::make_unique<GuardedTcpServer>();
        tcp->admit = [this](QTcpSocket* socket) { return admit(socket); };
        if (!tcp->listen(QHostAddress::AnyIPv4, port)) {
            return {false, tcp->serverError() == QAbstractSocket::AddressInUseError, tcp->errorString()};
        }
        m_http = std::make_unique<PageServer>();
        m_http->page = m_page;
        m_http->invalidLinkPage = m_invalidLinkPage;
        m_http->requestArrived = [this](QTcpSocket* socket) { requestArrived(socket); };
        m_http->judge = [this](const QHttpServerRequest& request) { return judge(request); };
        QObject::connect(m_http.get(), &QAbstractHttpServer::newWebSocketConnection, this,
                         [this] { takeWebSockets(); });
        m_tcp = tcp.release();
        m_http->bind(m_tcp);  // the HTTP server owns it from here
        m_heartbeat.start();
        return {true, false, {}};
    }

    void close() {
        m_heartbeat.stop();
        for (const RequestConnection& connection : std::exchange(m_requestSockets, {})) {
            if (connection.socket) {
                connection.socket->abort();
            }
        }
        const bool hadViewers = !m_viewers.empty();
        for (Viewer& viewer : m_viewers) {
            viewer.socket->disconnect(this);
            viewer.socket->abort();
        }
        m_viewers.clear();
        m_tcp = nullptr;
        m_http.reset();
        if (hadViewers) {
            reportViewerCount();
        }
    }

    quint16 port() const { return m_tcp != nullptr && m_tcp->isListening() ? m_tcp->serverPort() : 0; }

    void setAccessKey(const QString& key) {
        m_key = key;
        // Links with the old key stop working at once: the page learns why and stops reconnecting.
        dropViewersWhere([this](const Viewer& viewer) { return !sameKey(viewer.key, m_key); },
                         LiveViewServer::kCloseKeyRevoked);
    }

    void setPage(const QByteArray& html) {
        m_page = html;
        if (m_http) {
            m_http->page = html;
        }
    }

    void setInvalidLinkPage(const QByteArray& html) {
        m_invalidLinkPage = html;
        if (m_http) {
            m_http->invalidLinkPage = html;
        }
    }

    void broadcast(const QByteArray& message) {
        m_lastMessage = QString::fromUtf8(message);
        // A viewer that does not read its socket would make its queue grow without end: it is dropped.
        dropViewersWhere(
            [this](const Viewer& viewer) { return viewer.socket->bytesToWrite() > m_limits.maxQueuedBytes; },
            std::nullopt);
        for (Viewer& viewer : m_viewers) {
            viewer.socket->sendTextMessage(m_lastMessage);
        }
    }

    int viewerCount() const { return static_cast<int>(m_viewers.size()); }

    void setViewerCountHandler(std::function<void(int)> handler) {
        m_viewerCountHandler = std::move(handler);
    }

    void setJoinMessageProvider(std::function<QByteArray()> provider) {
        m_joinMessageProvider = std::move(provider);
    }

private:
    // A connection that is not (yet) a viewer.
    struct RequestConnection {
        QPointer<QTcpSocket> socket;
        QHostAddress peer;
        // Runs while a request is awaited (a child of the socket).
        QPointer<QTimer> requestDeadline;
    };

    struct Viewer {
        std::unique_ptr<QWebSocket> socket;
        QString key;
        QElapsedTimer sincePong;
        QElapsedTimer sincePing;
    };

    Answer judge(const QHttpServerRequest& request) const {
        const QString text = request.url().path();
        const PathRequest path = readPath(text);
        if (request.method() != QHttpServerRequest::Method::Get) {
            return Answer::NotFound;
        }
        const bool upgrade = isWebSocketUpgrade(request);
        if (!sameKey(path.key, m_key)) {
            // Someone's old link: tell them where to get a new one (an upgrade is refused without a page).
            return path.kind == PathKind::Page && !upgrade ? Answer::InvalidLink : Answer::NotFound;
        }
        if (path.kind == PathKind::Page && !upgrade) {
            return Answer::Page;
        }
        return path.kind == PathKind::Channel && upgrade ? Answer::Channel : Answer::NotFound;
    }

    // Called for every new socket before the HTTP server sees it: too many open, from its address or in all,
    // or a request that grows past the limit, and it is refused; a connection that keeps its request waiting,
    // and any plain connection after a while, is closed.
    bool admit(QTcpSocket* socket) {
        std::erase_if(m_requestSockets, [](const RequestConnection& open) {
            return open.socket.isNull() || open.socket->state() == QAbstractSocket::UnconnectedState;
        });
        const QHostAddress peer = socket->peerAddress();
        const auto fromPeer =
            std::count_if(m_requestSockets.begin(), m_requestSockets.end(),
                          [&peer](const RequestConnection& open) { return open.peer == peer; });
        if (static_cast<int>(m_requestSockets.size()) >= m_limits.maxViewers + kSpareRequestConnections ||
            fromPeer >= m_limits.maxRequestConnectionsPerAddress) {
            return false;
        }
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        deadline->setInterval(m_limits.requestTimeoutMs);
        QObject::connect(deadline, &QTimer::timeout, this, [this, socket] { closeIfNotViewer(socket); });
        m_requestSockets.push_back({socket, peer, deadline});
        socket->setReadBufferSize(2 * m_limits.maxRequestBytes);
        auto received = std::make_shared<qint64>(0);
        // Connected before the HTTP server's own handler, so it sees the bytes first. The server removes
        // every handler of readyRead when it hands the socket to the channel.
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            *received += socket->bytesAvailable();
            if (*received > m_limits.maxRequestBytes) {
                refuseOversized(socket);
            }
        });
        QObject::connect(socket, &QTcpSocket::bytesWritten, deadline, [received, deadline] {
            *received = 0;
            // Answered: the connection may carry another request, in the same time as the first.
            deadline->start();
        });
        deadline->start();
        QTimer::singleShot(m_limits.requestConnectionLifetimeMs, socket,
                           [this, socket] { closeIfNotViewer(socket); });
        return true;
    }

    RequestConnection* findRequestConnection(const QTcpSocket* socket) {
        const auto found = std::find_if(
            m_requestSockets.begin(), m_requestSockets.end(),
            [socket](const RequestConnection& connection) { return connection.socket == socket; });
        return found == m_requestSockets.end() ? nullptr : &*found;
    }

    // A complete request has come: the wait for it is over (its answer, or the channel's handshake, follows).
    void requestArrived(QTcpSocket* socket) {
        if (RequestConnection* connection = findRequestConnection(socket);
            connection != nullptr && connection->requestDeadline) {
            connection->requestDeadline->stop();
        }
    }

    // The channel's sockets are the WebSocket server's from the upgrade on: only plain ones are closed here.
    void closeIfNotViewer(QTcpSocket* socket) {
        if (findRequestConnection(socket) != nullptr) {
            socket->abort();
        }
    }

    void refuseOversized(QTcpSocket* socket) {
        // Stops the HTTP server's handler too, in this very emission.
        QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
        socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    }

    // The channel has taken over this connection: it is no longer a plain request.
    void forgetRequestSocket(const QWebSocket& channel) {
        std::erase_if(m_requestSockets, [&channel](const RequestConnection& connection) {
            const QPointer<QTcpSocket>& socket = connection.socket;
            const bool taken = socket.isNull() || (socket->peerPort() == channel.peerPort() &&
                                                   socket->peerAddress() == channel.peerAddress());
            if (taken && connection.requestDeadline) {
                connection.requestDeadline->deleteLater();
            }
            return taken;
        });
    }

    void takeWebSockets() {
        while (m_http && m_http->hasPendingWebSocketConnections()) {
            std::unique_ptr<QWebSocket> socket = m_http->nextPendingWebSocketConnection();
            if (socket) {
                takeWebSocket(std::move(socket));
            }
        }
    }

    void takeWebSocket(std::unique_ptr<QWebSocket> socket) {
        forgetRequestSocket(*socket);
        const QString pathText = socket->requestUrl().path();
        const PathRequest path = readPath(pathText);
        if (path.kind != PathKind::Channel) {
            socket->abort();
            return;
        }
        if (!sameKey(path.key, m_key)) {
            closeLater(std::move(socket), LiveViewServer::kCloseKeyRevoked, QString());
            return;
        }
        if (viewerCount() >= m_limits.maxViewers) {
            closeLater(std::move(socket), LiveViewServer::kCloseTooManyViewers,
                       QStringLiteral("Too many viewers"));
            return;
        }
        socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(m_limits.maxRequestBytes));
        socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(m_limits.maxRequestBytes));
        socket->setReadBufferSize(2 * m_limits.maxRequestBytes);
        QWebSocket* raw = socket.get();
        QObject::connect(raw, &QWebSocket::pong, this, [this, raw] {
            if (Viewer* viewer = findViewer(raw)) {
                viewer->sincePong.restart();
            }
        });
        QObject::connect(raw, &QWebSocket::disconnected, this, [this, raw] {
            dropViewersWhere([raw](const Viewer& viewer) { return viewer.socket.get() == raw; },
                             std::nullopt);
        });
        Viewer viewer{std::move(socket), path.key.toString(), {}, {}};
        viewer.sincePong.start();
        viewer.sincePing.start();
        m_viewers.push_back(std::move(viewer));
        const QString first =
            m_joinMessageProvider ? QString::fromUtf8(m_joinMessageProvider()) : m_lastMessage;
        if (!first.isEmpty()) {
            raw->sendTextMessage(first);
        }
        reportViewerCount();
    }

    // Closes politely with `code` and lets the socket go once the peer has answered (or after a few seconds).
    void closeLater(std::unique_ptr<QWebSocket> socket, int code, const QString& reason) {
        QWebSocket* raw = socket.release();
        raw->setParent(this);
        QObject::connect(raw, &QWebSocket::disconnected, raw, &QObject::deleteLater);
        QTimer::singleShot(5000, raw, [raw] {
            raw->abort();
            raw->deleteLater();
        });
        raw->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
    }

    Viewer* findViewer(const QWebSocket* socket) {
        const auto found = std::find_if(m_viewers.begin(), m_viewers.end(), [socket](const Viewer& viewer) {
            return viewer.socket.get() == socket;
        });
        return found == m_viewers.end() ? nullptr : &*found;
    }

    // Removes the matching viewers: closed with `code` when given, else cut off.
    template <typename Predicate>
    void dropViewersWhere(Predicate matches, std::optional<int> code) {
        const auto firstDropped = std::stable_partition(
            m_viewers.begin(), m_viewers.end(), [&](const Viewer& viewer) { return !matches(viewer); });
        if (firstDropped == m_viewers.end()) {
            return;
        }
        std::vector<std::unique_ptr<QWebSocket>> dropped;
        for (auto it = firstDropped; it != m_viewers.end(); ++it) {
            dropped.push_back(std::move(it->socket));
        }
        m_viewers.erase(firstDropped, m_viewers.end());
        for (std::unique_ptr<QWebSocket>& socket : dropped) {
            socket->disconnect(this);
            if (code && socket->state() == QAbstractSocket::ConnectedState) {
                closeLater(std::move(socket), *code, QString());
            } else {
                // Possibly inside one of its own signals: deleted once that has returned.
                QWebSocket* raw = socket.release();
                raw->abort();
                raw->deleteLater();
            }
        }
        reportViewerCount();
    }

    void heartbeat() {
        dropViewersWhere(
            [this](const Viewer& viewer) { return viewer.sincePong.elapsed() > m_limits.pongTimeoutMs; },
            std::nullopt);
        for (Viewer& viewer : m_viewers) {
            if (viewer.sincePing.elapsed() >= m_limits.pingIntervalMs) {
                viewer.sincePing.restart();
                viewer.socket->ping();
            }
        }
    }

    void reportViewerCount() {
        if (m_viewerCountHandler) {
            m_viewerCountHandler(viewerCount());
        }
    }

    const Limits m_limits;
    std::unique_ptr<PageServer> m_http;
    GuardedTcpServer* m_tcp = nullptr;  // owned by m_http
    std::vector<RequestConnection> m_requestSockets;
    std::vector<Viewer> m_viewers;
    QString m_key;
    QByteArray m_page;
    QByteArray m_invalidLinkPage;
    QString m_lastMessage;
    QTimer m_heartbeat;
    std::function<void(int)> m_viewerCountHandler;
    std::function<QByteArray()> m_joinMessageProvider;
};

LiveViewHttpServer::LiveViewHttpServer(Limits limits) : m_impl(std::make_unique<Impl>(limits)) {}

LiveViewHttpServer::~LiveViewHttpServer() = default;

LiveViewServer::ListenOutcome LiveViewHttpServer::listen(quint16 port) {
    return m_impl->listen(port);
}

void LiveViewHttpServer::close() {
    m_impl->close();
}

quint16 LiveViewHttpServer::port() const {
    return m_impl->port();
}

void LiveViewHttpServer::setAccessKey(const QString& key) {
    m_impl->setAccessKey(key);
}

void LiveViewHttpServer::setPage(const QByteArray& html) {
    m_impl->setPage(html);
}

void LiveViewHttpServer::setInvalidLinkPage(const QByteArray& html) {
    m_impl->setInvalidLinkPage(html);
}

void LiveViewHttpServer::broadcast(const QByteArray& message) {
    m_impl->broadcast(message);
}

int LiveViewHttpServer::viewerCount() const {
    return m_impl->viewerCount();
}

void LiveViewHttpServer::setViewerCountHandler(std::function<void(int)> handler) {
    m_impl->setViewerCountHandler(std::move(handler));
}

void LiveViewHttpServer::setJoinMessageProvider(std::function<QByteArray()> provider) {
    m_impl->setJoinMessageProvider(std::move(provider));
}

QStringList LiveViewHttpServer::localAddresses() const {
    std::vector<QHostAddress> addresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
                addresses.push_back(address);
            }
        }
    }
    std::stable_partition(addresses.begin(), addresses.end(), isPrivateIPv4);
    QStringList texts;
    for (const QHostAddress& address : addresses) {
        if (!texts.contains(address.toString())) {
            texts << address.toString();
        }
    }
    return texts;
}

std::optional<quint16> LiveViewHttpServer::nextFreePort(quint16 from) const {
    for (int port = from; port < from + kMaxPortsTried && port <= 65535; ++port) {
        QTcpServer probe;
        if (probe.listen(QHostAddress::AnyIPv4, static_cast<quint16>(port))) {
            return static_cast<quint16>(port);
        }
    }
    return std::nullopt;
}
