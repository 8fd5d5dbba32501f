/*
 * Wraps Qt's event delivery in a catch-all, logs what was thrown and passes the message to the
 * installed handler through a zero timer, so the handler runs from the event loop.
 */
#include "src/app/windows/GuardedApplication.h"

#include <QTimer>
#include <QtDebug>
#include <exception>

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
    } catch (...) {
        report(QStringLiteral("Unknown error"));
    }
    return false;
}

void GuardedApplication::report(const QString& message) {
    qCritical().noquote() << "[ui] uncaught error:" << message;
    // While one hand-over is pending, further errors are only logged: a burst of failing paints
    // calls the handler once.
    if (!m_onError || m_reporting) {
        return;
    }
    // Replace the frame after the failing event has unwound, never from inside it.
    m_reporting = true;
    QTimer::singleShot(0, this, [this, message] {
        // Cleared before the handler runs, so that an error thrown by the handler itself can be
        // handed over again.
        m_reporting = false;
        m_onError(message);
    });
}
