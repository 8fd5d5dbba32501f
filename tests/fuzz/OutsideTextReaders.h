#pragma once

// The readers of text that comes from outside the program (files the operator picks or edits, the record
// files, the kept state, an uploaded sound), each fed exactly as the application feeds it and followed by
// what the application does next with what it read: show it, keep it, write it back. The fuzz targets and
// the regression test that replays their findings share these, so both exercise the same paths.
// Header-only: the regression test is built from its one source file.

#include <QAudioBuffer>
#include <QAudioFormat>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <array>
#include <string_view>

#include "src/app/KeptStores.h"
#include "src/base/Clock.h"
#include "src/base/Json.h"
#include "src/host/DataFilesService.h"
#include "src/host/LocalStorage.h"
#include "tests/support/FakeHostCommands.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "ui/clock/ClockView.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/clock/sound/AudioFileDecoding.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/StructureSummary.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/setup/StructureFile.h"
#include "ui/setup/TemplateFile.h"
#include "ui/setup/TemplateOperations.h"

namespace outside_text {

// How a reader answered: it read the text into a value, or it refused it and said why.
struct Answer {
    bool read = false;
    QString refusal;

    static Answer accepted() { return {true, {}}; }
    static Answer refused(QString why) { return {false, std::move(why)}; }
};

// The same time on every run, so an input behaves the same when it is replayed.
class FixedClock final : public Clock {
public:
    qint64 nowMs() const override { return 1'700'000'000'000; }
};

inline std::string_view textOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// What the diagnostic log said, as one refusal text.
inline QString loggedRefusal(const LogCapture& log, const QString& fallback) {
    return log.messages().isEmpty() ? fallback : log.messages().join(QLatin1Char('\n'));
}

// The kept stores, restored from a storage in the order the application restores them at start, then shown
// (the clock's first picture), run (the operator starts the clock, the entry runs out, the operator moves on
// and back) and written back as after a change.
class KeptStoresAtStart {
public:
    // True when at least one store took a kept state.
    bool restoreFrom(LocalStorage& storage) {
        bool restored = bindLanguageStore(m_language, storage).restored;
        restored = bindSettingsStore(m_settings, storage).restored || restored;
        restored = bindTournamentStore(m_tournament, storage).restored || restored;
        restored = bindTimerStore(m_timer, storage).restored || restored;
        restored = bindPlayersStore(m_players, storage).restored || restored;
        return restored;
    }

