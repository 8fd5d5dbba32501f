#include "ui/i18n/Plural.h"

#include <QStringList>
#include <algorithm>

#include "ui/i18n/TextLookup.h"

int pluralFormIndex(const QString& lang, qint64 count) {
    const qint64 size = count < 0 ? -count : count;
    if (lang == u"en") {
        return size == 1 ? 0 : 1;
    }
    // Russian, the language of anything that is not English (as the dictionaries are chosen).
    const qint64 lastDigit = size % 10;
    const qint64 lastTwo = size % 100;
    if (lastDigit == 1 && lastTwo != 11) {
        return 0;
    }
    if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        return 1;
    }
    return 2;
}

QString countWord(const TextLookup& texts, QStringView key, qint64 count) {
    const QStringList forms = texts.list(key);
    if (forms.isEmpty()) {
        return {};
    }
    // A list shorter than the language's forms (a slip in a dictionary) falls back to its last form.
    const int index = pluralFormIndex(texts.lang(), count);
    return forms.at(std::min<qsizetype>(index, forms.size() - 1));
}

QString countText(const TextLookup& texts, QStringView key, qint64 count) {
    return QString::number(count) + QLatin1Char(' ') + countWord(texts, key, count);
}
