#pragma once

#include "ui/game/KeptState.h"

class LanguageStore;
class LocalStorage;
class PlayersStore;
class SettingsStore;
class TimerStore;
class TournamentStore;

// The storage keys of the kept stores.
inline const QString kLanguageStorageKey = QStringLiteral("poker-language");
inline const QString kSettingsStorageKey = QStringLiteral("poker-settings");
inline const QString kTimerStorageKey = QStringLiteral("poker-timer");
inline const QString kPlayersStorageKey = QStringLiteral("poker-players");
inline const QString kTournamentStorageKey = QStringLiteral("poker-tournament");

// Each restores its store from the storage and keeps it written there after every change. Called at start,
// before anything is drawn.
KeptStoreRestore bindLanguageStore(LanguageStore& store, LocalStorage& storage);
// The uploaded sound and the projector fields are not kept.
KeptStoreRestore bindSettingsStore(SettingsStore& store, LocalStorage& storage);
// The clock comes back paused on its entry.
KeptStoreRestore bindTimerStore(TimerStore& store, LocalStorage& storage);
KeptStoreRestore bindPlayersStore(PlayersStore& store, LocalStorage& storage);
// The projector background is not kept here (it lives in the host's file); a missing or empty structure
// comes back as the default one.
KeptStoreRestore bindTournamentStore(TournamentStore& store, LocalStorage& storage);
