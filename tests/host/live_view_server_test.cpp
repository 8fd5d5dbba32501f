// The live view's server, tested against the real thing on 127.0.0.1: the page and the channel with the right
// key, 404 for everything else, and the limits that keep a phone in the room from hurting the clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "src/host/LiveViewHttpServer.h"
#include "tests/support/LogCapture.h"

namespace {

// Thirty-two lowercase hex digits. The tests derive wrong keys from it by changing the last digit,
// the case or the length.
const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef");
const QByteArray kPage = "<!doctype html><title>live</title>";

// One parsed answer. `status` stays 0 when the server closed the connection without sending a
// status line, and tests rely on that to tell "closed unanswered" from a refusal with a code.
struct HttpAnswer {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

const QHostAddress kLoopback(QStringLiteral("127.0.0.1"));
// Another address of this machine (all of 127.0.0.0/8 is loopback), for a second client in the room.
const QHostAddress kOtherLoopback(QStringLiteral("127.0.0.2"));

// A connection to the server from `from`, connected or failed.
std::unique_ptr<QTcpSocket> connectFrom(quint16 port, const QHostAddress& from = kLoopback) {
    // The socket is bound before it connects so that the server sees `from` as the peer address;
    // the limits per address are tested through this.
    auto socket = std::make_unique<QTcpSocket>();
    EXPECT_TRUE(socket->bind(from)) << from.toString().toStdString();
    socket->connectToHost(kLoopback, port);
    EXPECT_TRUE(socket->waitForConnected(3000));
    return socket;
}

// Sends `request` as it stands and reads one answer (or whatever came before the server closed).
HttpAnswer exchange(quint16 port, const QByteArray& request, const QHostAddress& from = kLoopback) {
    // The server runs on this same thread, so the answer can only arrive while qWaitFor() below
    // spins the event loop. A blocking read on the socket would leave the server no chance to
    // reply.
    const std::unique_ptr<QTcpSocket> connection = connectFrom(port, from);
    QTcpSocket& socket = *connection;
    socket.write(request);
    QByteArray received;
    // Called again and again by qWaitFor(): each call adds what has arrived and then decides
    // whether the answer is whole. Connections may stay open after an answer, so the end is found
    // from the content length, and a closed socket counts as the end in any case.
    const auto complete = [&] {
        received += socket.readAll();
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0) {
            return socket.state() == QAbstractSocket::UnconnectedState;
        }
        // Header names are case-insensitive, so the search runs on a lowercase copy while
        // `received` keeps the original bytes.
        const QByteArray head = received.left(end).toLower();
        const qsizetype lengthAt = head.indexOf("content-length:");
        // 15 is the length of "content-length:", so the slice holds just the number. An answer
        // without that header is taken to have no body.
        const qsizetype length = lengthAt < 0
                                     ? 0
                                     : head.mid(lengthAt + 15, head.indexOf("\r\n", lengthAt) - lengthAt - 15)
                                           .trimmed()
                                           .toLongLong();
        // The 4 is the blank line "\r\n\r\n" itself: with the head ending at 100 and a length of
        // 34, the answer is whole at 138 bytes.
        return received.size() >= end + 4 + length || socket.state() == QAbstractSocket::UnconnectedState;
    };
    // A timeout leaves the answer short, which the caller's checks report.
    static_cast<void>(QTest::qWaitFor(complete));
    HttpAnswer answer;
    const qsizetype end = received.indexOf("\r\n\r\n");
    answer.head = end < 0 ? received : received.left(end);
    answer.body = end < 0 ? QByteArray() : received.mid(end + 4);
    // "HTTP/1.1 404 Not Found" splits into "HTTP/1.1", "404" and so on, so the code is item 1. An
    // empty head gives a single empty item, and the status stays 0.
    const QList<QByteArray> statusLine = answer.head.split(' ');
    answer.status = statusLine.size() > 1 ? statusLine.at(1).toInt() : 0;
    return answer;
}

// A minimal request without "Connection: close", so under HTTP/1.1 the server may keep the
// connection open after answering. The method is a parameter so that refused methods can be sent
// to a path that is otherwise right.
QByteArray get(const QByteArray& path, const QByteArray& method = "GET") {
    return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// A WebSocket handshake as raw bytes, for plain sockets. Unlike Viewer, such a client can have its
// HTTP status read through exchange(), and once joined it answers no pings.
QByteArray upgrade(const QString& path) {
    return "GET " + path.toUtf8() +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

// A browser's side of the channel: Qt's client answers pings by itself, as browsers do.
struct Viewer {
    // The handlers below capture `this`, so a Viewer has to stay where it was made. QWebSocket
    // cannot be copied, which is why a list of viewers holds pointers.
    QWebSocket socket;
    QStringList messages;
    int closeCode = -1;
    bool closed = false;

    explicit Viewer(const QUrl& url) {
        // Both signals are connected before open(), so neither an early message nor an early close
        // is missed.
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                         [this](const QString& message) { messages << message; });
        QObject::connect(&socket, &QWebSocket::disconnected, &socket, [this] {
            closed = true;
            // Read at the moment of disconnection; until then -1 marks a channel that has not been
            // closed.
            closeCode = socket.closeCode();
        });
        socket.open(url);
    }
};

// Gives each test a listening server with a page and a key. A test that needs other limits calls
// serve() again, which replaces the server and `port`, so URLs and sockets must be made after that
// call.
class LiveViewServerTest : public ::testing::Test {
protected:
    void SetUp() override { serve({}); }

    void serve(LiveViewServer::Limits limits) {
        server = std::make_unique<LiveViewHttpServer>(limits);
        server->setPage(kPage);
        server->setAccessKey(kKey);
        server->setViewerCountHandler([this](int count) { reportedCounts.push_back(count); });
        // Port 0 lets the system choose a free port, so the tests do not collide with each other
        // or with a running program.
        const LiveViewServer::ListenOutcome outcome = server->listen(0);
        ASSERT_TRUE(outcome.listening) << outcome.error.toStdString();
        // Kept as a copy because server->port() goes back to 0 after close(), while a test may
        // still want to knock on the old number.
        port = server->port();
        ASSERT_NE(port, 0);
    }

    // Uses the current `port`, so a URL built before a second serve() would point to the server
    // that was replaced.
    QUrl channelUrl(const QString& key = kKey) const {
        return QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(liveViewChannelPath(key)));
    }

    // Declared before `server` and therefore destroyed after it: a count reported while the server
    // is being torn down still has a list to go into.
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

    // Each request differs from a good one in a single respect, such as 31 matching digits with a
    // wrong last one, or the right path with another method. No invalid-link page is set in this
    // test, so every refusal has an empty body.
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
        // The answer's headers must not repeat the key that the request carried in its path.
        EXPECT_FALSE(answer.head.contains(key)) << each.why;
    }
}

