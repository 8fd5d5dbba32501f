#pragma once

#include <QObject>

class QSocketNotifier;

// The signals the desktop sends the program, turned into Qt signals on the thread that drives the windows:
// log-out, shutdown, kill's default and Ctrl+C (SIGTERM, SIGHUP, SIGINT) ask it to stop as the window's close
// does, so the kept evening is written first; SIGUSR1 is a second start on the same data folder asking the
// running window to come to the front.
//
// A signal may come before the application object exists (a second start looks for us as soon as we hold
// the data folder): installHandlers() catches it from then on, and the relay made later hears of it.
class ProcessSignals final : public QObject {
    Q_OBJECT
public:
    // Installs the handlers, once per process. Safe to call again.
    static void installHandlers();

    // Call installHandlers() first.
    explicit ProcessSignals(QObject* parent = nullptr);
    ~ProcessSignals() override;

Q_SIGNALS:
    void stopRequested(int signalNumber);
    void raiseRequested();

private:
    void readPending();

    QSocketNotifier* m_notifier = nullptr;
};
