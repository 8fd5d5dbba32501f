#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <variant>
#include <vector>

// One interface language: namespaces of keys, each key holding a text (or, for the month names, a list).
// Namespaces and keys keep the order they were written in, so both languages can be compared key by key.
class Dictionary final {
public:
    using Value = std::variant<QString, QStringList>;

    struct Entry {
        QString key;
        Value value;
    };

    struct Namespace {
        QString name;
        std::vector<Entry> entries;
    };

    explicit Dictionary(std::vector<Namespace> namespaces);

    // Copying would leave the index pointing into the source's entries.
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    const std::vector<Namespace>& namespaces() const { return m_namespaces; }

    // nullptr when the namespace or the key is missing.
    const Value* find(QStringView ns, QStringView key) const;
    // "ns.key"; the namespace ends at the first point.
    const Value* find(QStringView namespacedKey) const;

    // Empty when the key is missing or holds a list.
    QString text(QStringView ns, QStringView key) const;
    // Empty when the key is missing or holds a text.
    QStringList list(QStringView ns, QStringView key) const;

    // Every key as "ns.key", in dictionary order.
    QStringList keys() const;
    std::size_t size() const { return m_size; }

private:
    struct ViewHash {
        using is_transparent = void;
        std::size_t operator()(QStringView view) const noexcept { return qHash(view); }
    };
    // Keyed by QString but searchable by QStringView, so a look-up at draw time allocates nothing.
    using KeyIndex = std::unordered_map<QString, const Value*, ViewHash, std::equal_to<>>;
    using NamespaceIndex = std::unordered_map<QString, KeyIndex, ViewHash, std::equal_to<>>;

    std::vector<Namespace> m_namespaces;
    NamespaceIndex m_index;
    std::size_t m_size = 0;
};

const Dictionary& russianDictionary();
const Dictionary& englishDictionary();

// "en" selects English; "ru" and anything else (a hand-edited stored value) Russian.
const Dictionary& dictionaryFor(const QString& lang);