// Someone with an old or mistyped link gets a page that tells them to scan the code again, still as 404 and
// still nothing of the game; what is not a page link at all stays an empty 404.
TEST_F(LiveViewServerTest, AWrongOrOldKeyAnswersTheInvalidLinkPage) {
    const QByteArray invalid = "<!DOCTYPE html><p>This link is no longer valid</p>";
    server->setInvalidLinkPage(invalid);
    // Gives the server a current picture, so that the check for "Friday" below has something that
    // could leak.
    server->broadcast(R"({"mode":"tournament","tournament":{"title":"Friday"}})");
    const QByteArray key = kKey.toUtf8();
    const QByteArray oldKey = "fedcba9876543210fedcba9876543210";
    // All four have exactly one segment after /live/, with or without a closing slash. That shape
    // alone earns the page, even when the segment looks nothing like a key.
    for (const QByteArray& path : {"/live/" + oldKey, "/live/" + oldKey + "/", "/live/" + key.left(31) + "0",
                                   QByteArray("/live/not-a-key")}) {
        const HttpAnswer answer = exchange(port, get(path));
        EXPECT_EQ(answer.status, 404) << path.constData();
        EXPECT_EQ(answer.body, invalid) << path.constData();
        EXPECT_TRUE(answer.head.toLower().contains("content-type: text/html; charset=utf-8"));
        EXPECT_TRUE(answer.head.toLower().contains("content-security-policy: default-src 'none'"));
        EXPECT_FALSE(answer.body.contains("Friday"));
        EXPECT_FALSE(answer.head.contains(key));
    }
    // These are not plain GETs of a page link: another path, no key, something below the page,
    // another method, or an upgrade. The shared demand is only "not 200" and no body.
    for (const QByteArray& request :
         {get("/"), get("/favicon.ico"), get("/live/"), get("/live/" + oldKey + "/other"),
          get("/live/" + oldKey + "/channel"), get("/live/" + oldKey, "POST"),
          upgrade(QStringLiteral("/live/") + QString::fromUtf8(oldKey))}) {
        const HttpAnswer answer = exchange(port, request);
        EXPECT_NE(answer.status, 200) << request.constData();
        EXPECT_TRUE(answer.body.isEmpty()) << request.constData();
    }
    // The right key still gets the live page.
    EXPECT_EQ(exchange(port, get("/live/" + key)).body, kPage);

    // A key replaced while serving: the old link now answers the invalid-link page.
    server->setAccessKey(QString::fromUtf8(oldKey));
    // The two keys have changed roles here: `oldKey` is now the valid one and `key` the one that
    // was replaced.
    EXPECT_EQ(exchange(port, get("/live/" + key)).body, invalid);
}

