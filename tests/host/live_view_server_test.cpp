// The live view's server, tested against the real thing on 127.0.0.1: the page and the channel with the right
// key, 404 for everything else, and the limits that keep a phone in the room from hurting the clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <functional>
#include <memory>
#include <vector>

#include "src/host/LiveViewHttpServer.h"
#include "support/LogCapture.h"

namespace {

const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef");
const QByteArray kPage = "<!doctype html><title>live</title>";

struct HttpAnswer {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// Sends `request` as it stands and reads one answer (or whatever came before the server closed).
HttpAnswer exchange(quint16 port, const QByteArray& request) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    EXPECT_TRUE(socket.waitForConnected(3000));
    socket.write(request);
    QByteArray received;
    const auto complete = [&] {
        received += socket.readAll();
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0) {
            return socket.state() == QAbstractSocket::UnconnectedState;
        }
        const QByteArray head = received.left(end).toLower();
        const qsizetype lengthAt = head.indexOf("content-length:");
        const qsizetype length = lengthAt < 0
                                     ? 0
                                     : head.mid(lengthAt + 15, head.indexOf("\r\n", lengthAt) - lengthAt - 15)
                                           .trimmed()
                                           .toLongLong();
        return received.size() >= end + 4 + length || socket.state() == QAbstractSocket::UnconnectedState;
    };
    // A timeout leaves the answer short, which the caller's checks report.
    static_cast<void>(QTest::qWaitFor(complete));
    HttpAnswer answer;
    const qsizetype end = received.indexOf("\r\n\r\n");
    answer.head = end < 0 ? received : received.left(end);
    answer.body = end < 0 ? QByteArray() : received.mid(end + 4);
    const QList<QByteArray> statusLine = answer.head.split(' ');
    answer.status = statusLine.size() > 1 ? statusLine.at(1).toInt() : 0;
    return answer;
}

QByteArray get(const QByteArray& path, const QByteArray& method = "GET") {
    return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

QByteArray upgrade(const QString& path) {
    return "GET " + path.toUtf8() +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

// A browser's side of the channel: Qt's client answers pings by itself, as browsers do.
struct Viewer {
    QWebSocket socket;
    QStringList messages;
    int closeCode = -1;
    bool closed = false;

    explicit Viewer(const QUrl& url) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                         [this](const QString& message) { messages << message; });
        QObject::connect(&socket, &QWebSocket::disconnected, &socket, [this] {
            closed = true;
            closeCode = socket.closeCode();
        });
        socket.open(url);
    }
};

class LiveViewServerTest : public ::testing::Test {
protected:
    void SetUp() override { serve({}); }

    void serve(LiveViewServer::Limits limits) {
        server = std::make_unique<LiveViewHttpServer>(limits);
        server->setPage(kPage);
        server->setAccessKey(kKey);
        server->setViewerCountHandler([this](int count) { reportedCounts.push_back(count); });
        const LiveViewServer::ListenOutcome outcome = server->listen(0);
        ASSERT_TRUE(outcome.listening) << outcome.error.toStdString();
        port = server->port();
        ASSERT_NE(port, 0);
    }

    QUrl channelUrl(const QString& key = kKey) const {
        return QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(liveViewChannelPath(key)));
    }

    std::vector<int> reportedCounts;
    std::unique_ptr<LiveViewHttpServer> server;
    quint16 port = 0;
};

