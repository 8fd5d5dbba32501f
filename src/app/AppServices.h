#pragma once

#include "src/app/AppLayer.h"

#include <QString>
#include <memory>

#include "ui/core/AppContext.h"

class Clock;
class IoWorker;
class CommandDispatcher;
class EventBus;
class LocalStorage;
class LanguageStore;
class TextLookup;
class SettingsStore;
class TournamentStore;
class TimerStore;
class PlayersStore;
class DatabaseStore;
class HistoryStore;
class StaffStore;
class TournamentClockController;
class ClockLoop;
class StoreNotices;
class AudioServices;

// Everything of the main window that is not a widget: the host services, the stores restored from the
// local storage, the record stores, and the clock's controller with its per-frame loop. Built once at start;
// the frame and every screen borrow from it through context().
class AppServices final {
public:
    struct Options {
        // Where the local storage file lives; empty: the resolved data folder (memory only when there is
        // none).
        QString storageFile;
        // Time source; the system clock when null. Not owned.
        const Clock* clock = nullptr;
    };

    explicit AppServices(const Options& options);
    AppServices();
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // Starts the services that live as long as the main window (sound cues and voice), then loads the three
    // record files and the stored projector background (asynchronously; nothing waits).
    void start();

    // The context handed to the frame and the screens; `theme` is filled by the window that owns one.
    AppContext& context() { return m_context; }

    CommandDispatcher& dispatcher() { return *m_dispatcher; }
    LocalStorage& storage() { return *m_storage; }
    IoWorker& ioWorker() { return *m_ioWorker; }
    ClockLoop& clockLoop() { return *m_clockLoop; }

private:
    std::unique_ptr<Clock> m_ownedClock;
    std::unique_ptr<IoWorker> m_ioWorker;
    std::unique_ptr<CommandDispatcher> m_dispatcher;
    std::unique_ptr<EventBus> m_events;
    std::unique_ptr<StoreNotices> m_notices;
    std::unique_ptr<LocalStorage> m_storage;
    std::unique_ptr<LanguageStore> m_language;
    std::unique_ptr<TextLookup> m_texts;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<TournamentStore> m_tournament;
    std::unique_ptr<TimerStore> m_timer;
    std::unique_ptr<PlayersStore> m_players;
    std::unique_ptr<DatabaseStore> m_database;
    std::unique_ptr<HistoryStore> m_history;
    std::unique_ptr<StaffStore> m_staff;
    std::unique_ptr<TournamentClockController> m_clockController;
    std::unique_ptr<ClockLoop> m_clockLoop;
    std::unique_ptr<AudioServices> m_audio;
    AppContext m_context;
};