TEST_F(LiveViewServerTest, TheChannelSendsTheLatestPictureAtOnceAndEveryUpdate) {
    // Sent while nobody is watching: the server has to keep it for whoever joins next.
    server->broadcast(R"({"n":1})");
    Viewer viewer(channelUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.messages.size() == 1; }));
    EXPECT_EQ(viewer.messages.front(), QStringLiteral(R"({"n":1})"));
    EXPECT_EQ(server->viewerCount(), 1);
    // Exactly one report for one join; a repeated or intermediate count would make the list
    // longer.
    EXPECT_EQ(reportedCounts, std::vector<int>{1});

    server->broadcast(R"({"n":2})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.messages.size() == 2; }));
    EXPECT_EQ(viewer.messages.back(), QStringLiteral(R"({"n":2})"));

    // With a provider a newcomer's first picture is the one of its moment, not the last broadcast; those
    // already watching are not sent it again.
    server->setJoinMessageProvider([] { return QByteArray(R"({"n":"now"})"); });
    Viewer newcomer(channelUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return newcomer.messages.size() == 1; }));
    EXPECT_EQ(newcomer.messages.front(), QStringLiteral(R"({"n":"now"})"));
    server->broadcast(R"({"n":3})");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return newcomer.messages.size() == 2 && viewer.messages.size() == 3; }));
    EXPECT_EQ(viewer.messages.back(), QStringLiteral(R"({"n":3})"));
    // Closed first, so that the wait for zero viewers below depends only on `viewer`.
    newcomer.socket.close();

    viewer.socket.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 0; }));
    EXPECT_EQ(reportedCounts.back(), 0);
}

TEST_F(LiveViewServerTest, AWrongOrRevokedKeyClosesTheChannelWithoutAPicture) {
    server->broadcast(R"({"n":1})");
    Viewer stranger(channelUrl(QStringLiteral("ffffffffffffffffffffffffffffffff")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stranger.closed; }));
    EXPECT_TRUE(stranger.messages.isEmpty());
    // A refused channel never counts as a viewer, not even for a moment: joining and leaving would
    // have reported 1 and then 0.
    EXPECT_TRUE(reportedCounts.empty());
    // The upgrade itself is refused: 404, as for any other wrong path.
    EXPECT_EQ(exchange(port, upgrade(liveViewChannelPath(QStringLiteral("ffffffffffffffffffffffffffffffff"))))
                  .status,
              404);
    // Even the right key does not open a channel on the page's own path; only the channel path
    // accepts an upgrade.
    EXPECT_EQ(exchange(port, upgrade(liveViewPagePath(kKey))).status, 404);

    Viewer viewer(channelUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 1; }));
    // A new key: the old link stops working at once, and the page is told why.
    server->setAccessKey(QStringLiteral("fedcba9876543210fedcba9876543210"));
    // Checked before the event loop runs again, so setAccessKey() must drop the viewers from the
    // count by itself. The client learns of it, and of the close code, only in the wait that
    // follows.
    EXPECT_EQ(server->viewerCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.closed; }));
    EXPECT_EQ(viewer.closeCode, LiveViewServer::kCloseKeyRevoked);
    EXPECT_EQ(exchange(port, get("/live/" + kKey.toUtf8())).status, 404);
}

