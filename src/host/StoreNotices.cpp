/*
 * Keeps the notice list unique by kind and file name, and emits changed() only when a call really
 * alters it.
 */
#include "src/host/StoreNotices.h"

#include <algorithm>

void StoreNotices::add(const StoreNotice& notice) {
    const auto same = std::find_if(m_notices.begin(), m_notices.end(), [&](const StoreNotice& n) {
        return n.kind == notice.kind && n.fileName == notice.fileName;
    });
    if (same != m_notices.end()) {
        // An identical notice is dropped without a signal; a differing one takes over the old
        // one's place without noticeAdded.
        if (*same == notice) {
            return;
        }
        *same = notice;
    } else {
        m_notices.push_back(notice);
        Q_EMIT noticeAdded(notice);
    }
    Q_EMIT changed();
}

void StoreNotices::withdraw(StoreNotice::Kind kind, const QString& fileName) {
    const auto removed = std::erase_if(
        m_notices, [&](const StoreNotice& n) { return n.kind == kind && n.fileName == fileName; });
    if (removed > 0) {
        Q_EMIT changed();
    }
}

void StoreNotices::dismiss(const StoreNotice& notice) {
    // Compares every field, so a notice replaced in the meantime stays.
    if (std::erase(m_notices, notice) > 0) {
        Q_EMIT changed();
    }
}
