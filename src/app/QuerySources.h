#pragma once

#include <memory>
#include <optional>

#include "src/base/Result.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"

class Clock;
class LanguageStore;
class LocalStorage;
class PlayersStore;
class SettingsStore;
class TimerStore;
class TournamentStore;

// What a read-only question is answered from: the kept stores restored from a memory copy of the local
// storage, and the record files read as they are. Each source is read on first use; nothing is ever written,
// moved or created on disk.
class QuerySources final {
public:
    explicit QuerySources(const Clock& clock);
    ~QuerySources();
    QuerySources(const QuerySources&) = delete;
    QuerySources& operator=(const QuerySources&) = delete;

    // The kept stores, as the window would restore them at start.
    struct Kept {
        const SettingsStore& settings;
        const TournamentStore& tournament;
        const TimerStore& timer;
        const PlayersStore& players;
        const LanguageStore& language;
    };
    Result<Kept> kept();

    // The content of "player-database.json".
    Result<const DatabaseState*> database();
    // The content of "game-history.json".
    Result<const HistoryState*> history();
    // The content of "staff-database.json".
    Result<const StaffState*> staff();

    // "Now" for questions that depend on the time.
    const Clock& clock() const { return m_clock; }

private:
    const Clock& m_clock;
    std::unique_ptr<LocalStorage> m_storage;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<TournamentStore> m_tournament;
    std::unique_ptr<TimerStore> m_timer;
    std::unique_ptr<PlayersStore> m_players;
    std::unique_ptr<LanguageStore> m_language;
    std::optional<DatabaseState> m_database;
    std::optional<HistoryState> m_history;
    std::optional<StaffState> m_staff;
};
