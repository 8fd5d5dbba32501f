/*
 * Loads the state behind the read-only questions on first request and keeps it for later ones.
 * kept() restores the stores from a memory copy of the local storage, while database(), history()
 * and staff() each read one record file through readRecordState. Results refer to this object's
 * members, so they are valid only while it lives. A failed read leaves its cache empty, and the
 * next call tries again.
 */
#include "src/app/QuerySources.h"

#include <QDir>

#include "src/app/KeptStores.h"
#include "src/host/DataDirectory.h"
#include "src/host/DataFilesService.h"
#include "src/host/LocalStorage.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/LanguageStore.h"

// Keeps only a reference, so the clock must outlive this object.
QuerySources::QuerySources(const Clock& clock) : m_clock(clock) {}

// Defined here because the header only declares the store types, and unique_ptr needs them
// complete to delete them.
QuerySources::~QuerySources() = default;

Result<QuerySources::Kept> QuerySources::kept() {
    // The storage pointer also marks the restore as done. It is set only after both steps that can
    // fail, so a failure leaves nothing half restored.
    if (!m_storage) {
        const Result<QString> folder = resolveDataDirectory();
        if (!folder) {
            return Result<Kept>::fail(QStringLiteral("no data folder: ") + folder.error());
        }
        Result<std::unique_ptr<LocalStorage>> copy =
            LocalStorage::readOnlyCopy(QDir(folder.value()).filePath(kLocalStorageFileName));
        if (!copy) {
            return Result<Kept>::fail(copy.error());
        }
        // Declared ahead of the stores in the class, so it is destroyed after the stores bound to
        // it.
        m_storage = std::move(copy).value();
        // The same restoring the window does at start; the copy lives in memory only.
        m_settings = std::make_unique<SettingsStore>();
        bindSettingsStore(*m_settings, *m_storage);
        m_tournament = std::make_unique<TournamentStore>(m_clock);
        bindTournamentStore(*m_tournament, *m_storage);
        m_timer = std::make_unique<TimerStore>(m_clock);
        bindTimerStore(*m_timer, *m_storage);
        m_players = std::make_unique<PlayersStore>(m_clock);
        bindPlayersStore(*m_players, *m_storage);
        m_language = std::make_unique<LanguageStore>();
        bindLanguageStore(*m_language, *m_storage);
    }
    return Result<Kept>::ok(Kept{*m_settings, *m_tournament, *m_timer, *m_players, *m_language});
}

namespace {
// Reads a record file once into `cache` with the store's own reader; a missing file reads as the store's
// empty content, as the window would start with it.
template <typename State, typename ReadState>
Result<const State*> readRecordState(std::optional<State>& cache, RecordFile file, const QString& what,
                                     ReadState readState) {
    using Answer = Result<const State*>;
    if (!cache) {
        const QString failure = QStringLiteral("Failed to load %1: ").arg(what);
        const RecordFiles::TextResult text = DataFilesService().readRecordFile(file);
        if (!text) {
            return Answer::fail(failure + text.error().text);
        }
        const std::optional<Json> content = parseJson(text.value());
        if (!content) {
            return Answer::fail(failure + QStringLiteral("the file is not valid JSON"));
        }
        // An exception from the reader becomes an ordinary error result, and the cache stays empty
        // because nothing has been assigned yet.
        try {
            cache = readState(*content);
        } catch (const std::exception& e) {
            return Answer::fail(failure + QString::fromUtf8(e.what()));
        }
    }
    // Points into the optional itself; once filled it is not assigned again, so later calls return
    // the same address.
    return Answer::ok(&*cache);
}
}  // namespace

Result<const DatabaseState*> QuerySources::database() {
    return readRecordState(m_database, RecordFile::PlayerDatabase, QStringLiteral("player database"),
                           &DatabaseStore::stateFromJson);
}

Result<const HistoryState*> QuerySources::history() {
    return readRecordState(m_history, RecordFile::GameHistory, QStringLiteral("game history"),
                           &HistoryStore::stateFromJson);
}

Result<const StaffState*> QuerySources::staff() {
    return readRecordState(m_staff, RecordFile::StaffDatabase, QStringLiteral("staff database"),
                           &StaffStore::stateFromJson);
}
