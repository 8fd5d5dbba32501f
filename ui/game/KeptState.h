#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "src/base/Json.h"
#include "src/host/LocalStorage.h"

// Stores kept in the local storage are written under their key as the JSON text of
//     {"state": {...the kept fields...}, "version": 0}
// and restored at start over the store's defaults.

// The defaults merged with the stored state: every top-level member present in the stored `state` replaces
// the default member whole (a stored nested record takes the place of the default one, members it lacks
// stay missing). Nullopt when there is nothing usable to restore: no text, text that is not JSON (logged),
// or a `version` other than 0 (logged), so the store keeps its defaults.
std::optional<Json> restoreKeptState(const LocalStorage& storage, const QString& key,
                                     const Json& defaultState);

// Writes `keptFields` under `key` in the stored form.
void writeKeptState(LocalStorage& storage, const QString& key, Json keptFields);
// The stored form's text.
QString keptStateText(Json keptFields);

// The record type a store hands out from state().
template <typename Store>
using KeptStoreState = std::remove_cvref_t<decltype(std::declval<const Store&>().state())>;

// How one store is kept.
template <typename Store>
struct KeptStoreBinding {
    using State = KeptStoreState<Store>;

    QString key;  // e.g. "poker-settings"
    // The kept fields of a state as the stored object, with forced values already applied
    // (e.g. an uploaded sound written as empty text).
    std::function<Json(const State&)> toKept;
    // A state built from the merged kept fields; fields that are not kept come from `current`.
    std::function<State(const Json& merged, const State& current)> fromMerged;
    // Optional: mends a restored state (as merged JSON) and says whether it changed anything; a mended
    // state is written back at once.
    std::function<bool(Json& merged)> repair = {};
};

// What binding found in the storage.
struct KeptStoreRestore {
    bool restored = false;  // a stored state was merged into the store
    bool repaired = false;  // the repair changed it, and it was written back
};

// Restores `store` from `storage` (replaceState), runs the repair, then writes the kept fields after every
// changed() of the store. The store needs `state()`, `replaceState(State)` and a `changed()` signal. The
// writing stops when either the store or the storage is destroyed.
template <typename Store>
KeptStoreRestore bindKeptStore(Store& store, LocalStorage& storage, KeptStoreBinding<Store> binding) {
    using State = KeptStoreState<Store>;
    KeptStoreRestore outcome;
    if (std::optional<Json> merged = restoreKeptState(storage, binding.key, binding.toKept(store.state()))) {
        outcome.restored = true;
        outcome.repaired = binding.repair && binding.repair(*merged);
        State restored = binding.fromMerged(*merged, store.state());
        store.replaceState(std::move(restored));
        if (outcome.repaired) {
            writeKeptState(storage, binding.key, binding.toKept(store.state()));
        }
    }
    // A change keeps a copy of the state; its text is made only when the storage needs it (a read, or the
    // write to disk at most twice a second), so a thousand-player roster is not serialised on every click.
    QObject::connect(&store, &Store::changed, &storage,
                     [&store, &storage, key = binding.key, toKept = std::move(binding.toKept)] {
                         storage.setItemLater(key, [state = store.state(), toKept] {
                             return keptStateText(toKept(state));
                         });
                     });
    return outcome;
}
