#include "src/app/QuerySources.h"

#include <QDir>

#include "src/host/DataDirectory.h"
#include "src/host/DataFilesService.h"
#include "src/host/LocalStorage.h"
#include "ui/clock/TimerStore.h"
#include "ui/core/KeptStores.h"
#include "ui/core/SettingsStore.h"
#include "ui/core/TournamentStore.h"
#include "ui/players/PlayersStore.h"

QuerySources::QuerySources(const Clock& clock) : m_clock(clock) {}

QuerySources::~QuerySources() = default;

Result<QuerySources::Kept> QuerySources::kept() {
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
    }
    return Result<Kept>::ok(Kept{*m_settings, *m_tournament, *m_timer, *m_players});
}

Result<const DatabaseState*> QuerySources::database() {
    using Answer = Result<const DatabaseState*>;
    if (!m_database) {
        const Result<Json> text = DataFilesService().readRecordFile(RecordFile::PlayerDatabase);
        if (!text) {
            return Answer::fail(QStringLiteral("Failed to load player database: ") + text.error());
        }
        const std::optional<Json> content = parseJson(text.value().get<std::string>());
        if (!content) {
            return Answer::fail(QStringLiteral("Failed to load player database: the file is not valid JSON"));
        }
        try {
            m_database = DatabaseStore::stateFromJson(*content);
        } catch (const std::exception& e) {
            return Answer::fail(QStringLiteral("Failed to load player database: ") + QString::fromUtf8(e.what()));
        }
    }
    return Answer::ok(&*m_database);
}
