/*
 * Each notice is stored before the signal goes out, so a slot that reads notices() already finds
 * it there.
 */
#include "ui/core/StoreNotices.h"

void StoreNotices::add(const StoreNotice& notice) {
    m_notices.push_back(notice);
    Q_EMIT noticeAdded(notice);
}
