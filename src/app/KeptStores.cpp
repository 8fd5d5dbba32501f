/*
 * Describes for five stores how the state becomes JSON for the local storage and how JSON becomes
 * state again, and passes each description with its storage key to bindKeptStore. toKept and
 * fromMerged have to agree on their member names, or a value is written and not found on the way
 * back. The settings and tournament stores also give a repair step; the tournament's edits the
 * JSON in place and returns whether it changed anything.
 */
#include "src/app/KeptStores.h"

#include "ui/game/DefaultStructure.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/LanguageStore.h"

KeptStoreRestore bindLanguageStore(LanguageStore& store, LocalStorage& storage) {
    return bindKeptStore(store, storage,
                         {
                             .key = kLanguageStorageKey,
                             .toKept =
                                 [](const LanguageState& state) {
                                     return Json{{"lang", state.lang}};
                                 },
                             .fromMerged =
                                 [](const Json& merged, const LanguageState& current) {
                                     // The language the store already has is the fallback for JSON
                                     // without a "lang" text.
                                     return LanguageState{jsonString(merged, "lang", current.lang)};
                                 },
                         });
}

KeptStoreRestore bindSettingsStore(SettingsStore& store, LocalStorage& storage) {
    return bindKeptStore(store, storage,
                         {
                             .key = kSettingsStorageKey,
                             .toKept = &SettingsStore::keptJson,
                             .fromMerged = &SettingsStore::fromKeptJson,
                             .repair = &SettingsStore::repairKept,
                         });
}

// The current state is ignored on restore: the timer is rebuilt from the JSON alone.
KeptStoreRestore bindTimerStore(TimerStore& store, LocalStorage& storage) {
    return bindKeptStore(store, storage,
                         {
                             .key = kTimerStorageKey,
                             .toKept = [](const TimerState& state) { return state.keptJson(); },
                             .fromMerged = [](const Json& merged,
                                              const TimerState&) { return TimerState::fromKeptJson(merged); },
                         });
}

KeptStoreRestore bindPlayersStore(PlayersStore& store, LocalStorage& storage) {
    return bindKeptStore(
        store, storage,
        {
            .key = kPlayersStorageKey,
            .toKept =
                [](const PlayersState& state) {
                    return Json{{"players", playersToJson(state.players)}};
                },
            .fromMerged =
                [](const Json& merged, const PlayersState&) {
                    // Without a "players" member the reader gets an empty array; the roster
                    // already in the store is not consulted.
                    return PlayersState{playersFromJson(merged.value("players", Json::array()))};
                },
        });
}

namespace {
// Writes six members, and tournamentFromKept reads the same six. A new kept field of the state
// needs a line in both.
Json tournamentKeptJson(const TournamentState& state) {
    Json config = state.config.toJson();
    // The image can be megabytes and is rewritten with every change of the record: it lives in its own file.
    config["backgroundImage"] = "";
    return {
        {"levels", levelsToJson(state.levels)},
        {"customTemplates", templatesToJson(state.customTemplates)},
        {"config", std::move(config)},
        {"cashConfig", state.cashConfig.toJson()},
        {"payoutStructure", state.payoutStructure.toJson()},
        {"payoutFinalization", state.payoutFinalization.toJson()},
    };
}

TournamentState tournamentFromKept(const Json& merged, const TournamentState& current) {
    // Starts from a copy of the current state, so a field that is not among the kept members keeps
    // its value.
    TournamentState next = current;
    // A missing key yields a null Json, so each reader called below has to accept null.
    const auto member = [&merged](const char* key) { return merged.value(key, Json()); };
    next.levels = levelsFromJson(member("levels"));
    next.customTemplates = templatesFromJson(member("customTemplates"));
    next.config = TournamentConfig::fromJson(member("config"));
    next.cashConfig = CashConfig::fromJson(member("cashConfig"));
    next.payoutStructure = PayoutStructure::fromJson(member("payoutStructure"));
    next.payoutFinalization = PayoutFinalization::fromJson(member("payoutFinalization"));
    return next;
}

// Judges the level list by parsing it, not by its mere presence: an absent list and [] both get
// the default structure. Returns true if merged was changed.
bool repairTournament(Json& merged) {
    bool repaired = false;
    // Also a list with no usable entry: a tournament without a structure cannot run its clock.
    if (levelsFromJson(merged.value("levels", Json())).empty()) {
        merged["levels"] = levelsToJson(defaultStructure());
        repaired = true;
    }
    // operator[] inserts a null member when "config" is absent, so the object test below covers
    // both a missing config and one of the wrong type.
    Json& config = merged["config"];
    if (!config.is_object()) {
        config = defaultTournamentConfig().toJson();
        config["backgroundImage"] = "";
        // Replacing the whole config counts as a repair even when the levels were usable. The
        // checks below are for a config that is an object but lacks single members.
        return true;
    }
    // Tests only that the key is there; a value of the wrong type is left for
    // TournamentConfig::fromJson.
    if (!config.contains("rebuyTypes")) {
        config["rebuyTypes"] = Json::array();
        repaired = true;
    }
    if (!config.contains("backgroundImage")) {
        config["backgroundImage"] = "";
        repaired = true;
    }
    return repaired;
}
}  // namespace

// The three functions above work on the same JSON layout, so a member renamed in one has to be
// renamed in the others.
KeptStoreRestore bindTournamentStore(TournamentStore& store, LocalStorage& storage) {
    return bindKeptStore(store, storage,
                         {
                             .key = kTournamentStorageKey,
                             .toKept = &tournamentKeptJson,
                             .fromMerged = &tournamentFromKept,
                             .repair = &repairTournament,
                         });
}
