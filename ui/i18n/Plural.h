#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

class TextLookup;

// Counted words in the interface language: "1 игра, 2 игры, 5 игр, 21 игра", "1 game, 2 games". A counted
// word is a list in the dictionary's `plural` namespace holding the language's forms: Russian one, few, many;
// English one, other.

// Which of the language's forms a count takes: Russian 0 (1, 21, 101), 1 (2-4, 22-24, but not 12-14) or 2
// (0, 5-20, 25 ...); English 0 for 1 and 1 for anything else. A negative count takes the form of its size.
int pluralFormIndex(const QString& lang, qint64 count);

// The word of `key` ("plural.games") in the form `count` takes; empty when the dictionary lacks the key.
QString countWord(const TextLookup& texts, QStringView key, qint64 count);

// The count, a space and its word: "5 игр", "1 game".
QString countText(const TextLookup& texts, QStringView key, qint64 count);
