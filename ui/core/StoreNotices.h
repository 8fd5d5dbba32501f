#pragma once

#include <QObject>
#include <QString>
#include <vector>

// One line for the operator about a stored file that needed attention. Kept as data (file names and the
// error), so the frame can word it in the current language when it draws it.
struct StoreNotice {
    enum class Kind {
        // The file could not be read and was set aside under `keptName`; work goes on with an empty store.
        KeptUnreadable,
        // The file could not be read and could not be set aside either: changes are not saved, so the file
        // is never overwritten. `error` says why it could not be set aside.
        CouldNotKeep,
    };

    Kind kind = Kind::KeptUnreadable;
    QString fileName;  // e.g. "player-database.json"
    QString keptName;  // e.g. "player-database.unreadable-20261216-101500.json" (KeptUnreadable only)
    QString error;     // CouldNotKeep only

    bool operator==(const StoreNotice&) const = default;
};

// Collects the notices of the storage and the record stores for the frame to show.
class StoreNotices final : public QObject {
    Q_OBJECT
public:
    explicit StoreNotices(QObject* parent = nullptr) : QObject(parent) {}

    void add(const StoreNotice& notice);
    const std::vector<StoreNotice>& notices() const { return m_notices; }

Q_SIGNALS:
    void noticeAdded(const StoreNotice& notice);

private:
    std::vector<StoreNotice> m_notices;
};
