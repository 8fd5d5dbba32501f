/*
 * Redirects the data folder through the environment and afterwards restores the variable, so
 * nested instances have to end in reverse order.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh data folder for one test, set as BLINDCLOCK_DATA_DIR while it lives.
class TempDataDir {
public:
    TempDataDir() {
        m_previous = qgetenv("BLINDCLOCK_DATA_DIR");
        // An unset variable and an empty one both read as empty bytes; this flag tells them apart
        // for the destructor.
        m_hadPrevious = qEnvironmentVariableIsSet("BLINDCLOCK_DATA_DIR");
        qputenv("BLINDCLOCK_DATA_DIR", m_dir.path().toUtf8());
    }
    ~TempDataDir() {
        if (m_hadPrevious) {
            qputenv("BLINDCLOCK_DATA_DIR", m_previous);
        } else {
            qunsetenv("BLINDCLOCK_DATA_DIR");
        }
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    // Deleted with its contents after the destructor body has run, when the variable no longer
    // points to it.
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
