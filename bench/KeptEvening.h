#pragma once

// A realistic evening's kept state, played through the real stores so that the storage holds what they
// really write: a tournament with a 30-entry structure and 10 saved templates, 60 players with rebuys,
// add-ons and payments, changed settings (English, blue accent) and a clock part-way through a level.
// Shared by the restore benchmark and the start-up seed. A store added to the kept set gets a line in
// bindAllKeptStores().

#include <QString>

#include "src/app/KeptStores.h"
#include "src/base/Clock.h"
#include "src/host/LocalStorage.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/LanguageStore.h"

namespace kept_evening {

struct KeptStores {
    explicit KeptStores(const Clock& clock) : tournament(clock), timer(clock), players(clock) {}
    LanguageStore language;
    SettingsStore settings;
    TournamentStore tournament;
    TimerStore timer;
    PlayersStore players;
};

inline void bindAllKeptStores(KeptStores& stores, LocalStorage& storage) {
    bindLanguageStore(stores.language, storage);
    bindSettingsStore(stores.settings, storage);
    bindTournamentStore(stores.tournament, storage);
    bindTimerStore(stores.timer, storage);
    bindPlayersStore(stores.players, storage);
}

inline Levels structureOf(int entries, int seed) {
    Levels levels;
    double bigBlind = 100 + seed * 10;
    for (int i = 0; i < entries; ++i) {
        Level level;
        level.id = QStringLiteral("lvl-%1-%2").arg(seed).arg(i);
        if (i % 6 == 5) {
            level.type = LevelType::Break;
            level.duration = 600;
        } else {
            level.smallBlind = bigBlind / 2;
            level.bigBlind = bigBlind;
            level.ante = i >= 10 ? bigBlind : 0;
            level.duration = 1200;
            bigBlind = bigBlind * 1.3;
        }
        levels.push_back(level);
    }
    return levels;
}

// Plays an evening through the real stores so that the storage holds what they really write.
inline void fillEvening(KeptStores& stores, const Clock& clock) {
    stores.language.setLang(QStringLiteral("en"));
    stores.settings.setAccentColor(QStringLiteral("blue"));
    stores.settings.setCurrency(QStringLiteral("₴"));
    stores.settings.setSoundPreset(QStringLiteral("bell"));
    stores.settings.setSpeechVolume(0.6);

    stores.tournament.setLevels(structureOf(30, 0));
    for (int t = 1; t <= 10; ++t) {
        StructureTemplate saved;
        saved.id = QStringLiteral("template-%1").arg(t);
        saved.name = QStringLiteral("Пятничный турбо №%1").arg(t);
        saved.levels = structureOf(30, t);
        saved.config = stores.tournament.state().config;
        saved.payoutStructure = stores.tournament.state().payoutStructure;
        TournamentState next = stores.tournament.state();
        next.customTemplates.push_back(saved);
        stores.tournament.replaceState(next);
    }

    for (int p = 0; p < 60; ++p) {
        const QString id = stores.players.addPlayer(QStringLiteral("Игрок %1").arg(p + 1));
        if (p % 3 == 0) {
            stores.players.addRebuy(id);
        }
        if (p % 4 == 0) {
            stores.players.addAddon(id);
        }
        stores.players.markPaid(id, 400, p % 2 ? PaymentMethod::Cash : PaymentMethod::Card);
        stores.players.setComment(id, QStringLiteral("стол %1").arg(p % 8 + 1));
    }
    for (int p = 0; p < 20; ++p) {
        stores.players.eliminatePlayer(stores.players.state().players.at(p).id);
    }

    stores.timer.startTimer(1'200'000);
    stores.timer.skipToLevel(7, 1'200'000);
    stores.timer.tick(clock.steadyMs() + 400'000);
    stores.timer.pauseTimer();
}

// Writes the evening into the storage file `file` (flushed before returning).
inline void writeEvening(const QString& file) {
    SystemClock clock;
    LocalStorage storage(file);
    KeptStores stores(clock);
    bindAllKeptStores(stores, storage);
    fillEvening(stores, clock);
    storage.flushNow();
}

}  // namespace kept_evening