TEST_F(LiveViewServerTest, ServesThePageOnlyForGetWithTheRightKey) {
    for (const QByteArray& path :
         {QByteArray("/live/") + kKey.toUtf8(), QByteArray("/live/") + kKey.toUtf8() + "/"}) {
        const HttpAnswer answer = exchange(port, get(path));
        EXPECT_EQ(answer.status, 200) << path.constData();
        EXPECT_EQ(answer.body, kPage);
        EXPECT_TRUE(answer.head.toLower().contains("content-type: text/html; charset=utf-8"));
        EXPECT_TRUE(answer.head.toLower().contains("content-security-policy: default-src 'none'"));
        EXPECT_TRUE(answer.head.toLower().contains("referrer-policy: no-referrer"));
    }

    const QByteArray key = kKey.toUtf8();
    const struct {
        QByteArray request;
        const char* why;
    } refused[] = {
        {get("/live/" + key.left(31) + "0"), "a wrong key"},
        {get("/live/" + key.toUpper()), "the key in capitals"},
        {get("/live/" + key + "ff"), "a longer key"},
        {get("/live/"), "no key"},
        {get("/"), "the root"},
        {get("/favicon.ico"), "another path"},
        {get("/live/" + key + "/other"), "a path below the page"},
        {get("/live/" + key + "/channel"), "the channel without an upgrade"},
        {get("/live/" + key, "POST"), "POST"},
        {get("/live/" + key, "PUT"), "PUT"},
        {get("/live/" + key, "DELETE"), "DELETE"},
        {get("/live/" + key, "HEAD"), "HEAD"},
    };
    for (const auto& each : refused) {
        const HttpAnswer answer = exchange(port, each.request);
        EXPECT_EQ(answer.status, 404) << each.why;
        EXPECT_TRUE(answer.body.isEmpty()) << each.why;
        EXPECT_FALSE(answer.head.contains(key)) << each.why;
    }
}

TEST_F(LiveViewServerTest, TheChannelSendsTheLatestPictureAtOnceAndEveryUpdate) {
    server->broadcast(R"({"n":1})");
    Viewer viewer(channelUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.messages.size() == 1; }));
    EXPECT_EQ(viewer.messages.front(), QStringLiteral(R"({"n":1})"));
    EXPECT_EQ(server->viewerCount(), 1);
    EXPECT_EQ(reportedCounts, std::vector<int>{1});

    server->broadcast(R"({"n":2})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.messages.size() == 2; }));
    EXPECT_EQ(viewer.messages.back(), QStringLiteral(R"({"n":2})"));

    viewer.socket.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 0; }));
    EXPECT_EQ(reportedCounts.back(), 0);
}

TEST_F(LiveViewServerTest, AWrongOrRevokedKeyClosesTheChannelWithoutAPicture) {
    server->broadcast(R"({"n":1})");
    Viewer stranger(channelUrl(QStringLiteral("ffffffffffffffffffffffffffffffff")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stranger.closed; }));
    EXPECT_TRUE(stranger.messages.isEmpty());
    EXPECT_TRUE(reportedCounts.empty());
    // The upgrade itself is refused: 404, as for any other wrong path.
    EXPECT_EQ(exchange(port, upgrade(liveViewChannelPath(QStringLiteral("ffffffffffffffffffffffffffffffff"))))
                  .status,
              404);
    EXPECT_EQ(exchange(port, upgrade(liveViewPagePath(kKey))).status, 404);

    Viewer viewer(channelUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 1; }));
    // A new key: the old link stops working at once, and the page is told why.
    server->setAccessKey(QStringLiteral("fedcba9876543210fedcba9876543210"));
    EXPECT_EQ(server->viewerCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.closed; }));
    EXPECT_EQ(viewer.closeCode, LiveViewServer::kCloseKeyRevoked);
    EXPECT_EQ(exchange(port, get("/live/" + kKey.toUtf8())).status, 404);
}

TEST_F(LiveViewServerTest, TheSixtyFifthViewerIsRefusedPolitelyAndMayComeBackLater) {
    std::vector<std::unique_ptr<Viewer>> viewers;
    for (int i = 0; i < 64; ++i) {
        viewers.push_back(std::make_unique<Viewer>(channelUrl()));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 64; }, 15000));

    Viewer late(channelUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.closed; }));
    EXPECT_EQ(late.closeCode, LiveViewServer::kCloseTooManyViewers);
    EXPECT_EQ(server->viewerCount(), 64);

    viewers.front()->socket.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 63; }));
    Viewer again(channelUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 64; }));
    EXPECT_FALSE(again.closed);
}

