/*
 * Reads and writes a store's state as JSON text in the local storage. Restoring goes from the
 * parsed or raw item through a check of its shape and version to a merge over the defaults; a
 * nullopt at any stage tells the caller to keep its defaults.
 */
#include "ui/game/KeptState.h"

#include <QDebug>

namespace {
// The item's JSON: as parsed with the file while the item is unchanged, else parsed now. Nullopt without an
// item.
std::optional<Result<Json>> readKeptItem(const LocalStorage& storage, const QString& key) {
    if (std::optional<Json> parsed = storage.takeParsedItem(key)) {
        return Result<Json>::ok(std::move(*parsed));
    }
    const std::optional<QString> text = storage.getItem(key);
    if (!text) {
        return std::nullopt;
    }
    return readJsonText(text->toStdString());
}
}  // namespace

std::optional<Json> restoreKeptState(const LocalStorage& storage, const QString& key,
                                     const Json& defaultState) {
    std::optional<Result<Json>> read = readKeptItem(storage, key);
    if (!read) {
        return std::nullopt;
    }
    if (!read->isOk() || !read->value().is_object()) {
        qWarning().noquote() << QStringLiteral(
                                    "Stored state under \"%1\" is not valid JSON (%2); defaults kept")
                                    .arg(key, read->isOk() ? QStringLiteral("not an object") : read->error());
        return std::nullopt;
    }
    Json stored = std::move(*read).value();
    const auto version = stored.find("version");
    // A missing or non-numeric version passes as current; only a number other than 0, such as 1,
    // is refused.
    if (version != stored.end() && version->is_number() && version->get<double>() != 0) {
        qWarning().noquote()
            << "State loaded from storage couldn't be migrated since no migrate function was provided";
        return std::nullopt;
    }
    Json merged = defaultState.is_object() ? defaultState : Json::object();
    const auto state = stored.find("state");
    // Without a `state` object the plain defaults are returned, which callers still see as a
    // restored state.
    if (state != stored.end() && state->is_object()) {
        for (auto it = state->begin(); it != state->end(); ++it) {
            // Not a deep merge: default {"a": {"x": 1, "y": 2}} with stored {"a": {"x": 5}} gives
            // {"a": {"x": 5}}. Stored keys unknown to the defaults are added too.
            merged[it.key()] = std::move(it.value());
        }
    }
    return merged;
}

QString keptStateText(Json keptFields) {
    // Moved, not copied: the roster may hold a thousand players.
    Json stored = Json::object();
    stored["state"] = std::move(keptFields);
    stored["version"] = 0;
    return toJsonQString(std::move(stored));
}

void writeKeptState(LocalStorage& storage, const QString& key, Json keptFields) {
    storage.setItem(key, keptStateText(std::move(keptFields)));
}
