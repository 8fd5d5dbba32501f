#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

class IoWorker;
class StoreNotices;

// The user interface's key -> text storage. Read synchronously at start from one file; a write changes
// memory at once and reaches the disk atomically within about half a second (many writes cost one disk
// write) and at exit. Without a usable file it works in memory only and warns on every change.
class LocalStorage final : public QObject {
    Q_OBJECT
public:
    // Storage backed by `filePath`, written on `worker` (the I/O worker; not owned). An empty path gives a
    // memory-only storage that is "available" (for tests).
    explicit LocalStorage(const QString& filePath, IoWorker* worker = nullptr, QObject* parent = nullptr);
    ~LocalStorage() override;  // flushes

    // A storage that cannot keep anything: every change logs a warning.
    static std::unique_ptr<LocalStorage> unavailable();

    std::optional<QString> getItem(const QString& key) const;
    void setItem(const QString& key, const QString& value);
    void removeItem(const QString& key);

    bool isAvailable() const { return m_available; }
    // Writes pending changes now, synchronously (exit path and tests).
    void flushNow();

    // When the existing file could not be read or parsed: the name it was kept under, else empty.
    QString keptUnreadableFile() const { return m_keptUnreadableFile; }
    // Tells `notices` about the file kept aside at start, if there was one.
    void reportTo(StoreNotices& notices) const;

    // How many times the content has been sent to the disk so far.
    int diskWriteCount() const { return m_diskWriteCount; }

private:
    void scheduleFlush();
    void loadFile();
    void keepUnreadableFile(const QString& reason);
    void flush();
    QByteArray serialised() const;

    QString m_filePath;
    IoWorker* m_worker = nullptr;    // must outlive the storage
    QMap<QString, QString> m_items;  // ordered, so the file reads the same for the same content
    QTimer m_flushTimer;
    bool m_available = true;
    bool m_dirty = false;
    QString m_keptUnreadableFile;
    int m_diskWriteCount = 0;
};
