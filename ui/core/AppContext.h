#pragma once

#include <QByteArray>

#include "src/base/Result.h"

class Clock;
class HostCommands;
class EventBus;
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
class StoreNotices;
class Theme;
class SoundCues;
class LiveViewService;
class QWidget;
class TrendChart;
struct TrendChartLook;
struct XlsxWorkbook;

// What a screen may use, handed to it in its constructor: the stores, the host's commands and events, the
// texts and the look. Everything here lives as long as the main window; screens never own any of it.
struct AppContext {
    const Clock* clock = nullptr;
    HostCommands* host = nullptr;
    EventBus* events = nullptr;
    LanguageStore* language = nullptr;
    const TextLookup* texts = nullptr;
    SettingsStore* settings = nullptr;
    TournamentStore* tournament = nullptr;
    TimerStore* timer = nullptr;
    PlayersStore* players = nullptr;
    DatabaseStore* database = nullptr;
    HistoryStore* history = nullptr;
    StaffStore* staff = nullptr;
    // Records a finished tournament and clears the table.
    GameFinisher* finisher = nullptr;
    // The tournament clock's handlers; its loop runs as long as the application, whatever tab
    // shows.
    TournamentClockController* clockController = nullptr;
    // The cash game's clock handlers; its loop, like the tournament clock's, belongs to the application.
    CashClockController* cashController = nullptr;
    StoreNotices* notices = nullptr;
    Theme* theme = nullptr;
    // The cue player, for previews.
    SoundCues* sound = nullptr;
    // The live view on the club network (its settings card); null where there is none.
    LiveViewService* liveView = nullptr;
    // Makes the reports page's trend chart (ui/reports/views/TrendChart.h); null, or a null chart: the page
    // shows its figures without it.
    TrendChart* (*makeTrendChart)(const TrendChartLook& look, QWidget* parent) = nullptr;
    // Renders a game's workbook for export; null: exporting fails and says so.
    Result<QByteArray> (*renderWorkbook)(const XlsxWorkbook& workbook) = nullptr;
};
