#include "ui/i18n/TextLookup.h"

namespace {

// Splits "ns.key" at its first point; a text without a point names no key.
bool splitKey(QStringView namespacedKey, QStringView& ns, QStringView& key) {
    const qsizetype point = namespacedKey.indexOf(u'.');
    if (point < 0)
        return false;
    ns = namespacedKey.left(point);
    key = namespacedKey.mid(point + 1);
    return true;
}

}  // namespace

QString TextLookup::text(QStringView namespacedKey) const {
    QStringView ns;
    QStringView key;
    return splitKey(namespacedKey, ns, key) ? text(ns, key) : QString();
}

QStringList TextLookup::list(QStringView namespacedKey) const {
    QStringView ns;
    QStringView key;
    return splitKey(namespacedKey, ns, key) ? list(ns, key) : QStringList();
}
