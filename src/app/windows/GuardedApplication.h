#pragma once

#include <QApplication>
#include <functional>

// The application object: an exception that escapes the handling of an event (a bug while drawing or
// reacting) is caught here, in one place, and handed to the window that shows the error view, instead of
// ending the process and losing the game on the wall.
class GuardedApplication final : public QApplication {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const QString& message)>;

    GuardedApplication(int& argc, char** argv);

    void setErrorHandler(ErrorHandler handler) { m_onError = std::move(handler); }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void report(const QString& message);

    ErrorHandler m_onError;
    bool m_reporting = false;
};