TEST_F(LiveViewServerTest, TheSixtyFifthViewerIsRefusedPolitelyAndMayComeBackLater) {
    LiveViewServer::Limits limits;
    // All 64 sockets are opened before the event loop turns, so they can be waiting as unfinished
    // requests together, and the one after them makes 65. The usual 16 per address would turn most
    // of them away before they became viewers.
    limits.maxRequestConnectionsPerAddress = 65;  // every viewer here comes from the one address
    serve(limits);
    std::vector<std::unique_ptr<Viewer>> viewers;
    for (int i = 0; i < 64; ++i) {
        viewers.push_back(std::make_unique<Viewer>(channelUrl()));
    }
    // More time than usual, because 64 handshakes have their client and server sides on this one
    // thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 64; }, 15000));

    Viewer late(channelUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.closed; }));
    // A close code can only travel over an open channel, so the handshake succeeds first and the
    // refusal comes as a WebSocket close, which a page can tell from a lost connection.
    EXPECT_EQ(late.closeCode, LiveViewServer::kCloseTooManyViewers);
    EXPECT_EQ(server->viewerCount(), 64);

    viewers.front()->socket.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 63; }));
    Viewer again(channelUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 64; }));
    EXPECT_FALSE(again.closed);
}

TEST_F(LiveViewServerTest, AConnectionThatKeepsItsRequestWaitingIsClosedButAViewerIsNot) {
    LiveViewServer::Limits limits;
    // Short enough for a quick test, yet six times the 50 ms between the slow client's lines
    // below.
    limits.requestTimeoutMs = 300;
    serve(limits);
    Viewer viewer(channelUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 1; }));

    const std::unique_ptr<QTcpSocket> silent = connectFrom(port);
    // A slow client: a line of its head every 50 ms, never the blank line that ends it.
    const std::unique_ptr<QTcpSocket> trickling = connectFrom(port);
    trickling->write("GET /live/" + kKey.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    QTimer drip;
    // Each line is fresh traffic, so a limit counted from the last byte received would never run
    // out. The connection is closed only if the whole head has to arrive in time.
    QObject::connect(&drip, &QTimer::timeout, trickling.get(), [&] { trickling->write("X-Slow: 1\r\n"); });
    drip.start(50);
    // Answered, then kept open without asking for anything more.
    const std::unique_ptr<QTcpSocket> answered = connectFrom(port);
    answered->write(get("/live/" + kKey.toUtf8()));
    QByteArray answer;
    QObject::connect(answered.get(), &QTcpSocket::readyRead, answered.get(),
                     [&] { answer += answered->readAll(); });

    const auto closed = [](const std::unique_ptr<QTcpSocket>& socket) {
        return socket->state() == QAbstractSocket::UnconnectedState;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed(silent); }, 4000)) << "a connection that sends nothing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed(trickling); }, 4000)) << "a head that never ends";
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed(answered); }, 4000)) << "an idle answered connection";
    drip.stop();
    // Shows that this connection was served and then closed for being idle, and not cut off before
    // its answer.
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(100).constData();

    // Joined before all of them, the viewer is past any such time: it stays and gets the pictures.
    server->broadcast(R"({"n":1})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.messages.size() == 1; }));
    EXPECT_FALSE(viewer.closed);
    EXPECT_EQ(server->viewerCount(), 1);
}

TEST_F(LiveViewServerTest, OneAddressHoldsAtMostSixteenConnectionsThatAreNotViewersYet) {
    LiveViewServer::Limits limits;
    limits.requestTimeoutMs = 60'000;  // nothing here is closed for taking its time
    serve(limits);
    const QByteArray page = get("/live/" + kKey.toUtf8());
    const auto closed = [](const std::unique_ptr<QTcpSocket>& socket) {
        return socket->state() == QAbstractSocket::UnconnectedState;
    };

    // A joined viewer is no longer counted against its address.
    Viewer viewer(channelUrl());
    // Waiting for the join matters: until the handshake is done, this connection would take one of
    // the 16 places and the loop below would go over the limit too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 1; }));
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 16; ++i) {
        idle.push_back(connectFrom(port));
    }
    // connectFrom() still succeeds, because the system completes the TCP connection before the
    // server can look at it; the refusal shows as a close soon after.
    const std::unique_ptr<QTcpSocket> seventeenth = connectFrom(port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed(seventeenth); }, 3000)) << "closed at once";
    // The newcomer is refused and nobody is pushed out: all 16 earlier connections are still open.
    EXPECT_EQ(std::count_if(idle.begin(), idle.end(), closed), 0);
    // Status 0 means that the connection was closed without any HTTP answer.
    EXPECT_EQ(exchange(port, page).status, 0);

    // Another address is not held up: its page and its viewer come in.
    EXPECT_EQ(exchange(port, page, kOtherLoopback).status, 200);
    const std::unique_ptr<QTcpSocket> otherViewer = connectFrom(port, kOtherLoopback);
    otherViewer->write(upgrade(liveViewChannelPath(kKey)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->viewerCount() == 2; }));
    EXPECT_FALSE(viewer.closed);

    // Once its idle connections are gone, the first address is served again.
    idle.clear();
    // The server notices the closed sockets only as its events are processed, so a first attempt
    // may still come back with 0; the exchange is repeated until the page arrives.
    EXPECT_TRUE(QTest::qWaitFor([&] { return exchange(port, page).status == 200; }));
}

