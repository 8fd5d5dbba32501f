/*
 * Keeps the staff and their shifts in one in-memory state and turns it to and from the JSON of the
 * file. A record operation copies that state, edits the copy and hands it to replaceContent(),
 * which either refuses it or puts it in place and saves. closeRecordedShiftsSaved() is the
 * exception: it sets the state itself and then starts an awaited save. Pointers from findStaff()
 * and findShift() lead into the current state, so they must not be used after a change. Hours and
 * pay are worked out by the helpers for pay, queries and statistics.
 */
#include "ui/club/StaffStore.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "src/base/Clock.h"
#include "src/base/Ids.h"
#include "ui/club/StaffPay.h"
#include "ui/club/StaffQueries.h"

namespace {
// Elements that are not objects are dropped without an error, so the next save writes the list
// without them.
template <typename Record>
std::vector<Record> listMember(const Json& content, const char* key) {
    std::vector<Record> records;
    const auto list = content.find(key);
    if (list == content.end() || list->is_null()) {
        return records;
    }
    if (!list->is_array()) {
        throw std::runtime_error("\"" + std::string(key) + "\" is not a list");
    }
    records.reserve(list->size());
    for (const Json& element : *list) {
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

StaffStore::StaffStore(RecordFiles& files, StoreNotices* notices, QObject* parent)
    : StaffStore(files, systemClock(), notices, parent) {}

StaffStore::StaffStore(RecordFiles& files, const Clock& clock, StoreNotices* notices, QObject* parent)
    : FileBackedStore(files,
                      FileBackedStoreFiles{RecordFile::StaffDatabase, QStringLiteral("staff-database.json"),
                                           QStringLiteral("Failed to load staff database:")},
                      notices, parent),
      m_clock(clock) {}

const StaffMember* StaffStore::findStaff(const QString& id) const {
    const auto found = std::find_if(m_state.staff.begin(), m_state.staff.end(),
                                    [&](const StaffMember& member) { return member.id == id; });
    return found == m_state.staff.end() ? nullptr : &*found;
}

const Shift* StaffStore::findShift(const QString& id) const {
    const auto found = std::find_if(m_state.shifts.begin(), m_state.shifts.end(),
                                    [&](const Shift& shift) { return shift.id == id; });
    return found == m_state.shifts.end() ? nullptr : &*found;
}

double StaffStore::currentRate(const QString& staffId) const {
    const StaffMember* member = findStaff(staffId);
    // A shift whose member is no longer in the list is closed with a rate of 0.
    return member != nullptr ? member->rate : 0.0;
}

Result<StaffMember, RecordChangeError> StaffStore::addStaff(const QString& name, StaffRole role,
                                                            const QString& phone, PaymentType paymentType,
                                                            double rate, const QString& notes) {
    StaffMember member;
    member.id = newId();
    member.name = name;
    member.role = role;
    member.phone = phone;
    member.paymentType = paymentType;
    member.rate = rate;
    member.notes = notes;
    member.createdAt = m_clock.nowMs();
    // The edit is made on a copy, so a refusal in replaceContent() leaves the store as it was.
    StaffState next = m_state;
    next.staff.push_back(member);
    if (RecordChange added = replaceContent(std::move(next), "addStaff"); !added) {
        return Result<StaffMember, RecordChangeError>::fail(added.error());
    }
    // The list already holds its own copy of the member, so this one can be moved out.
    return Result<StaffMember, RecordChangeError>::ok(std::move(member));
}

RecordChange StaffStore::updateStaff(const QString& id, const StaffMemberPatch& patch) {
    StaffState next = m_state;
    for (StaffMember& member : next.staff) {
        if (member.id != id) {
            continue;
        }
        // A field that is set but empty still replaces the old value: notes set to an empty text
        // clear the notes, while unset notes keep them.
        member.name = patch.name.value_or(member.name);
        member.role = patch.role.value_or(member.role);
        member.phone = patch.phone.value_or(member.phone);
        member.paymentType = patch.paymentType.value_or(member.paymentType);
        member.rate = patch.rate.value_or(member.rate);
        member.notes = patch.notes.value_or(member.notes);
    }
    return replaceContent(std::move(next), "updateStaff");
}

RecordChange StaffStore::removeStaff(const QString& id) {
    StaffState next = m_state;
    std::erase_if(next.staff, [&](const StaffMember& member) { return member.id == id; });
    // Goes in the same change as the member, so that no saved state holds shifts whose staffId
    // leads nowhere.
    std::erase_if(next.shifts, [&](const Shift& shift) { return shift.staffId == id; });
    return replaceContent(std::move(next), "removeStaff");
}

Result<Shift, RecordChangeError> StaffStore::startShift(const QString& staffId,
                                                        const QString& tournamentName) {
    using Started = Result<Shift, RecordChangeError>;
    const StaffMember* member = findStaff(staffId);
    if (member == nullptr) {
        // Before the load every member is missing: the store is empty because nothing was read yet.
        return Started::fail(
            canChange() ? RecordChangeError{RecordChangeError::Kind::NoSuchRecord,
                                            QStringLiteral("no staff member has the id %1").arg(staffId)}
                        : notLoadedError());
    }
    Shift shift;
    shift.id = newId();
    shift.staffId = staffId;
    // Copied into the shift, so a later edit of the member does not alter it. The rate is not
    // copied here; it is looked up when the shift closes.
    shift.role = member->role;
    shift.paymentType = member->paymentType;
    shift.startedAt = m_clock.nowMs();
    shift.tournamentName = tournamentName;
    StaffState next = m_state;
    next.shifts.push_back(shift);
    if (RecordChange started = replaceContent(std::move(next), "startShift"); !started) {
        return Started::fail(started.error());
    }
    return Started::ok(std::move(shift));
}

RecordChange StaffStore::endShift(const QString& shiftId, std::optional<double> hours,
                                  std::optional<QString> notes) {
    // Checked before the id is looked up, so bad hours give InvalidHours even for an unknown
    // shift.
    if (hours.has_value() && !isAcceptableHours(*hours)) {
        qWarning("[staff] endShift refused: the hours must be a number of 0 or more");
        return RecordChange::fail({RecordChangeError::Kind::InvalidHours,
                                   QStringLiteral("the hours must be a number of 0 or more")});
    }
    const Shift* shift = findShift(shiftId);
    if (shift != nullptr && !shift->isOpen()) {
        // Its pay was fixed when it closed; closing again would rewrite what was already paid.
        qWarning("[staff] endShift refused: the shift is already closed");
        return RecordChange::fail(
            {RecordChangeError::Kind::ShiftClosed, QStringLiteral("the shift is already closed")});
    }
    // Noted now because replaceContent() below replaces m_state, after which `shift` may no longer
    // be read.
    const bool found = shift != nullptr;
    StaffState next = m_state;
    for (Shift& candidate : next.shifts) {
        if (candidate.id == shiftId) {
            // Uses the member's rate at the time of closing: if it went from 10 to 12 during the
            // shift, 12 is passed.
            candidate = closeShift(candidate, currentRate(candidate.staffId), m_clock.nowMs(), hours, notes);
        }
    }
    // A refusal by the store is reported ahead of the unknown id, so before the load the caller
    // hears that rather than NoSuchRecord.
    if (RecordChange saved = replaceContent(std::move(next), "endShift"); !saved) {
        return saved;
    }
    if (!found) {
        return RecordChange::fail(
            {RecordChangeError::Kind::NoSuchRecord, QStringLiteral("no shift has the id %1").arg(shiftId)});
    }
    return RecordChange::ok();
}

std::vector<Shift> StaffStore::openShiftsClosedAt(qint64 nowMs) const {
    std::vector<Shift> closed;
    for (const Shift& shift : m_state.shifts) {
        if (shift.isOpen()) {
            // Every shift gets the same `nowMs`, so all of them end at one moment however long the
            // loop takes.
            closed.push_back(closeShift(shift, currentRate(shift.staffId), nowMs));
        }
    }
    return closed;
}

// Takes the state by value and edits that copy, so the caller decides whether the result is put in
// place. Each record looks its shift up by id from the start of the list.
StaffState StaffStore::withRecordedShiftsClosed(StaffState state, const std::vector<StaffRecord>& records,
                                                bool& closedAny) {
    closedAny = false;
    for (const StaffRecord& record : records) {
        const auto shift = std::find_if(state.shifts.begin(), state.shifts.end(),
                                        [&](const Shift& s) { return s.id == record.shiftId; });
        if (shift == state.shifts.end() || !shift->isOpen()) {
            continue;
        }
        // End and pay are taken from the record instead of being worked out again with
        // closeShift(), so the shift agrees with the finished game even if the member's rate has
        // changed since.
        shift->endedAt = record.endedAt;
        shift->earnings = record.earnings;
        closedAny = true;
    }
    return state;
}

RecordChange StaffStore::closeRecordedShifts(const std::vector<StaffRecord>& records) {
    bool closedAny = false;
    StaffState next = withRecordedShiftsClosed(m_state, records, closedAny);
    if (!closedAny) {
        // Before the load there is no shift to close: the store is empty because nothing was read yet.
        return RecordChange::fail(canChange() ? RecordChangeError{RecordChangeError::Kind::NothingToChange,
                                                                  QStringLiteral("no recorded shift is open")}
                                              : notLoadedError());
    }
    return replaceContent(std::move(next), "closeRecordedShifts");
}

RecordChange StaffStore::closeRecordedShiftsSaved(const std::vector<StaffRecord>& records, SaveDone done) {
    // Has to come before m_state is touched: this path does not go through replaceContent(), and a
    // refusal after the assignment would leave a change in memory that no save was started for.
    if (RecordChange allowed = checkCanStartAwaitedSave("closeRecordedShiftsSaved"); !allowed) {
        return allowed;
    }
    bool closedAny = false;
    StaffState next = withRecordedShiftsClosed(m_state, records, closedAny);
    if (closedAny) {
        // Set directly, since replaceContent() would start a save of its own besides the awaited
        // one below. That is also why changed() is emitted here by hand.
        m_state = std::move(next);
        Q_EMIT changed();
    }
    // Saved even when nothing closed now: an earlier attempt may have closed them and failed to write.
    auto content = std::make_shared<const StaffState>(m_state);  // the worker must own what it reads
    // The lambda shares a snapshot that nobody can modify, so edits made to m_state while the save
    // is under way do not reach the text being written.
    return saveAwaited([content] { return toJsonText(stateToJson(*content)); }, std::move(done));
}

std::vector<Shift> StaffStore::getActiveShifts() const {
    return openShifts(m_state.shifts);
}

std::vector<Shift> StaffStore::getStaffShifts(const QString& staffId) const {
    return shiftsOfMember(m_state.shifts, staffId);
}

StaffStats StaffStore::getStaffStats(const QString& staffId) const {
    return computeStaffStats(m_state.shifts, staffId);
}

StaffState StaffStore::stateFromJson(const Json& content) {
    if (!content.is_object()) {
        throw std::runtime_error("the staff database is not a JSON object");
    }
    StaffState state;
    state.staff = listMember<StaffMember>(content, "staff");
    state.shifts = listMember<Shift>(content, "shifts");
    // These names must match the ones read above and written in stateToJson(); a list added to the
    // state needs its name here too, or it would also be kept in `extra`.
    state.extra = unknownMembers(content, {"staff", "shifts"});
    return state;
}

Json StaffStore::stateToJson(const StaffState& state) {
    Json out = Json::object();
    out["staff"] = listJson(state.staff);
    out["shifts"] = listJson(state.shifts);
    for (auto it = state.extra.begin(); it != state.extra.end(); ++it) {
        // The lists written above win over a member of the same name in `extra`, so leftover data
        // cannot replace them.
        if (!out.contains(it.key())) {
            out[it.key()] = it.value();
        }
    }
    return out;
}

// The check comes first so that a refusal changes nothing. The new content must be in m_state
// before commitChange(), which notifies and saves it.
RecordChange StaffStore::replaceContent(StaffState next, const char* operation) {
    if (RecordChange allowed = checkCanChange(operation); !allowed) {
        return allowed;
    }
    m_state = std::move(next);
    commitChange();
    return RecordChange::ok();
}

void StaffStore::applyLoadedJson(const Json& content) {
    // The content is parsed in full before the assignment, so when stateFromJson() throws, the
    // previous state remains.
    m_state = stateFromJson(content);
}

Json StaffStore::contentJson() const {
    return stateToJson(m_state);
}
