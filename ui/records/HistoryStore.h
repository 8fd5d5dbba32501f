#pragma once

#include <vector>

#include "ui/core/FileBackedStore.h"
#include "ui/core/Json.h"
#include "ui/records/records/Session.h"

class HostCommands;
class StoreNotices;

// The content of "game-history.json".
struct HistoryState {
    std::vector<Session> sessions;  // newest first
    Json extra = Json::object();    // other members of the file, written back after `sessions`

    bool operator==(const HistoryState&) const = default;
};

// The club's book of finished tournaments, kept whole in one file by the host.
class HistoryStore : public FileBackedStore {
    Q_OBJECT
public:
    explicit HistoryStore(HostCommands& host, StoreNotices* notices = nullptr, QObject* parent = nullptr);

    const HistoryState& state() const { return m_state; }

    // Reads the file's object; a missing or null `sessions` is an empty list. Throws std::runtime_error when
    // `sessions` is something else: such a file is not ours to overwrite, so the load must count as failed.
    static HistoryState stateFromJson(const Json& content);
    static Json stateToJson(const HistoryState& state);

protected:
    // The one way the record operations change the store: puts `next` in place, notifies and saves the whole
    // content. Refused (false, nothing changes) before the load has ended.
    bool replaceContent(HistoryState next, const char* operation);

    void applyLoadedJson(const Json& content) override;
    Json contentJson() const override;

private:
    HistoryState m_state;
};
