#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

// The live view's web server: one page and one live channel (WebSocket) on the club network, read-only. The
// network libraries it needs stay out of the executable, which loads them as a module of their own only when
// the operator switches the live view on (src/app/LiveViewModuleLoader.h); tests build LiveViewHttpServer
// directly. Objects made by the module are used only through these virtual functions and plain callbacks.
//
// Paths: GET /live/<key> (or /live/<key>/) answers the page, a WebSocket upgrade of /live/<key>/channel joins
// the channel. A GET of a page path with another key (a link from before the key was replaced, or mistyped)
// is 404 with the small page set by setInvalidLinkPage, which tells the viewer what to do and nothing of the
// game. Everything else is 404 with an empty body. The key is never logged.
class LiveViewServer {
public:
    struct Limits {
        int maxViewers = 64;
        // Bytes a client may send before it has been answered; more and the connection is refused.
        qint64 maxRequestBytes = 8 * 1024;
        // A plain connection that has not sent a complete request this long after it opened (or after its
        // last answer) is closed: idle or trickling sockets cannot hold the places meant for viewers.
        int requestTimeoutMs = 5'000;
        // Plain HTTP connections (not viewers) are closed after this long, answered or not.
        int requestConnectionLifetimeMs = 30'000;
        // Plain connections (not yet viewers) open at once from one address; one more is closed at once, so
        // that one machine cannot take every place.
        int maxRequestConnectionsPerAddress = 16;
        // Viewers are pinged this often and dropped when no pong has come for `pongTimeoutMs`.
        int pingIntervalMs = 20'000;
        int pongTimeoutMs = 60'000;
        // A viewer whose unsent data grows past this does not read its socket: it is dropped.
        qint64 maxQueuedBytes = 512 * 1024;
    };

    struct ListenOutcome {
        bool listening = false;
        bool portTaken = false;  // another program holds the port
        QString error;           // the system's reason when not listening
    };

    // Close codes the page understands: the link's key is no longer valid (policy violation); too many
    // viewers, try again later (an application's own code, like HTTP's 429: 1013 is not accepted everywhere).
    static constexpr int kCloseKeyRevoked = 1008;
    static constexpr int kCloseTooManyViewers = 4429;

    virtual ~LiveViewServer() = default;

    // Listens on every IPv4 address of the machine at `port`; an earlier listening port is closed first.
    virtual ListenOutcome listen(quint16 port) = 0;
    // Stops listening and drops every viewer.
    virtual void close() = 0;
    // The port listened on, 0 when not listening.
    virtual quint16 port() const = 0;

    // The key every path must carry. Viewers that joined with another key are dropped at once.
    virtual void setAccessKey(const QString& key) = 0;
    // The page served at /live/<key> (HTML, UTF-8).
    virtual void setPage(const QByteArray& html) = 0;
    // The page that answers a link with a wrong or old key (HTML, UTF-8); empty: an empty body.
    virtual void setInvalidLinkPage(const QByteArray& html) = 0;
    // Sends `message` (JSON text) to every viewer.
    virtual void broadcast(const QByteArray& message) = 0;
    // Asked, on this thread, for the first message of each viewer that joins: the picture of this moment, as
    // the last one broadcast may be old. Without a provider a newcomer gets the last message broadcast.
    virtual void setJoinMessageProvider(std::function<QByteArray()> provider) = 0;

    virtual int viewerCount() const = 0;
    // Called on this thread whenever the number of viewers changes.
    virtual void setViewerCountHandler(std::function<void(int)> handler) = 0;

    // The machine's IPv4 addresses on its non-loopback interfaces that are up, private networks first.
    virtual QStringList localAddresses() const = 0;
    // The first port from `from` upwards (at most 100 tried) that nothing listens on.
    virtual std::optional<quint16> nextFreePort(quint16 from) const = 0;
};

// The one function the live view module exports: `LiveViewServer* blindclock_create_live_view_server()`, a
// new server with the default limits that the caller owns.
inline constexpr char kLiveViewModuleEntryPoint[] = "blindclock_create_live_view_server";
using CreateLiveViewServerFunction = LiveViewServer* (*)();

// The page's path for `key`, and the live channel's.
inline QString liveViewPagePath(const QString& key) {
    return QStringLiteral("/live/") + key;
}
inline QString liveViewChannelPath(const QString& key) {
    return liveViewPagePath(key) + QStringLiteral("/channel");
}
