/*
 * Indexes one language's texts by namespace and key and answers look-ups from that index. The
 * constructor takes over the namespaces and points the index at their values. Both find()
 * overloads end in the same two-step search, and text() and list() add a check of which kind of
 * value was found.
 */
#include "ui/i18n/Dictionary.h"

#include <QtGlobal>

Dictionary::Dictionary(std::vector<Namespace> namespaces) : m_namespaces(std::move(namespaces)) {
    for (const Namespace& ns : m_namespaces) {
        KeyIndex& keys = m_index[ns.name];
        // The index stores addresses of values inside m_namespaces, so these vectors must not
        // change after construction.
        for (const Entry& entry : ns.entries) {
            // Where asserts are compiled out, a repeated key keeps its first value for look-ups
            // and is not counted in m_size, though keys() still lists it.
            const bool added = keys.emplace(entry.key, &entry.value).second;
            Q_ASSERT_X(added, "Dictionary", "duplicate key");
            if (added)
                ++m_size;
        }
    }
}

const Dictionary::Value* Dictionary::find(QStringView ns, QStringView key) const {
    const auto nsIt = m_index.find(ns);
    if (nsIt == m_index.end())
        return nullptr;
    const auto keyIt = nsIt->second.find(key);
    return keyIt == nsIt->second.end() ? nullptr : keyIt->second;
}

const Dictionary::Value* Dictionary::find(QStringView namespacedKey) const {
    const qsizetype point = namespacedKey.indexOf(u'.');
    if (point < 0)
        return nullptr;
    // In "history.date" the point is at 7, so "history" is the namespace and "date" the key.
    return find(namespacedKey.left(point), namespacedKey.mid(point + 1));
}

QString Dictionary::text(QStringView ns, QStringView key) const {
    const Value* value = find(ns, key);
    if (value == nullptr)
        return {};
    const QString* text = std::get_if<QString>(value);
    return text != nullptr ? *text : QString();
}

QStringList Dictionary::list(QStringView ns, QStringView key) const {
    const Value* value = find(ns, key);
    if (value == nullptr)
        return {};
    const QStringList* list = std::get_if<QStringList>(value);
    return list != nullptr ? *list : QStringList();
}

QStringList Dictionary::keys() const {
    QStringList result;
    result.reserve(qsizetype(m_size));
    for (const Namespace& ns : m_namespaces)
        for (const Entry& entry : ns.entries)
            result.append(ns.name + u'.' + entry.key);
    return result;
}

const Dictionary& dictionaryFor(const QString& lang) {
    return lang == u"en" ? englishDictionary() : russianDictionary();
}
