#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "src/base/Json.h"
#include "ui/club/FileBackedStore.h"
#include "ui/club/StaffStatistics.h"
#include "ui/club/records/Session.h"
#include "ui/club/records/Staff.h"

class Clock;
class RecordFiles;
class StoreNotices;

// The content of "staff-database.json".
struct StaffState {
    std::vector<StaffMember> staff;  // in order of addition
    std::vector<Shift> shifts;       // in order of opening
    Json extra = Json::object();     // other members of the file, written back after the two lists

    bool operator==(const StaffState&) const = default;
};

// The fields of a member that an edit may replace; unset fields stay as they are.
struct StaffMemberPatch {
    std::optional<QString> name;
    std::optional<StaffRole> role;
    std::optional<QString> phone;
    std::optional<PaymentType> paymentType;
    std::optional<double> rate;
    std::optional<QString> notes;
};

// The club's staff and their work shifts, kept whole in one file by the host. Every change is saved whole;
// before the load has ended changes are refused (see FileBackedStore).
class StaffStore : public FileBackedStore {
    Q_OBJECT
public:
    // `clock` stamps new members and shifts; it must outlive the store. Without one, the system clock.
    StaffStore(RecordFiles& files, const Clock& clock, StoreNotices* notices = nullptr,
               QObject* parent = nullptr);
    explicit StaffStore(RecordFiles& files, StoreNotices* notices = nullptr, QObject* parent = nullptr);

    const StaffState& state() const { return m_state; }
    // nullptr when nothing has that id.
    const StaffMember* findStaff(const QString& id) const;
    const Shift* findShift(const QString& id) const;

    // Appends a new member (trimming is the caller's); returns it.
    Result<StaffMember, RecordChangeError> addStaff(const QString& name, StaffRole role,
                                                    const QString& phone = {},
                                                    PaymentType paymentType = PaymentType::Hourly,
                                                    double rate = 0, const QString& notes = {});
    // An id that matches nothing changes nothing; the store is saved all the same.
    RecordChange updateStaff(const QString& id, const StaffMemberPatch& patch);
    // Removes the member and every shift of theirs, an open one included (without closing it).
    RecordChange removeStaff(const QString& id);

    // Opens a shift for the member with their current role and payment type; returns it. Nothing happens
    // (NoSuchRecord, nothing saved) when the member does not exist. The store does not stop a second open
    // shift: the page offers Start only to members off shift.
    Result<Shift, RecordChangeError> startShift(const QString& staffId, const QString& tournamentName);
    // Closes the open shift and fixes its pay (see closeShift()). A closed shift is never closed again
    // (ShiftClosed), and hours that are negative or not a number are refused (InvalidHours): both change
    // nothing. An id that matches nothing also changes nothing (NoSuchRecord), but the store is still saved.
    RecordChange endShift(const QString& shiftId, std::optional<double> hours = std::nullopt,
                          std::optional<QString> notes = std::nullopt);
    // The open shifts as they would stand closed at `nowMs` from the clock, in list order; changes nothing.
    // Finishing a game works them out before it writes the game down.
    std::vector<Shift> openShiftsClosedAt(qint64 nowMs) const;
    // Closes the shifts a finished game recorded, with the recorded end and pay, in one change (one save).
    // Shifts already closed or gone are left alone, so applying the same records again changes nothing
    // (NothingToChange, nothing saved).
    RecordChange closeRecordedShifts(const std::vector<StaffRecord>& records);
    // The same, for a finish that waits until the file holds it: the whole content is saved (awaited, see
    // saveAwaited()) even when every shift was already closed, since an earlier attempt may have closed them
    // without writing the file. `done` hears the host's answer. Refused (and `done` is not called) when the
    // store may not change now or another awaited save is under way.
    RecordChange closeRecordedShiftsSaved(const std::vector<StaffRecord>& records, SaveDone done);

    std::vector<Shift> getActiveShifts() const;
    std::vector<Shift> getStaffShifts(const QString& staffId) const;
    StaffStats getStaffStats(const QString& staffId) const;

    // Reads the file's object, completing members stored in the older pay format; a missing or null list is
    // empty. Throws std::runtime_error when `staff` or `shifts` is something else: such a file is not ours to
    // overwrite.
    static StaffState stateFromJson(const Json& content);
    static Json stateToJson(const StaffState& state);

protected:
    // The one way the record operations change the store: puts `next` in place, notifies and saves the whole
    // content. Refused (nothing changes) before the load has ended.
    RecordChange replaceContent(StaffState next, const char* operation);

    void applyLoadedJson(const Json& content) override;
    Json contentJson() const override;

private:
    double currentRate(const QString& staffId) const;
    // `state` with the open shifts that `records` name closed as recorded; `closedAny` tells whether any was.
    static StaffState withRecordedShiftsClosed(StaffState state, const std::vector<StaffRecord>& records,
                                               bool& closedAny);

    const Clock& m_clock;
    StaffState m_state;
};
