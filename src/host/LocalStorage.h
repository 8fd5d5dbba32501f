#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "ui/core/Result.h"

class IoWorker;
class StoreNotices;

// The storage's file in the data folder.
inline const QString kLocalStorageFileName = QStringLiteral("local-storage.json");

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
    // A memory-only copy of what `filePath` holds, for read-only questions: it never writes, moves or creates
    // anything on disk. A missing or empty file gives an empty storage; a file that cannot be read or parsed
    // is an error.
    static Result<std::unique_ptr<LocalStorage>> readOnlyCopy(const QString& filePath);
    // The items a storage file's bytes hold, or why they are not a JSON object of texts.
    static Result<QMap<QString, QString>> parseItems(const QByteArray& bytes);

    std::optional<QString> getItem(const QString& key) const;
    void setItem(const QString& key, const QString& value);
    // Sets the item to what `produce` returns, asked for only when the text is needed: the next read of the
    // key or the next write to disk. A burst of changes to a large item is then turned into text once. A later
    // set, removal or producer for the key replaces it. `produce` must own what it reads.
    void setItemLater(const QString& key, std::function<QString()> produce);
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
    // Turns the pending producers into texts.
    void producePending() const;

    QString m_filePath;
    IoWorker* m_worker = nullptr;    // must outlive the storage
    // Ordered, so the file reads the same for the same content. Mutable with m_pending: producing a pending
    // text on a read fills it in, it does not change what the storage holds.
    mutable QMap<QString, QString> m_items;
    mutable QMap<QString, std::function<QString()>> m_pending;
    QTimer m_flushTimer;
    bool m_available = true;
    bool m_dirty = false;
    QString m_keptUnreadableFile;
    int m_diskWriteCount = 0;
};
