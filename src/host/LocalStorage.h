#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "src/base/Json.h"
#include "src/base/Result.h"

class IoWorker;
class StoreNotices;

// The storage's file in the data folder.
inline const QString kLocalStorageFileName = QStringLiteral("local-storage.json");

// A storage file as read from disk, before a storage takes it over. Reading it is safe on any thread, so
// start-up reads and parses the kept evening on another core while the application object is made.
struct LocalStorageFile {
    QString path;
    // The items: none for a missing or empty file; why not, when the file cannot be read or parsed.
    Result<QMap<QString, QString>> items = Result<QMap<QString, QString>>::ok({});
    // The items whose text is a JSON object, already parsed: the kept stores' states.
    QHash<QString, Json> parsedItems;
};
LocalStorageFile readLocalStorageFile(const QString& filePath);

// The user interface's key -> text storage. Read synchronously at start from one file; a write changes
// memory at once and reaches the disk atomically within about half a second (many writes cost one disk
// write) and at exit. Without a usable file it works in memory only and says so once. A write that fails
// is said once per run of failures, in the log and to the notices; the next change and the exit try again.
class LocalStorage final : public QObject {
    Q_OBJECT
public:
    // Storage backed by `filePath`, written on `worker` (the I/O worker; not owned). An empty path gives a
    // memory-only storage that is "available" (for tests).
    explicit LocalStorage(const QString& filePath, IoWorker* worker = nullptr, QObject* parent = nullptr);
    // Storage backed by the file `read` came from, taking over what was read instead of reading it again.
    LocalStorage(LocalStorageFile read, IoWorker* worker);
    ~LocalStorage() override;  // flushes

    // A storage that cannot keep anything, `reason` saying why: the first change logs a warning.
    static std::unique_ptr<LocalStorage> unavailable(
        const QString& reason = QStringLiteral("no data folder"));
    // A memory-only copy of what `filePath` holds, for read-only questions: it never writes, moves or creates
    // anything on disk. A missing or empty file gives an empty storage; a file that cannot be read or parsed
    // is an error.
    static Result<std::unique_ptr<LocalStorage>> readOnlyCopy(const QString& filePath);
    // The items a storage file's bytes hold, or why they are not a JSON object of texts.
    static Result<QMap<QString, QString>> parseItems(const QByteArray& bytes);

    std::optional<QString> getItem(const QString& key) const;
    // The item's JSON as parsed with the file, handed out once and only while the item is unchanged since;
    // nullopt otherwise (parse getItem's text then). Spares the restore a second parse of the kept states.
    std::optional<Json> takeParsedItem(const QString& key) const;
    void setItem(const QString& key, const QString& value);
    // Sets the item to what `produce` returns, asked for only when the text is needed: the next read of the
    // key or the next write to disk. A burst of changes to a large item is then turned into text once. A
    // later set, removal or producer for the key replaces it. `produce` must own what it reads.
    void setItemLater(const QString& key, std::function<QString()> produce);
    void removeItem(const QString& key);

    bool isAvailable() const { return m_available; }
    // Writes pending changes now, synchronously (exit path and tests).
    void flushNow();

    // When the existing file could not be read or parsed: the name it was kept under, else empty.
    QString keptUnreadableFile() const { return m_keptUnreadableFile; }
    // Tells `notices` about the file kept aside at start, if there was one, and about a storage that cannot
    // write at all; from then on also about a write that failed, until one succeeds again.
    void reportTo(StoreNotices& notices);

    // How many times the content has been sent to the disk so far.
    int diskWriteCount() const { return m_diskWriteCount; }

private:
    void scheduleFlush();
    void loadFile(std::optional<LocalStorageFile> read);
    void keepUnreadableFile(const QString& reason);
    void flush();
    // Takes the outcome of one disk write, on this thread.
    void noteWrite(const Result<bool>& written);
    // The file's name, as the notices give it.
    QString fileName() const;
    QByteArray serialised() const;
    // Turns the pending producers into texts.
    void producePending() const;

    QString m_filePath;
    IoWorker* m_worker = nullptr;  // must outlive the storage
    // Ordered, so the file reads the same for the same content. Mutable with m_pending: producing a pending
    // text on a read fills it in, it does not change what the storage holds.
    mutable QMap<QString, QString> m_items;
    mutable QMap<QString, std::function<QString()>> m_pending;
    // Parsed forms of unchanged items, as read with the file; taking one does not change the content.
    mutable QHash<QString, Json> m_parsedItems;
    QTimer m_flushTimer;
    bool m_available = true;
    QString m_unavailableReason;
    bool m_unavailableSaid = false;
    bool m_dirty = false;
    bool m_writeFailing = false;  // the latest write failed; said once until one succeeds
    QPointer<StoreNotices> m_notices;
    QString m_keptUnreadableFile;
    int m_diskWriteCount = 0;
};
