#pragma once

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/base/Json.h"

// Phones watching the live view, played by a process of their own so that their work is not counted as the
// application's: the benchmark runs its own binary again with `--viewers <count> <channel url>`.

inline constexpr char kViewersArgument[] = "--viewers";

// The viewers' side: `count` WebSockets on the channel, each reading and counting every message. Commands
// come one a line on standard input: "mark" starts the counts afresh, "stop" (or the end of the input, when
// the benchmark has gone) prints what each viewer received since the mark as one JSON line and ends:
// {"seconds": s, "joined": n, "dropped": n, "messages": [per viewer], "bytes": [per viewer]}.
class ViewerCrowd final : public QObject {
public:
    ViewerCrowd(int count, QUrl url) : m_url(std::move(url)), m_viewers(static_cast<size_t>(count)) {
        for (Viewer& viewer : m_viewers) {
            viewer.socket = std::make_unique<QWebSocket>();
            QObject::connect(viewer.socket.get(), &QWebSocket::textMessageReceived, this,
                             [&viewer](const QString& message) {
                                 ++viewer.messages;
                                 viewer.bytes += message.toUtf8().size();
                             });
            QObject::connect(viewer.socket.get(), &QWebSocket::connected, this,
                             [&viewer] { viewer.joined = true; });
            QObject::connect(
                viewer.socket.get(), &QWebSocket::stateChanged, this,
                [this, &viewer](QAbstractSocket::SocketState state) {
                    if (state != QAbstractSocket::UnconnectedState) {
                        return;
                    }
                    if (viewer.joined) {
                        ++m_dropped;  // let go of a viewer that reads everything: worth reporting
                        return;
                    }
                    // Refused while the server was busy with the others (it admits only so many
                    // connections that are not viewers yet): again shortly, as the page would.
                    QTimer::singleShot(200, this, [this, &viewer] { viewer.socket->open(m_url); });
                });
        }
        m_commands = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(m_commands.get(), &QSocketNotifier::activated, this, [this] { readCommands(); });
        m_sinceMark.start();
        // All at once, as when the room's phones come back to a live view that was away.
        for (Viewer& viewer : m_viewers) {
            viewer.socket->open(m_url);
        }
    }

private:
    struct Viewer {
        std::unique_ptr<QWebSocket> socket;
        bool joined = false;
        qint64 messages = 0;
        qint64 bytes = 0;
    };

    void readCommands() {
        char buffer[256];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0) {
            finish();
            return;
        }
        m_pending.append(buffer, static_cast<qsizetype>(read));
        qsizetype end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray command = m_pending.left(end).trimmed();
            m_pending.remove(0, end + 1);
            if (command == "mark") {
                for (Viewer& viewer : m_viewers) {
                    viewer.messages = 0;
                    viewer.bytes = 0;
                }
                m_dropped = 0;
                m_sinceMark.restart();
            } else if (command == "stop") {
                finish();
                return;
            }
        }
    }

    void finish() {
        m_commands->setEnabled(false);
        Json counts{{"seconds", static_cast<double>(m_sinceMark.elapsed()) / 1000.0},
                    {"joined", 0},
                    {"dropped", m_dropped},
                    {"messages", Json::array()},
                    {"bytes", Json::array()}};
        for (const Viewer& viewer : m_viewers) {
            counts["joined"] = counts["joined"].get<int>() + (viewer.joined ? 1 : 0);
            counts["messages"].push_back(viewer.messages);
            counts["bytes"].push_back(viewer.bytes);
        }
        std::printf("%s\n", counts.dump().c_str());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    QUrl m_url;
    std::vector<Viewer> m_viewers;
    int m_dropped = 0;
    QElapsedTimer m_sinceMark;
    std::unique_ptr<QSocketNotifier> m_commands;
    QByteArray m_pending;
};

// The child process's main: `argv` is the benchmark's with kViewersArgument, the count and the URL after it.
inline int runViewerCrowd(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = QString::fromUtf8(argv[2]).toInt();
    const QUrl url(QString::fromUtf8(argv[3]));
    if (count <= 0 || !url.isValid()) {
        std::fprintf(stderr, "viewers: want a count above 0 and a channel URL\n");
        return 1;
    }
    ViewerCrowd crowd(count, url);
    return QCoreApplication::exec();
}

// The benchmark's side: starts the crowd and steers it. Killed if still running when dropped.
class ViewerCrowdProcess {
public:
    ViewerCrowdProcess(int count, const QString& channelUrl) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kViewersArgument), QString::number(count), channelUrl});
    }

    ~ViewerCrowdProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    ViewerCrowdProcess(const ViewerCrowdProcess&) = delete;
    ViewerCrowdProcess& operator=(const ViewerCrowdProcess&) = delete;

    bool running() const { return m_process.state() != QProcess::NotRunning; }

    // From here the counts start afresh.
    void mark() {
        m_process.write("mark\n");
        m_process.waitForBytesWritten(1000);
    }

    // Ends the crowd and returns its counts since the mark; none when it printed none.
    std::optional<Json> stop() {
        m_process.write("stop\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10'000)) {
            return std::nullopt;
        }
        const QByteArray output = m_process.readAllStandardOutput().trimmed();
        const qsizetype lastLine = output.lastIndexOf('\n');
        const Json counts = Json::parse(output.mid(lastLine + 1).toStdString(), nullptr, false);
        if (counts.is_discarded() || !counts.is_object()) {
            return std::nullopt;
        }
        return counts;
    }

private:
    QProcess m_process;
};
