#pragma once

#include <QObject>
#include <QThread>
#include <functional>

// One background thread with a FIFO queue: every file command and every storage flush runs here, one at a
// time and in the order posted, so the user-interface thread never waits on the disk.
class IoWorker final : public QObject {
    Q_OBJECT
public:
    explicit IoWorker(QObject* parent = nullptr);
    ~IoWorker() override;  // finishes the queued jobs, then stops the thread

    // Runs `job` on the worker thread after every job posted before it.
    void post(std::function<void()> job);

    // Blocks until every job posted so far has run (exit path and tests).
    void drain();

private:
    QThread m_thread;
    QObject* m_context = nullptr;  // lives in m_thread; queued calls to it run there in order
};
