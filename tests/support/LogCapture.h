#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects what is written to the diagnostic log while it lives, instead of printing it.
class LogCapture {
public:
    LogCapture() {
        s_messages.clear();
        m_previous = qInstallMessageHandler(&LogCapture::record);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& messages() const { return s_messages; }
    // Whether any message contains `part`.
    bool contains(const QString& part) const {
        for (const QString& message : s_messages) {
            if (message.contains(part)) {
                return true;
            }
        }
        return false;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) { s_messages << message; }
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};
