// The live view as a phone meets it: the real application (offscreen) restored with the live view on, its
// network module loaded from beside the executable, the page from its resources, the game on the channel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include "src/base/Json.h"
#include "src/host/LiveViewHttpServer.h"
#include "tests/support/TempDataDir.h"

namespace {

const QString kLiveViewProgram = QStringLiteral(BLINDCLOCK_BINARY_DIR "/blindclock");
const QString kKey = QStringLiteral("00112233445566778899aabbccddeeff");

// The first answer to a GET of `path`, head and body.
QByteArray fetch(quint16 port, const QString& path) {
    // Each call opens a new connection. An empty result means that nothing accepted it within half
    // a second or that no bytes came, and the start-up wait below relies on this to try again.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(500)) {
        return {};
    }
    socket.write("GET " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    // A timeout leaves the answer short, which the caller's checks report.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            // The answer arrives in pieces, so they are gathered until the page's closing tag, a
            // 404 status line or the end of the connection. QTest::qWaitFor keeps processing
            // events meanwhile, which lets the socket receive.
            answer += socket.readAll();
            return answer.contains("</html>") || answer.startsWith("HTTP/1.1 404") ||
                   socket.state() == QAbstractSocket::UnconnectedState;
        },
        3000));
    return answer;
}

TEST(LiveViewEndToEndTest, ARestoredLiveViewServesThePageAndTheGameFromTheRealApplication) {
    // The port is looked up at run time, starting from 18470, because a fixed one might be taken
    // on the machine running the tests.
    const std::optional<quint16> port = LiveViewHttpServer().nextFreePort(18470);
    ASSERT_TRUE(port.has_value());
    TempDataDir data;
    const Json settings = {{"state",
                            {{"gameMode", "tournament"},
                             {"accentColor", "blue"},
                             {"liveViewEnabled", true},
                             {"liveViewPort", *port},
                             {"liveViewKey", kKey}}},
                           {"version", 0}};
    QFile storage(data.filePath(QStringLiteral("local-storage.json")));
    ASSERT_TRUE(storage.open(QIODevice::WriteOnly));
    // The settings are dumped twice: once into text, then as a string value under
    // "poker-settings", since the storage maps names to texts.
    storage.write(QByteArray::fromStdString(Json{{"poker-settings", settings.dump()}}.dump()));
    storage.close();

    // Declared after `data`, so it is destroyed first; QProcess kills a child still running, even
    // when an assertion returns early.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BLINDCLOCK_DATA_DIR"), data.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    // Passes the program's own error messages into the test's output, where they help to explain a
    // failure.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(kLiveViewProgram, {});
    ASSERT_TRUE(program.waitForStarted(5000));

    QByteArray page;
    // A started process is not yet a listening one, so the page is requested again until something
    // answers, for up to 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            page = fetch(*port, liveViewPagePath(kKey));
            return !page.isEmpty();
        },
        20000))
        << "nothing listens on the live view's port";
    EXPECT_TRUE(page.startsWith("HTTP/1.1 200")) << page.left(200).constData();
    EXPECT_TRUE(page.contains("<script")) << "the page from the resources";
    // The same path with another key must look like a page that does not exist.
    EXPECT_TRUE(fetch(*port, liveViewPagePath(QStringLiteral("ffffffffffffffffffffffffffffffff")))
                    .startsWith("HTTP/1.1 404"));

    QWebSocket viewer;
    QString first;
    QObject::connect(&viewer, &QWebSocket::textMessageReceived, &viewer, [&](const QString& message) {
        // Later messages may follow as the game goes on; only the first is kept, because a viewer
        // must get the full picture on joining.
        if (first.isEmpty()) {
            first = message;
        }
    });
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(*port).arg(liveViewChannelPath(kKey))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first.isEmpty(); }, 5000));
    const Json message = Json::parse(first.toStdString());
    EXPECT_EQ(message["mode"], "tournament");
    // The "blue" accent seeded in the settings arrives as a colour value, which shows that the
    // restored settings reached the channel.
    EXPECT_EQ(message["palette"]["accent"], "#3b82f6");
    EXPECT_FALSE(message["tournament"]["centreValue"].get<std::string>().empty());
    viewer.close();

    // Asks the program to close first and kills it only if it is still running after five seconds.
    program.terminate();
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(2000);
    }
}

}  // namespace