    void showAndWriteBack(LocalStorage& storage) {
        TournamentClockController clock(
            m_timer, m_clock, [this]() -> const Levels& { return m_tournament.state().levels; },
            [](const QString&, const Json&) {});
        (void)clock.view();
        const qint64 start = m_clock.steadyMs();
        clock.handleStart();
        clock.step(start + 1'000);
        clock.step(start + liveRemainingMs(m_timer.state(), start) + 1);
        clock.handleNext();
        clock.handlePrev();
        clock.handleStart();
        (void)structureSummary(m_tournament.state().levels, m_tournament.state().config,
                               m_tournament.state().payoutStructure);
        for (const StructureTemplate& structureTemplate : m_tournament.state().customTemplates) {
            (void)structureSummary(structureTemplate);
        }
        Q_EMIT m_language.changed();
        Q_EMIT m_settings.changed();
        Q_EMIT m_tournament.changed();
        Q_EMIT m_timer.changed();
        Q_EMIT m_players.changed();
        for (const QString& key : {kLanguageStorageKey, kSettingsStorageKey, kTournamentStorageKey,
                                   kTimerStorageKey, kPlayersStorageKey}) {
            (void)storage.getItem(key);  // makes the kept text
        }
    }

    TournamentStore& tournament() { return m_tournament; }
    TimerStore& timer() { return m_timer; }

private:
    FixedClock m_clock;
    LanguageStore m_language;
    SettingsStore m_settings;
    TournamentStore m_tournament{m_clock};
    TimerStore m_timer{m_clock};
    PlayersStore m_players{m_clock};
};

// A blind structure file the operator imports: checked, put in place, shown, kept and exported again.
inline Answer readStructureImport(const QByteArray& bytes) {
    StructureImport imported = parseStructureFile(bytes);
    if (imported.outcome != StructureImport::Outcome::Levels) {
        const QString logged = structureImportLogText(imported.outcome);
        return Answer::refused(logged.isEmpty() ? QStringLiteral("ignored: not a list of levels") : logged);
    }
    LocalStorage storage{QString()};
    KeptStoresAtStart stores;
    stores.restoreFrom(storage);
    stores.tournament().setLevels(std::move(imported.levels));
    stores.showAndWriteBack(storage);
    (void)structureExportText(stores.tournament().state().levels);
    return Answer::accepted();
}

// A saved template's text: read as a template, shown on its card, loaded into the tournament and written
// again. (The application writes template files and restores its templates from the kept state through the
// same record reader; it never reads the file back itself.)
inline Answer readTemplateFile(const QByteArray& bytes) {
    const Result<Json> parsed = readJsonText(textOf(bytes));
    if (!parsed) {
        return Answer::refused(parsed.error());
    }
    if (!parsed.value().is_object()) {
        return Answer::refused(QStringLiteral("not a template object"));
    }
    const StructureTemplate structureTemplate = StructureTemplate::fromJson(parsed.value());
    const StructureSummary summary = structureSummary(structureTemplate);
    (void)templateDurationText(summary.totalDurationMinutes, QStringLiteral("ч"), QStringLiteral("мин"));
    if (structureTemplate.config) {
        (void)templateBuyInText(*structureTemplate.config);
    }
    LocalStorage storage{QString()};
    KeptStoresAtStart stores;
    stores.restoreFrom(storage);
    FakeHostCommands host;
    TemplateOperations(stores.tournament(), stores.timer(), host).loadTemplate(structureTemplate);
    stores.showAndWriteBack(storage);
    (void)templateFileText(structureTemplate);
    return Answer::accepted();
}

// A record file as the host reads it from the data folder (the bytes must be UTF-8) and hands its text to the
// store at start, then the whole content written back as the next change writes it. `show` is what the
// store's page computes from the loaded content.
template <typename Store, typename Show>
Answer readRecordFile(RecordFile file, Store& store, FakeRecordFiles& files, const QByteArray& bytes,
                      Show show) {
    static const TempDataDir dataFolder;  // the harness's own, for the whole run
    QFile onDisk(dataFolder.filePath(DataFilesService::fileNameOf(file)));
    if (!onDisk.open(QIODevice::WriteOnly | QIODevice::Truncate) || onDisk.write(bytes) != bytes.size()) {
        qFatal("cannot write the record file for the host to read");
    }
    onDisk.close();
    LogCapture log;
    store.loadFromDisk();
    files.answer(0, DataFilesService().loadRecordFile(file));
    if (!store.isLoaded() || store.loadFailed()) {
        return Answer::refused(loggedRefusal(log, QStringLiteral("the load failed")));
    }
    show(store);
    (void)toJsonText(Store::stateToJson(store.state()));
    return Answer::accepted();
}

inline Answer readPlayerDatabase(const QByteArray& bytes) {
    FakeRecordFiles files;
    FixedClock clock;
    DatabaseStore store(files, clock);
    return readRecordFile(RecordFile::PlayerDatabase, store, files, bytes, [](const DatabaseStore& loaded) {
        (void)loaded.getLeaderboard();  // the page's first view
    });
}

inline Answer readGameHistory(const QByteArray& bytes) {
    FakeRecordFiles files;
    HistoryStore store(files);
    return readRecordFile(RecordFile::GameHistory, store, files, bytes, [](const HistoryStore&) {});
}

inline Answer readStaffDatabase(const QByteArray& bytes) {
    FakeRecordFiles files;
    StaffStore store(files);
    return readRecordFile(RecordFile::StaffDatabase, store, files, bytes, [](const StaffStore&) {});
}

// The local storage file as read at start, then every kept store restored from it.
inline Answer readLocalStorageFile(const QByteArray& bytes) {
    Result<QMap<QString, QString>> items = LocalStorage::parseItems(bytes);
    if (!items) {
        return Answer::refused(items.error());
    }
    LocalStorage storage{QString()};
    for (auto it = items.value().constBegin(); it != items.value().constEnd(); ++it) {
        storage.setItem(it.key(), it.value());
    }
    KeptStoresAtStart stores;
    LogCapture log;
    const bool restored = stores.restoreFrom(storage);
    stores.showAndWriteBack(storage);
    if (!restored && !log.messages().isEmpty()) {
        return Answer::refused(loggedRefusal(log, {}));
    }
    return Answer::accepted();  // also a file without kept stores: the defaults stay, as at a first start
}

// One kept store's text, as found under every store's key.
inline Answer readKeptStateText(const QByteArray& bytes) {
    LocalStorage storage{QString()};
    const QString text = QString::fromUtf8(bytes);
    for (const QString& key : {kLanguageStorageKey, kSettingsStorageKey, kTournamentStorageKey,
                               kTimerStorageKey, kPlayersStorageKey}) {
        storage.setItem(key, text);
    }
    KeptStoresAtStart stores;
    LogCapture log;
    const bool restored = stores.restoreFrom(storage);
    stores.showAndWriteBack(storage);
    return restored ? Answer::accepted()
                    : Answer::refused(loggedRefusal(log, QStringLiteral("not restored")));
}

// An uploaded sound's data URL, decoded to bytes; the samples the platform decoder hands back are then read
// in each sample format it may choose, mono and stereo.
inline Answer readCustomSound(const QByteArray& bytes) {
    const Result<QByteArray> decoded = decodeDataUrl(QString::fromUtf8(bytes));
    if (!decoded) {
        return Answer::refused(decoded.error());
    }
    for (const QAudioFormat::SampleFormat sampleFormat :
         {QAudioFormat::UInt8, QAudioFormat::Int16, QAudioFormat::Int32, QAudioFormat::Float}) {
        for (const int channels : {1, 2}) {
            QAudioFormat format;
            format.setSampleFormat(sampleFormat);
            format.setChannelCount(channels);
            format.setSampleRate(44100);
            std::vector<float> samples;
            appendMonoSamples(QAudioBuffer(decoded.value(), format), samples);
        }
    }
    return Answer::accepted();
}

struct Reader {
    const char* name;  // also the folder of its seed corpus and of its regression cases
    Answer (*read)(const QByteArray& bytes);
};

inline constexpr std::array<Reader, 8> kReaders{{
    {"structure_import", &readStructureImport},
    {"template_file", &readTemplateFile},
    {"player_database", &readPlayerDatabase},
    {"game_history", &readGameHistory},
    {"staff_database", &readStaffDatabase},
    {"local_storage", &readLocalStorageFile},
    {"kept_state", &readKeptStateText},
    {"custom_sound", &readCustomSound},
}};

}  // namespace outside_text