TEST_F(LiveViewServerTest, ARequestOverEightKibibytesIsRefused) {
    const QByteArray path = "/live/" + kKey.toUtf8();
    const QByteArray padding(6 * 1024, 'a');
    const QByteArray small = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + padding + "\r\n\r\n";
    EXPECT_EQ(exchange(port, small).status, 200);

    const QByteArray large =
        "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + padding + padding + "\r\n\r\n";
    const HttpAnswer refused = exchange(port, large);
    EXPECT_EQ(refused.status, 413);
    EXPECT_TRUE(refused.body.isEmpty());

    // A body does not get round it either.
    const QByteArray body(64 * 1024, 'x');
    const QByteArray post = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                            QByteArray::number(body.size()) + "\r\n\r\n" + body;
    EXPECT_EQ(exchange(port, post).status, 413);
}

TEST_F(LiveViewServerTest, AViewerThatNeverAnswersAPingIsDropped) {
    LiveViewServer::Limits limits;
    limits.pingIntervalMs = 100;
    limits.pongTimeoutMs = 400;
    serve(limits);

    Viewer answering(channelUrl());
    QTcpSocket silent;  // completes the handshake, then never reads or answers
    silent.connectToHost(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(silent.waitForConnected(3000));
    silent.write(upgrade(liveViewChannelPath(kKey)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 2; }));

    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 1; }, 3000));
    EXPECT_FALSE(answering.closed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(LiveViewServerTest, AViewerThatDoesNotReadIsDroppedInsteadOfQueueingWithoutEnd) {
    LiveViewServer::Limits limits;
    limits.maxQueuedBytes = 64 * 1024;
    serve(limits);

    QTcpSocket stalled;
    stalled.setReadBufferSize(1);  // Qt reads no more than this: the kernel's buffers fill, then the server's
    stalled.connectToHost(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(stalled.waitForConnected(3000));
    stalled.write(upgrade(liveViewChannelPath(kKey)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 1; }));

    const QByteArray message = "\"" + QByteArray(64 * 1024, 'm') + "\"";
    for (int i = 0; i < 2000 && server->viewerCount() == 1; ++i) {
        server->broadcast(message);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    EXPECT_EQ(server->viewerCount(), 0);
}

TEST_F(LiveViewServerTest, APortInUseIsReportedAndTheNextFreeOneWorks) {
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::AnyIPv4, 0));
    LiveViewHttpServer second;
    const LiveViewServer::ListenOutcome taken = second.listen(other.serverPort());
    EXPECT_FALSE(taken.listening);
    EXPECT_TRUE(taken.portTaken);
    EXPECT_FALSE(taken.error.isEmpty());
    EXPECT_EQ(second.port(), 0);

    const std::optional<quint16> free = second.nextFreePort(other.serverPort());
    ASSERT_TRUE(free.has_value());
    EXPECT_NE(*free, other.serverPort());
    EXPECT_TRUE(second.listen(*free).listening);
    EXPECT_EQ(second.port(), *free);
}

TEST_F(LiveViewServerTest, CloseDropsEveryViewerAndStopsListening) {
    Viewer viewer(channelUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 1; }));
    server->close();
    EXPECT_EQ(server->viewerCount(), 0);
    EXPECT_EQ(server->port(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.closed; }));
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    EXPECT_FALSE(probe.waitForConnected(1000));
}

TEST_F(LiveViewServerTest, TheKeyNeverReachesTheLogEvenWithQtNetworkDebuggingOn) {
    QLoggingCategory::setFilterRules(QStringLiteral("qt.*=true"));
    LogCapture log;
    server->broadcast(R"({"n":1})");
    exchange(port, get("/live/" + kKey.toUtf8()));
    exchange(port, get("/live/wrong"));
    {
        Viewer viewer(channelUrl());
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.messages.size() == 1; }));
    }
    QLoggingCategory::setFilterRules(QStringLiteral("qt.*.debug=false"));
    EXPECT_FALSE(log.contains(kKey));
}

}  // namespace
