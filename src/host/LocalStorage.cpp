/*
 * Keeps a map of texts in memory and mirrors it to one JSON file. A change goes into the map, or
 * waits as a producer, then marks the storage dirty and starts a single-shot timer. When the timer
 * fires, the whole map is turned into text on this thread and written here or on the worker. The
 * outcome comes back to this thread, where a failure marks the storage dirty again. The dirty flag
 * decides whether anything is written, so a storage without a usable file simply never sets it.
 */
#include "src/host/LocalStorage.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <exception>
#include <utility>

#include "src/base/Json.h"
#include "src/host/AtomicFile.h"
#include "src/host/DataDirectory.h"
#include "src/host/IoWorker.h"
#include "src/host/StoreNotices.h"

namespace {
// The delay runs from the first change: changes at 0 and 300 ms share the write at about 500 ms,
// and one at 600 ms starts a new wait that ends at about 1100 ms.
constexpr int kFlushDelayMs = 500;
}  // namespace

// All or nothing: {"a":"1"} gives one item, while {"a":"1","b":2} fails as a whole because b is
// not text, so a half-read file never passes for a complete one.
Result<QMap<QString, QString>> LocalStorage::parseItems(const QByteArray& bytes) {
    using Items = Result<QMap<QString, QString>>;
    Result<Json> read = readJsonText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!read) {
        return Items::fail(read.error());
    }
    const Json& parsed = read.value();
    if (!parsed.is_object()) {
        return Items::fail(QStringLiteral("not a JSON object"));
    }
    QMap<QString, QString> items;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!it.value().is_string()) {
            return Items::fail(
                QStringLiteral("the value of \"%1\" is not text").arg(QString::fromStdString(it.key())));
        }
        items.insert(QString::fromStdString(it.key()), it.value().get<QString>());
    }
    return Items::ok(std::move(items));
}

// Uses no storage object and changes nothing on disk. Missing, empty and whitespace-only files all
// come back as a success without items; an error means there was content or a file that could not
// be used.
LocalStorageFile readLocalStorageFile(const QString& filePath) {
    using Items = Result<QMap<QString, QString>>;
    LocalStorageFile file{filePath};
    if (!QFileInfo::exists(filePath)) {
        return file;  // a first start
    }
    const Result<QByteArray> content = readWholeFile(filePath);
    if (!content.isOk()) {
        file.items = Items::fail(content.error());
        return file;
    }
    // An empty file holds nothing to lose (a crash before the first write can leave one).
    if (content.value().trimmed().isEmpty()) {
        return file;
    }
    file.items = LocalStorage::parseItems(content.value());
    if (!file.items.isOk()) {
        return file;
    }
    const QMap<QString, QString>& items = file.items.value();
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        // Only the first character is tested, which spares plain texts a parse. An array or a text
        // with a leading space is skipped too, and its reader then parses the text from getItem.
        if (!it.value().startsWith(QLatin1Char('{'))) {
            continue;
        }
        // A text that does not parse is left to whoever reads it, who reports it.
        if (Result<Json> parsed = readJsonText(it.value().toStdString()); parsed.isOk()) {
            file.parsedItems.insert(it.key(), std::move(parsed).value());
        }
    }
    return file;
}

LocalStorage::LocalStorage(const QString& filePath, IoWorker* worker, QObject* parent)
    : QObject(parent), m_filePath(filePath), m_worker(worker) {
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kFlushDelayMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &LocalStorage::flush);
    if (!m_filePath.isEmpty()) {
        loadFile(std::nullopt);
    }
}

// Delegates with an empty path so that the other constructor does not read the disk. The path is
// copied out before `read` is moved on to loadFile.
LocalStorage::LocalStorage(LocalStorageFile read, IoWorker* worker) : LocalStorage(QString(), worker) {
    m_filePath = read.path;
    if (!m_filePath.isEmpty()) {
        loadFile(std::move(read));
    }
}

// Besides saving, this drains the worker, whose posted writes hold a pointer to this storage. The
// worker must therefore still exist here.
LocalStorage::~LocalStorage() {
    flushNow();
}

std::unique_ptr<LocalStorage> LocalStorage::unavailable(const QString& reason) {
    auto storage = std::make_unique<LocalStorage>(QString());
    storage->m_available = false;
    storage->m_unavailableReason = reason;
    return storage;
}

