/*
 * Creates the application's stores, clocks, audio, projector and live view, wires them together
 * and hands them to the screens as one context of plain pointers. The constructor restores the
 * kept stores, so the first picture can be drawn from them; start() then does the slower work of
 * audio, live view and record files. Both game modes share one timer, and the settings decide
 * which of two clock loops drives it. Construction order matters because later objects hold
 * references to earlier ones, and the destructor takes the dependent ones down first.
 */
#include "src/app/windows/AppServices.h"

#include <QDir>
#include <QtDebug>
#include <future>

#include "src/app/AudioModuleLoader.h"
#include "src/app/KeptStores.h"
#include "src/app/LiveViewModuleLoader.h"
#include "src/app/WorkbookModuleLoader.h"
#include "src/app/windows/ChartsModuleLoader.h"
#include "src/app/windows/ProjectorWindows.h"
#include "src/base/Clock.h"
#include "src/host/CommandDispatcher.h"
#include "src/host/DataDirectory.h"
#include "src/host/DataFilesService.h"
#include "src/host/EventBus.h"
#include "src/host/HostRecordFiles.h"
#include "src/host/IoWorker.h"
#include "src/host/LocalStorage.h"
#include "src/host/ProjectorWindowCommands.h"
#include "src/host/StoreNotices.h"
#include "ui/clock/CashClockController.h"
#include "ui/clock/ClockLoop.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/clock/voice/AudioServices.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/finish/GameFinisher.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/projector/LiveViewService.h"
#include "ui/projector/ProjectorSync.h"

namespace {
// Shared by openStorage and the read ahead, so both spell the path the same way; openStorage
// compares the two.
QString storageFileIn(const QString& folder) {
    return QDir(folder).filePath(kLocalStorageFileName);
}

// A file named in the options wins and skips the folder search. Otherwise the data folder is found
// and created if need be, and a failure of either step yields a storage that carries the reason
// instead of ending the start.
std::unique_ptr<LocalStorage> openStorage(const AppServices::Options& options, IoWorker* worker) {
    QString file = options.storageFile;
    if (file.isEmpty()) {
        const Result<QString> folder = resolveDataDirectory();
        if (!folder) {
            qWarning().noquote() << "[storage] no data folder, working in memory only:" << folder.error();
            return LocalStorage::unavailable(folder.error());
        }
        if (const Result<bool> created = createDirectoryWithParents(folder.value()); !created) {
            qWarning().noquote() << "[storage] cannot create the data folder, working in memory only:"
                                 << created.error();
            return LocalStorage::unavailable(created.error());
        }
        file = storageFileIn(folder.value());
    }
    if (options.readStorageFile) {
        // The call waits for a read still under way. Its result counts only if it came from the
        // very file chosen above; otherwise the storage is opened from the path.
        if (LocalStorageFile read = options.readStorageFile(); read.path == file) {
            return std::make_unique<LocalStorage>(std::move(read), worker);
        }
    }
    return std::make_unique<LocalStorage>(file, worker);
}
}  // namespace

AppServices::Options AppServices::applicationOptions() {
    // These are only the addresses of the loaders. No module is loaded until one of them is
    // called.
    return Options{.audioPlatform = &loadAudioModule,
                   .liveViewServer = &loadLiveViewModule,
                   .trendChart = &createTrendChartFromModule,
                   .renderWorkbook = &renderXlsxFromModule};
}

AppServices::AppServices() : AppServices(applicationOptions()) {}

std::function<LocalStorageFile()> AppServices::readStorageFileAhead() {
    // The async policy starts the read at once on another thread. The future sits in a shared
    // pointer because it can only be moved, while a std::function must be copyable. If nobody
    // collects the result, destroying the last copy waits for the read to end.
    auto read = std::make_shared<std::future<LocalStorageFile>>(std::async(std::launch::async, [] {
        const Result<QString> folder = resolveDataDirectory();
        return folder ? readLocalStorageFile(storageFileIn(folder.value())) : LocalStorageFile{};
    }));
    // Handed over once, moved rather than copied: it holds the whole kept evening.
    return [read]() -> LocalStorageFile { return read->valid() ? read->get() : LocalStorageFile{}; };
}

