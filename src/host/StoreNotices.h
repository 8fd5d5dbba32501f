#pragma once

#include <QObject>
#include <QString>
#include <vector>

// One line for the operator about a stored file that needed attention. Kept as data (file names and the
// error), so the frame can word it in the current language when it draws it.
struct StoreNotice {
    enum class Kind {
        // The file could not be loaded (`error` says why); work goes on with an empty store, and the file is
        // set aside before the first save. Setting it aside, a later good load or a good save withdraws this.
        LoadFailed,
        // The file could not be read and was set aside under `keptName`; work goes on with an empty store.
        KeptUnreadable,
        // The file could not be read and could not be set aside either: changes are not saved, so the file
        // is never overwritten. `error` says why it could not be set aside.
        CouldNotKeep,
        // The latest save of the file failed (`error` says why). The data stays in memory and the next change
        // tries again; a later successful save withdraws the notice.
        SaveFailed,
        // The file loaded, but its content is more than the host saves: every save will be refused until
        // records are removed. A save that goes through withdraws it.
        TooLargeToSave,
        // A finished game is in the history, but this file of the finish could not be written (`error` says
        // why): the roster stays so that finishing again completes it. Writing the file withdraws it.
        FinishIncomplete,
        // The kept state cannot be written at all (`error` says why): changes live in memory only and do not
        // survive a restart.
        StorageUnavailable,
        // A projector window command failed (`error` is the host's answer; `fileName` stays empty). The next
        // projector command that succeeds withdraws it.
        ProjectorFailed,
    };

    Kind kind = Kind::KeptUnreadable;
    QString fileName;  // e.g. "player-database.json"
    QString keptName;  // e.g. "player-database.unreadable-20261216-101500.json" (KeptUnreadable only)
    QString error;     // why, for the kinds whose comment names `error`

    bool operator==(const StoreNotice&) const = default;
};

// Collects the notices of the storage and the record stores for the frame to show. A file has at most one
// notice of each kind: a newer one replaces the older (a save failing again says so once, with the latest
// reason).
class StoreNotices final : public QObject {
    Q_OBJECT
public:
    explicit StoreNotices(QObject* parent = nullptr) : QObject(parent) {}

    void add(const StoreNotice& notice);
    // Removes the file's notice of that kind, if there is one (e.g. a save that succeeded again).
    void withdraw(StoreNotice::Kind kind, const QString& fileName);
    // The operator closed it.
    void dismiss(const StoreNotice& notice);
    const std::vector<StoreNotice>& notices() const { return m_notices; }

Q_SIGNALS:
    // A notice that was not there before.
    void noticeAdded(const StoreNotice& notice);
    // Any change of the list: added, replaced, withdrawn or dismissed.
    void changed();

private:
    std::vector<StoreNotice> m_notices;
};
