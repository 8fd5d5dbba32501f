#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "ui/core/AppContext.h"

class Clock;
class IoWorker;
class CommandDispatcher;
class RecordFiles;
class EventBus;
class LocalStorage;
struct LocalStorageFile;
class LanguageStore;
class TextLookup;
class SettingsStore;
class TournamentStore;
class TimerStore;
class PlayersStore;
class DatabaseStore;
class HistoryStore;
class StaffStore;
class GameFinisher;
class TournamentClockController;
class CashClockController;
class ClockLoop;
class StoreNotices;
class AudioServices;
class AudioPlatform;
class ProjectorSync;
class ProjectorWindows;
class LiveViewServer;
class LiveViewService;

// Everything of the main window that is not a widget: the host services, the stores restored from the
// local storage, the record stores, and the clock's controller with its loop. Built once at start;
// the frame and every screen borrow from it through context().
class AppServices final {
public:
    struct Options {
        // Where the local storage file lives; empty: the resolved data folder (memory only when there is
        // none).
        QString storageFile;
        // Hands over the storage file when it was read ahead (readStorageFileAhead); otherwise, or when it
        // was read from another path, the storage reads its file itself.
        std::function<LocalStorageFile()> readStorageFile;
        // Time source; the system clock when null. Not owned.
        const Clock* clock = nullptr;
        // Where sound and voice come from, asked once by start(); none, or a null platform: silent.
        std::function<std::unique_ptr<AudioPlatform>()> audioPlatform;
        // Where the live view's web server comes from, asked when the live view is first on; none, or a null
        // server: the live view is unavailable.
        std::function<std::unique_ptr<LiveViewServer>()> liveViewServer;
        // Makes the reports page's trend chart; null: the page shows no chart.
        TrendChart* (*trendChart)(const TrendChartLook& look, QWidget* parent) = nullptr;
        // Renders a game's workbook for export; null: exporting fails and says so.
        Result<QByteArray> (*renderWorkbook)(const XlsxWorkbook& workbook) = nullptr;
    };

    explicit AppServices(const Options& options);
    // The application's own: the data folder, the system clock, and the sound, live view, chart and workbook
    // modules.
    AppServices();
    static Options applicationOptions();
    ~AppServices();
    // Starts reading and parsing the data folder's storage file on another thread, for Options'
    // readStorageFile: it can run while the application object is made.
    static std::function<LocalStorageFile()> readStorageFileAhead();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // What the first frame does not need, called right after it: brings up the audio platform (output device,
    // voice engine, decoder; cues and phrases asked for before are played then), then loads the three record
    // files and the stored projector background (asynchronously; nothing waits). The stores refuse to save
    // until their load has ended; once all three have, a finish that a crash interrupted is completed. Once
    // only.
    void start();

    // The context handed to the frame and the screens; `theme` is filled by the window that owns one.
    AppContext& context() { return m_context; }

    CommandDispatcher& dispatcher() { return *m_dispatcher; }
    LocalStorage& storage() { return *m_storage; }
    IoWorker& ioWorker() { return *m_ioWorker; }
    ClockLoop& clockLoop() { return *m_clockLoop; }
    // The projector window behind the three window commands.
    ProjectorWindows& projectorWindows() { return *m_projectorWindows; }
    // What feeds a projector window while the projector is open.
    const ProjectorSync& projectorSync() const { return *m_projectorSync; }
    ClockLoop& cashClockLoop() { return *m_cashLoop; }

private:
    std::unique_ptr<Clock> m_ownedClock;
    std::unique_ptr<IoWorker> m_ioWorker;
    std::unique_ptr<CommandDispatcher> m_dispatcher;
    std::unique_ptr<RecordFiles> m_recordFiles;  // on the dispatcher's I/O queue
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
    std::unique_ptr<GameFinisher> m_finisher;
    std::unique_ptr<TournamentClockController> m_clockController;
    std::unique_ptr<ClockLoop> m_clockLoop;
    std::unique_ptr<CashClockController> m_cashController;
    std::unique_ptr<ClockLoop> m_cashLoop;
    std::unique_ptr<AudioServices> m_audio;
    std::unique_ptr<ProjectorSync> m_projectorSync;
    std::unique_ptr<ProjectorWindows> m_projectorWindows;
    std::unique_ptr<LiveViewService> m_liveView;
    std::function<std::unique_ptr<AudioPlatform>()> m_audioPlatform;
    bool m_started = false;
    AppContext m_context;
};