AppServices::AppServices(const Options& options) : m_audioPlatform(options.audioPlatform) {
    const Clock* clock = options.clock;
    // A clock passed in is borrowed and must outlive the services; otherwise they own a system
    // clock.
    if (clock == nullptr) {
        m_ownedClock = std::make_unique<SystemClock>();
        clock = m_ownedClock.get();
    }

    // Comes first because the dispatcher and the storage are both given a plain pointer to it.
    m_ioWorker = std::make_unique<IoWorker>();
    m_dispatcher = std::make_unique<CommandDispatcher>(m_ioWorker.get());
    // One service behind the file commands and the stores' record files: it warns once per file, whoever
    // saves.
    const auto dataFiles = std::make_shared<const DataFilesService>();
    registerDataFileCommands(*m_dispatcher, dataFiles);
    m_recordFiles = std::make_unique<HostRecordFiles>(*m_dispatcher, dataFiles);
    m_events = std::make_unique<EventBus>();
    // Must exist before the storage, which reports to it, and before the record stores, which
    // receive its pointer.
    m_notices = std::make_unique<StoreNotices>();

    // The kept stores are restored before anything is drawn, so the first picture is already right.
    m_storage = openStorage(options, m_ioWorker.get());
    m_storage->reportTo(*m_notices);
    m_language = std::make_unique<LanguageStore>();
    bindLanguageStore(*m_language, *m_storage);
    m_texts = std::make_unique<TextLookup>(m_language.get());
    // Each store is bound to the storage right after it is made. For the settings this must come
    // before the clock loops below, which read the kept game mode to decide which of them runs.
    m_settings = std::make_unique<SettingsStore>();
    bindSettingsStore(*m_settings, *m_storage);
    m_tournament = std::make_unique<TournamentStore>(*clock);
    bindTournamentStore(*m_tournament, *m_storage);
    m_timer = std::make_unique<TimerStore>(*clock);
    bindTimerStore(*m_timer, *m_storage);
    m_players = std::make_unique<PlayersStore>(*clock);
    bindPlayersStore(*m_players, *m_storage);

    // These three are only constructed here; start() loads their files. Until then they do not
    // hold the kept records.
    m_database = std::make_unique<DatabaseStore>(*m_recordFiles, *clock, m_notices.get());
    m_history = std::make_unique<HistoryStore>(*m_recordFiles, *clock, m_notices.get());
    m_staff = std::make_unique<StaffStore>(*m_recordFiles, *clock, m_notices.get());
    m_finisher = std::make_unique<GameFinisher>(
        GameFinisher::Stores{*m_history, *m_staff, *m_database, *m_players, *m_tournament, *m_timer}, *clock,
        m_notices.get());

    // The clock's loop belongs to the application, not to a screen: a level that runs out while the operator
    // is on another tab still advances, and its cues still sound.
    TournamentStore* tournament = m_tournament.get();
    EventBus* events = m_events.get();
    // The levels are fetched at each call, so edits made during play are seen. The explicit
    // reference return type matters: without it the lambda would return a copy of the levels.
    m_clockController = std::make_unique<TournamentClockController>(
        *m_timer, *clock, [tournament]() -> const Levels& { return tournament->state().levels; },
        [events](const QString& name, const Json& payload) { events->send(name, payload); });
    m_clockLoop = std::make_unique<ClockLoop>(*m_timer, *clock, *m_clockController);
    // In cash mode the same timer belongs to the cash clock.
    SettingsStore* settings = m_settings.get();
    ClockLoop* loop = m_clockLoop.get();
    auto followGameMode = [settings, loop] {
        loop->setEnabled(settings->state().gameMode == GameMode::Tournament);
    };
    // Called once by hand because the signal reports only later changes. The loop is the
    // connection's context object, so the connection ends with the loop and cannot reach a
    // destroyed one.
    followGameMode();
    QObject::connect(m_settings.get(), &SettingsStore::changed, m_clockLoop.get(), followGameMode);

    // The cash game runs the same timer with its own controller and loop, enabled only in cash mode. Taking
    // the timer over arms the break warning, so a session already in its last minute before a break warns.
    m_cashController = std::make_unique<CashClockController>(
        *m_timer, *clock, [tournament]() -> const CashConfig& { return tournament->state().cashConfig; },
        [events](const QString& name, const Json& payload) { events->send(name, payload); });
    CashClockController* cash = m_cashController.get();
    // The cash loop gets its controller as two callbacks, one to take a step and one to tell the
    // milliseconds until the next. They hold a plain pointer, so the controller must outlive the
    // loop.
    m_cashLoop = std::make_unique<ClockLoop>(*m_timer, *clock, [cash](qint64 now) { cash->step(now); },
                                            [cash](qint64 now) { return cash->msUntilNextStep(now); });
    ClockLoop* cashLoop = m_cashLoop.get();
    // Switched off first so that followCashMode sees a change when the kept mode is already cash,
    // and arms the warning at start-up too.
    cashLoop->setEnabled(false);
    auto followCashMode = [settings, cashLoop, cash] {
        const bool cashMode = settings->state().gameMode == GameMode::Cash;
        // The signal also comes for unrelated settings. Testing the loop's state arms the warning
        // only on entering cash mode, not at every change during a session.
        if (cashMode && !cashLoop->isEnabled()) {
            cash->armWarning();
        }
        cashLoop->setEnabled(cashMode);
    };
    followCashMode();
    QObject::connect(m_settings.get(), &SettingsStore::changed, cashLoop, followCashMode);

    // Listening from the start, so that a cue fired before the audio platform is up waits for it.
    m_audio = std::make_unique<AudioServices>(*m_settings, *m_events);

    // The projector: its window behind the window commands, and the snapshots it lives on while it is open.
    m_projectorSync =
        std::make_unique<ProjectorSync>(*m_settings, *m_tournament, *m_timer, *m_players, *clock);
    m_projectorWindows = std::make_unique<ProjectorWindows>(*m_projectorSync, *m_dispatcher, *m_settings);
    // The commands refer to the window object, so it is made first; the dispatcher outlives it in
    // the destructor.
    registerProjectorWindowCommands(*m_dispatcher, *m_projectorWindows);
    // The live view serves the same snapshot on the club network; it starts with start().
    m_liveView = std::make_unique<LiveViewService>(*m_settings, *m_tournament, *m_timer, *m_players, *clock,
                                                   options.liveViewServer);

    // Filled last, when everything it points to exists. The context owns none of these objects, so
    // it must not be used after the services are gone.
    m_context.clock = clock;
    m_context.host = m_dispatcher.get();
    m_context.events = m_events.get();
    m_context.language = m_language.get();
    m_context.texts = m_texts.get();
    m_context.settings = m_settings.get();
    m_context.tournament = m_tournament.get();
    m_context.timer = m_timer.get();
    m_context.players = m_players.get();
    m_context.database = m_database.get();
    m_context.history = m_history.get();
    m_context.staff = m_staff.get();
    m_context.finisher = m_finisher.get();
    m_context.clockController = m_clockController.get();
    m_context.cashController = m_cashController.get();
    m_context.notices = m_notices.get();
    // Points into the audio services, so it is valid only as long as m_audio.
    m_context.sound = &m_audio->cues();
    m_context.liveView = m_liveView.get();
    m_context.makeTrendChart = options.trendChart;
    m_context.renderWorkbook = options.renderWorkbook;
}