// The copy has no path, so scheduleFlush never marks it dirty and nothing is written. An
// unreadable file is returned as an error and stays where it is, unlike in loadFile, which renames
// it.
Result<std::unique_ptr<LocalStorage>> LocalStorage::readOnlyCopy(const QString& filePath) {
    using Copy = Result<std::unique_ptr<LocalStorage>>;
    LocalStorageFile read = readLocalStorageFile(filePath);
    if (!read.items.isOk()) {
        return Copy::fail(QStringLiteral("cannot read %1: %2").arg(filePath, read.items.error()));
    }
    auto storage = std::make_unique<LocalStorage>(QString());
    storage->m_items = std::move(read.items).value();
    storage->m_parsedItems = std::move(read.parsedItems);
    return Copy::ok(std::move(storage));
}

// The folder is tested before any content is taken: when it cannot be written, the storage starts
// empty even if `read` holds items.
void LocalStorage::loadFile(std::optional<LocalStorageFile> read) {
    const QFileInfo info(m_filePath);
    const QString folder = info.absolutePath();
    if (!createDirectoryWithParents(folder) || !QFileInfo(folder).isWritable()) {
        m_unavailableReason = QStringLiteral("the folder %1 cannot be created or written").arg(folder);
        qWarning().noquote() << QStringLiteral("Local storage is unavailable: ") + m_unavailableReason;
        m_available = false;
        return;
    }
    LocalStorageFile file = read ? std::move(*read) : readLocalStorageFile(m_filePath);
    if (!file.items.isOk()) {
        keepUnreadableFile(file.items.error());
        return;
    }
    m_items = std::move(file.items).value();
    m_parsedItems = std::move(file.parsedItems);
}

void LocalStorage::keepUnreadableFile(const QString& reason) {
    // The file may hold the operator's tournament: it is never overwritten, only set aside.
    const QString keptPath = unreadableFileName(m_filePath, QDateTime::currentDateTime());
    // QFile::rename does not replace an existing file, so an earlier kept file survives. After a
    // successful rename the storage stays available and empty, and the next flush creates a new
    // file under the old name. After a failed one, clearing m_available keeps every later flush
    // away from the file.
    if (!QFile::rename(m_filePath, keptPath)) {
        m_unavailableReason = QStringLiteral("it cannot be read (%1) nor set aside").arg(reason);
        qWarning().noquote()
            << QStringLiteral("Local storage %1 cannot be read (%2) nor set aside; working in memory only")
                   .arg(m_filePath, reason);
        m_available = false;
        return;
    }
    m_keptUnreadableFile = QFileInfo(keptPath).fileName();
    qWarning().noquote() << QStringLiteral("Local storage %1 cannot be read (%2); kept as %3")
                                .arg(m_filePath, reason, m_keptUnreadableFile);
}

// Loading happens in the constructor, before there are notices to tell, so its outcome waits in
// members until this call.
void LocalStorage::reportTo(StoreNotices& notices) {
    m_notices = &notices;
    if (!m_keptUnreadableFile.isEmpty()) {
        notices.add({StoreNotice::Kind::KeptUnreadable, fileName(), m_keptUnreadableFile, {}});
    }
    // Said before the operator sets up a game that will not be there after a restart.
    if (!m_available) {
        notices.add({StoreNotice::Kind::StorageUnavailable, fileName(), {}, m_unavailableReason});
    }
}

QString LocalStorage::fileName() const {
    return m_filePath.isEmpty() ? kLocalStorageFileName : QFileInfo(m_filePath).fileName();
}

// The parsed form is moved out and its entry erased, so a second call for the key gives nullopt.
// Every method that changes an item must drop its entry here, or a caller would get the old state.
std::optional<Json> LocalStorage::takeParsedItem(const QString& key) const {
    const auto it = m_parsedItems.find(key);
    if (it == m_parsedItems.end()) {
        return std::nullopt;
    }
    Json parsed = std::move(*it);
    m_parsedItems.erase(it);
    return parsed;
}

