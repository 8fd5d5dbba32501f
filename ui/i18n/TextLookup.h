#pragma once

#include "ui/i18n/Dictionary.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <concepts>
#include <functional>
#include <utility>

// How screens read their texts. The language is asked for on every read, never cached, so a text drawn
// after the operator switches language comes out in the new one without rebuilding the look-up.
// A key the dictionary lacks reads as empty: the screen shows nothing rather than a key or the other
// language.
class TextLookup final {
public:
    class Scope;

    // Without a language source every read is Russian, the default interface language.
    TextLookup() = default;
    explicit TextLookup(std::function<QString()> currentLang) : m_currentLang(std::move(currentLang)) {}

    // Anything that can say its current language, e.g. the language store; it must outlive the look-up.
    template <typename Source>
    requires requires(const Source& source) {
        { source.lang() } -> std::convertible_to<QString>;
    }
    explicit TextLookup(const Source* source)
        : m_currentLang([source] { return source != nullptr ? QString(source->lang()) : QString(); }) {}

    QString lang() const { return m_currentLang ? m_currentLang() : QString(); }
    const Dictionary& dictionary() const { return dictionaryFor(lang()); }

    // "timer.noLevels"
    QString text(QStringView namespacedKey) const;
    QString text(QStringView ns, QStringView key) const { return dictionary().text(ns, key); }
    // "reports.months"
    QStringList list(QStringView namespacedKey) const;
    QStringList list(QStringView ns, QStringView key) const { return dictionary().list(ns, key); }

    // The texts of one namespace, still resolved against the language current at each read.
    Scope scope(QString ns) const;

private:
    std::function<QString()> m_currentLang;
};

// Holds its own copy of the language source, so it stays valid after the look-up it came from is gone.
class TextLookup::Scope final {
public:
    Scope(TextLookup lookup, QString ns) : m_lookup(std::move(lookup)), m_ns(std::move(ns)) {}

    QString text(QStringView key) const { return m_lookup.text(m_ns, key); }
    QStringList list(QStringView key) const { return m_lookup.list(m_ns, key); }
    const QString& name() const { return m_ns; }

private:
    TextLookup m_lookup;
    QString m_ns;
};

inline TextLookup::Scope TextLookup::scope(QString ns) const {
    return Scope(*this, std::move(ns));
}
