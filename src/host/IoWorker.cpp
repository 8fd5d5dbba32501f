/*
 * Runs jobs on one thread by queueing them as calls to an object that lives there.
 */
#include "src/host/IoWorker.h"

#include <QMetaObject>
#include <QSemaphore>

IoWorker::IoWorker(QObject* parent) : QObject(parent) {
    m_thread.setObjectName(QStringLiteral("io-worker"));
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
}

IoWorker::~IoWorker() {
    drain();
    m_thread.quit();
    m_thread.wait();
}

void IoWorker::post(std::function<void()> job) {
    QMetaObject::invokeMethod(m_context, std::move(job), Qt::QueuedConnection);
}

void IoWorker::drain() {
    // Waiting here on the worker thread would never end, because the releasing job could run only
    // after the current one returns.
    if (QThread::currentThread() == &m_thread) {
        return;
    }
    QSemaphore done;
    post([&done] { done.release(); });
    done.acquire();
}