// Windows that use the context must be gone by now; main sees to this by declaring the window
// after the services.
AppServices::~AppServices() {
    // Stop the sound and the loop before the stores they read go, then write what the storage still holds.
    m_liveView.reset();
    // The windows go before the sync they hold a reference to. Each clock loop below likewise goes
    // before the controller it calls.
    m_projectorWindows.reset();
    m_projectorSync.reset();
    m_audio.reset();
    m_clockLoop.reset();
    m_clockController.reset();
    m_cashLoop.reset();
    m_cashController.reset();
    // Flushing comes after the loops are gone, so their last changes to the timer are included.
    if (m_storage) {
        m_storage->flushNow();
    }
}

void AppServices::start() {
    // The flag is set before any work is done, so a second call does nothing, even one made while
    // the first is still running.
    if (std::exchange(m_started, true)) {
        return;
    }
    // The audio module is loaded here, not in the constructor. Without a loader the audio services
    // are started with a null platform.
    m_audio->start(m_audioPlatform ? m_audioPlatform() : nullptr);
    m_liveView->start();

    // Connected before the loads below, so that no loadEnded is missed however quickly a load
    // finishes. The finisher is called after each store's load, so it can run while another store
    // is still loading.
    GameFinisher* finisher = m_finisher.get();
    for (FileBackedStore* store : {static_cast<FileBackedStore*>(m_database.get()),
                                   static_cast<FileBackedStore*>(m_history.get()),
                                   static_cast<FileBackedStore*>(m_staff.get())}) {
        QObject::connect(store, &FileBackedStore::loadEnded, finisher,
                         [finisher] { finisher->recoverInterruptedFinish(); });
    }
    m_database->loadFromDisk();
    m_history->loadFromDisk();
    m_staff->loadFromDisk();

    TournamentStore* tournament = m_tournament.get();
    // The kept background arrives through the callback. A failure is only logged and leaves the
    // tournament as it is.
    m_dispatcher->invoke(QStringLiteral("load_projector_background"), Json::object(),
                         [tournament](const Result<Json>& result) {
                             if (!result) {
                                 qWarning().noquote() << "[projector-bg] load failed" << result.error();
                                 return;
                             }
                             const Json& image = result.value();
                             // A result that is not text, or is empty, means there is nothing to
                             // apply, so the present configuration stays. Otherwise the patch sets
                             // just the background image.
                             if (image.is_string() && !image.get<std::string>().empty()) {
                                 TournamentConfigPatch patch;
                                 patch.backgroundImage = image.get<QString>();
                                 tournament->updateConfig(patch);
                             }
                         });
}