std::optional<QString> LocalStorage::getItem(const QString& key) const {
    // This runs the producers of all keys, not just the one asked for.
    producePending();
    const auto it = m_items.constFind(key);
    if (it == m_items.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

void LocalStorage::setItem(const QString& key, const QString& value) {
    // A producer left waiting would overwrite this newer value the next time producePending runs.
    m_pending.remove(key);
    m_parsedItems.remove(key);
    const auto it = m_items.constFind(key);
    // Setting the same text again costs no disk write.
    if (it != m_items.constEnd() && *it == value) {
        return;
    }
    m_items.insert(key, value);
    scheduleFlush();
}

void LocalStorage::setItemLater(const QString& key, std::function<QString()> produce) {
    m_parsedItems.remove(key);
    m_pending.insert(key, std::move(produce));
    scheduleFlush();
}

// The map is cleared only after the loop, so a producer must not read or change this storage: a
// read would enter the loop again.
void LocalStorage::producePending() const {
    for (auto it = m_pending.constBegin(); it != m_pending.constEnd(); ++it) {
        m_items.insert(it.key(), it.value()());
    }
    m_pending.clear();
}

void LocalStorage::removeItem(const QString& key) {
    m_parsedItems.remove(key);
    // An item may exist only as a producer, so both maps are cleared before deciding whether
    // anything was removed.
    const bool wasPending = m_pending.remove(key) > 0;
    if (m_items.remove(key) == 0 && !wasPending) {
        return;
    }
    scheduleFlush();
}

void LocalStorage::scheduleFlush() {
    if (!m_available) {
        // Once: a running clock changes the storage every frame.
        if (!std::exchange(m_unavailableSaid, true)) {
            qWarning()
                << "Local storage is unavailable; changes are kept in memory only and will not survive "
                   "a restart";
        }
        return;
    }
    // A memory-only storage stops before m_dirty is set, so no flush ever writes to an empty path.
    if (m_filePath.isEmpty()) {
        return;
    }
    m_dirty = true;
    // Not restarted by later writes: a clock writing every frame still reaches the disk twice a second.
    if (!m_flushTimer.isActive()) {
        m_flushTimer.start();
    }
}

QByteArray LocalStorage::serialised() const {
    producePending();
    Json object = Json::object();
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
        object[it.key().toStdString()] = it.value().toStdString();
    }
    return QByteArray::fromStdString(toJsonText(object));
}

void LocalStorage::flush() {
    if (!m_dirty) {
        return;
    }
    // Cleared before the write: a change that arrives while the worker is busy sets it again and
    // gets a write of its own.
    m_dirty = false;
    // Counts attempts, since the outcome is not known yet.
    ++m_diskWriteCount;
    QByteArray bytes = serialised();
    if (!m_worker) {
        noteWrite(writeFileAtomically(m_filePath, bytes));
        return;
    }
    // The job carries its own path and bytes, so the worker never touches the maps, which belong
    // to this thread.
    m_worker->post([this, path = m_filePath, bytes = std::move(bytes)] {
        const Result<bool> written = writeFileAtomically(path, bytes);
        // The outcome belongs to this thread. The storage drains the worker before it goes, and a call still
        // queued then goes with it.
        QMetaObject::invokeMethod(
            this, [this, written] { noteWrite(written); }, Qt::QueuedConnection);
    });
}

void LocalStorage::noteWrite(const Result<bool>& written) {
    if (written.isOk()) {
        // Only the first success after a failure logs and withdraws the notice; ordinary writes
        // pass silently.
        if (std::exchange(m_writeFailing, false)) {
            qInfo().noquote() << QStringLiteral("Local storage %1 is written again").arg(m_filePath);
            if (m_notices) {
                m_notices->withdraw(StoreNotice::Kind::SaveFailed, fileName());
            }
        }
        return;
    }
    // What was not written is written by the next flush: the next change's, or the one at exit.
    m_dirty = true;
    // Once per run of failures: a full or read-only disk fails every flush, twice a second.
    if (!std::exchange(m_writeFailing, true)) {
        qWarning().noquote()
            << QStringLiteral("Failed to write local storage %1: %2").arg(m_filePath, written.error());
    }
    if (m_notices) {
        m_notices->add({StoreNotice::Kind::SaveFailed, fileName(), {}, written.error()});
    }
}

void LocalStorage::flushNow() {
    // The order matters: with the timer stopped and the worker drained, no older posted write can
    // land after the one made below and put back outdated content.
    m_flushTimer.stop();
    if (m_worker) {
        m_worker->drain();
    }
    if (!m_dirty) {
        return;
    }
    m_dirty = false;
    ++m_diskWriteCount;
    noteWrite(writeFileAtomically(m_filePath, serialised()));
}
