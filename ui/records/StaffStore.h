#pragma once

#include <vector>

#include "ui/core/FileBackedStore.h"
#include "ui/core/Json.h"
#include "ui/records/records/Staff.h"

class HostCommands;
class StoreNotices;

// The content of "staff-database.json".
struct StaffState {
    std::vector<StaffMember> staff;  // in order of addition
    std::vector<Shift> shifts;       // in order of opening
    Json extra = Json::object();     // other members of the file, written back after the two lists

    bool operator==(const StaffState&) const = default;
};

// The club's staff and their work shifts, kept whole in one file by the host.
class StaffStore : public FileBackedStore {
    Q_OBJECT
public:
    explicit StaffStore(HostCommands& host, StoreNotices* notices = nullptr, QObject* parent = nullptr);

    const StaffState& state() const { return m_state; }

    // Reads the file's object, completing members stored in the older pay format; a missing or null list is
    // empty. Throws std::runtime_error when `staff` or `shifts` is something else: such a file is not ours to
    // overwrite.
    static StaffState stateFromJson(const Json& content);
    static Json stateToJson(const StaffState& state);

protected:
    // The one way the record operations change the store: puts `next` in place, notifies and saves the whole
    // content. Refused (false, nothing changes) before the load has ended.
    bool replaceContent(StaffState next, const char* operation);

    void applyLoadedJson(const Json& content) override;
    Json contentJson() const override;

private:
    StaffState m_state;
};
