#pragma once

#include <vector>

#include "src/base/Json.h"
#include "ui/club/FileBackedStore.h"
#include "ui/club/records/Session.h"

class Clock;
class RecordFiles;
class StoreNotices;

// The content of "game-history.json".
struct HistoryState {
    std::vector<Session> sessions;  // newest first
    Json extra = Json::object();    // other members of the file, written back after `sessions`

    bool operator==(const HistoryState&) const = default;
};

// The club's book of finished tournaments, kept whole in one file by the host. Every change is saved whole;
// before the load has ended changes are refused (see FileBackedStore): each operation answers NotLoaded then,
// so the caller can tell the operator instead of losing the change.
class HistoryStore : public FileBackedStore {
    Q_OBJECT
public:
    // `clock` stamps settlements; it must outlive the store. Without one, the system clock.
    HistoryStore(RecordFiles& files, const Clock& clock, StoreNotices* notices = nullptr,
                 QObject* parent = nullptr);
    explicit HistoryStore(RecordFiles& files, StoreNotices* notices = nullptr, QObject* parent = nullptr);
    ~HistoryStore() override;

    const HistoryState& state() const { return m_state; }
    // nullptr when no session has that id.
    const Session* findSession(const QString& id) const;

    // Puts a finished game at the front of the list.
    RecordChange addSession(Session session);
    // Puts a finished game at the front of the list once the file holds it: the content with the game is
    // written first (its text made off this thread), and the list changes only when the host says it is
    // saved; `done` hears the host's answer either way. While the answer is awaited every other change is
    // refused (AwaitingSave), since it would be written without the game. Refused (and `done` is not called)
    // when the store may not change now.
    RecordChange addSessionSaved(Session session, SaveDone done);
    RecordChange deleteSession(const QString& sessionId);
    // Marks how that player of that session settled (None: not settled) and recomputes what the session
    // still has outstanding.
    RecordChange setPlayerPayment(const QString& sessionId, const QString& playerId, PaymentMethod method);
    RecordChange updateNotes(const QString& sessionId, const QString& notes);
    // An id that matches nothing leaves the list as it was; it is saved all the same, which also retries a
    // save that failed before.

    // Reads the file's object; a missing or null `sessions` is an empty list. Throws std::runtime_error when
    // `sessions` is something else: such a file is not ours to overwrite, so the load must count as failed.
    static HistoryState stateFromJson(const Json& content);
    static Json stateToJson(const HistoryState& state);

protected:
    // The one way the record operations change the store: puts `next` in place, notifies and saves the whole
    // content. Refused (nothing changes) before the load has ended and while an awaited save is under way.
    RecordChange replaceContent(HistoryState next, const char* operation);

    void applyLoadedJson(const Json& content) override;
    Json contentJson() const override;

private:
    const Clock& m_clock;
    HistoryState m_state;
};
