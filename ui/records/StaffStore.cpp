/*
 * Keeps the staff and shift lists in memory and converts them to and from one JSON object. A load
 * arrives through applyLoadedJson, a change through replaceContent, and contentJson supplies the
 * whole content for writing. Members of the object that this code does not know travel along in
 * the state, so a load followed by a save keeps them.
 */
#include "ui/records/StaffStore.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {
template <typename Record>
std::vector<Record> listMember(const Json& content, const char* key) {
    std::vector<Record> records;
    const auto list = content.find(key);
    if (list == content.end() || list->is_null()) {
        return records;
    }
    // A wrong type throws instead of reading as empty, since an empty list could later be saved
    // over the real data.
    if (!list->is_array()) {
        throw std::runtime_error("\"" + std::string(key) + "\" is not a list");
    }
    records.reserve(list->size());
    for (const Json& element : *list) {
        // Elements that are not objects are skipped without an error, so the result can be shorter
        // than the stored list.
        if (element.is_object()) {
            records.push_back(Record::fromJson(element));
        }
    }
    return records;
}

template <typename Record>
Json listJson(const std::vector<Record>& records) {
    Json list = Json::array();
    for (const Record& record : records) {
        list.push_back(record.toJson());
    }
    return list;
}
}  // namespace

StaffStore::StaffStore(HostCommands& host, StoreNotices* notices, QObject* parent)
    : FileBackedStore(
          host,
          FileBackedStoreFiles{QStringLiteral("load_staff_database"), QStringLiteral("save_staff_database"),
                               QStringLiteral("staff-database.json"),
                               QStringLiteral("Failed to load staff database:")},
          notices, parent) {}

StaffState StaffStore::stateFromJson(const Json& content) {
    if (!content.is_object()) {
        throw std::runtime_error("the staff database is not a JSON object");
    }
    StaffState state;
    state.staff = listMember<StaffMember>(content, "staff");
    state.shifts = listMember<Shift>(content, "shifts");
    state.extra = unknownMembers(content, {"staff", "shifts"});
    return state;
}

Json StaffStore::stateToJson(const StaffState& state) {
    Json out = Json::object();
    out["staff"] = listJson(state.staff);
    out["shifts"] = listJson(state.shifts);
    for (auto it = state.extra.begin(); it != state.extra.end(); ++it) {
        // The two lists win over an extra member of the same name, which matters for a state built
        // by hand rather than read by stateFromJson.
        if (!out.contains(it.key())) {
            out[it.key()] = it.value();
        }
    }
    return out;
}

bool StaffStore::replaceContent(StaffState next, const char* operation) {
    if (!checkCanChange(operation)) {
        return false;
    }
    // The new state must be in place before commitChange, because contentJson reads m_state.
    m_state = std::move(next);
    commitChange();
    return true;
}

void StaffStore::applyLoadedJson(const Json& content) {
    // Parsing finishes before the assignment, so a throw leaves the previous state untouched.
    m_state = stateFromJson(content);
}

Json StaffStore::contentJson() const {
    return stateToJson(m_state);
}
