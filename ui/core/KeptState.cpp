/*
 * Keeps a store's fields as JSON text under a storage key, wrapped in an object with "state" and
 * "version". Writing always puts version 0, and restoring turns away any other number. An empty
 * result from restoring tells the caller that nothing usable was stored.
 */
#include "ui/core/KeptState.h"

#include <QDebug>

std::optional<Json> restoreKeptState(const LocalStorage& storage, const QString& key,
                                     const Json& defaultState) {
    const std::optional<QString> text = storage.getItem(key);
    if (!text) {
        return std::nullopt;
    }
    const Result<Json> read = readJsonText(text->toStdString());
    if (!read || !read.value().is_object()) {
        qWarning().noquote() << QStringLiteral(
                                    "Stored state under \"%1\" is not valid JSON (%2); defaults kept")
                                    .arg(key, read ? QStringLiteral("not an object") : read.error());
        return std::nullopt;
    }
    const Json& stored = read.value();
    const auto version = stored.find("version");
    // A missing version, or one that is not a number, passes like 0.
    if (version != stored.end() && version->is_number() && version->get<double>() != 0) {
        qWarning().noquote()
            << "State loaded from storage couldn't be migrated since no migrate function was provided";
        return std::nullopt;
    }
    Json merged = defaultState.is_object() ? defaultState : Json::object();
    const auto state = stored.find("state");
    if (state != stored.end() && state->is_object()) {
        // The merge is one level deep: a stored nested object replaces the default one whole,
        // without filling its gaps. Stored keys the defaults lack are kept too.
        for (auto it = state->begin(); it != state->end(); ++it) {
            merged[it.key()] = it.value();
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
