#include "src/host/ProcessSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace {
// The self-pipe: a handler may only write, and the event loop reads.
int g_pipe[2] = {-1, -1};

extern "C" void relaySignal(int signalNumber) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    // A full pipe already holds a request of the same kind: dropping this one loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

constexpr int kRelayedSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGUSR1};
}  // namespace

void ProcessSignals::installHandlers() {
    if (g_pipe[0] >= 0) {
        return;
    }
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;  // the signals keep their default effect
    }
    struct sigaction action {};
    action.sa_handler = relaySignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kRelayedSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

ProcessSignals::ProcessSignals(QObject* parent) : QObject(parent) {
    if (g_pipe[0] < 0) {
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ProcessSignals::readPending);
    // What came before the event loop existed is waiting in the pipe; the notifier reports it once the loop
    // runs.
}

ProcessSignals::~ProcessSignals() = default;

void ProcessSignals::readPending() {
    char bytes[64];
    for (;;) {
        const ssize_t got = ::read(g_pipe[0], bytes, sizeof bytes);
        if (got <= 0) {
            return;
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (bytes[i] == SIGUSR1) {
                Q_EMIT raiseRequested();
            } else {
                Q_EMIT stopRequested(bytes[i]);
            }
        }
    }
}