TEST_F(LiveViewServerTest, ARequestOverEightKibibytesIsRefused) {
    const QByteArray path = "/live/" + kKey.toUtf8();
    // 6 KiB with a head of about a hundred bytes stays under the 8 KiB limit; the doubled padding
    // further down makes 12 KiB and goes over it.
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
    // The head alone is far below the limit, so it is the 64 KiB body that counts. The answer is
    // 413 and not the 404 that a small POST gets.
    const QByteArray post = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                            QByteArray::number(body.size()) + "\r\n\r\n" + body;
    EXPECT_EQ(exchange(port, post).status, 413);
}

TEST_F(LiveViewServerTest, AViewerThatNeverAnswersAPingIsDropped) {
    LiveViewServer::Limits limits;
    // Both viewers are pinged every 100 ms, and one that has not answered within 400 ms is
    // dropped. Only the limit for silence should matter, so it leaves room for several pings.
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
    // The count alone does not say who was dropped; this shows that the viewer answering its pings
    // was the one to stay.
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

    // 65,536 letters and two quotes make 65,538 bytes of valid JSON, so a single message is
    // already larger than the queue allowed above.
    const QByteArray message = "\"" + QByteArray(64 * 1024, 'm') + "\"";
    // The kernel's buffers take an unknown number of messages before the server has to queue, so
    // the loop runs until the viewer is dropped. The bound of 2000, about 131 MB, turns a missing
    // limit into a failed test and not an endless one.
    for (int i = 0; i < 2000 && server->viewerCount() == 1; ++i) {
        server->broadcast(message);
        // Lets the server hand data to the socket and act on the result; without it everything
        // would pile up inside a single turn.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    EXPECT_EQ(server->viewerCount(), 0);
}

TEST_F(LiveViewServerTest, APortInUseIsReportedAndTheNextFreeOneWorks) {
    QTcpServer other;
    // Held by a plain TCP server for the whole test, so the port is certainly taken when `second`
    // asks for it.
    ASSERT_TRUE(other.listen(QHostAddress::AnyIPv4, 0));
    LiveViewHttpServer second;
    const LiveViewServer::ListenOutcome taken = second.listen(other.serverPort());
    EXPECT_FALSE(taken.listening);
    EXPECT_TRUE(taken.portTaken);
    EXPECT_FALSE(taken.error.isEmpty());
    // A failed listen() leaves no port behind, and the same object can listen again, as it does
    // below with the free port.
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
    // Both values are zero as soon as close() returns; the viewer's side hears of it only once
    // events are processed.
    EXPECT_EQ(server->viewerCount(), 0);
    EXPECT_EQ(server->port(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.closed; }));
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    EXPECT_FALSE(probe.waitForConnected(1000));
}

TEST_F(LiveViewServerTest, TheKeyNeverReachesTheLogEvenWithQtNetworkDebuggingOn) {
    // Switches on every Qt category, debug output included. Client and server share this process,
    // so the capture holds what Qt writes for both sides of each connection.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.*=true"));
    LogCapture log;
    server->broadcast(R"({"n":1})");
    exchange(port, get("/live/" + kKey.toUtf8()));
    exchange(port, get("/live/wrong"));
    {
        // The inner block destroys the viewer while the capture is still running, so messages
        // written on leaving are checked as well.
        Viewer viewer(channelUrl());
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.messages.size() == 1; }));
    }
    // The rules apply to the whole process, so Qt's debug output is turned off again before later
    // tests run.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.*.debug=false"));
    EXPECT_FALSE(log.contains(kKey));
}

}  // namespace
