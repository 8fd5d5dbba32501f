/*
 * Checks that a count is joined to the right form of its noun in Russian and in English. The
 * tables drive countText through one TextLookup whose callback returns a local variable, so
 * assigning that variable is enough to switch the language of the next call. countText gives the
 * number with its word, countWord the word alone.
 */
#include <gtest/gtest.h>

#include "tests/support/QStringPrinter.h"
#include "ui/i18n/Plural.h"
#include "ui/i18n/TextLookup.h"

using namespace Qt::StringLiterals;

namespace {

TEST(Plural, CountsTakeTheFormTheirLanguageUses) {
    // Russian goes by the last two digits: 11 to 14 take "игр"; otherwise a last digit of 1 takes
    // "игра", 2 to 4 "игры" and the rest "игр". So 21 reads "игра" but 111, ending in 11, reads
    // "игр". The sign does not matter: -22 is worded like 22.
    const struct {
        qint64 count;
        const char* ru;
        const char* en;
    } cases[] = {
        {0, "0 игр", "0 games"},       {1, "1 игра", "1 game"},     {2, "2 игры", "2 games"},
        {4, "4 игры", "4 games"},      {5, "5 игр", "5 games"},     {11, "11 игр", "11 games"},
        {12, "12 игр", "12 games"},    {14, "14 игр", "14 games"},  {21, "21 игра", "21 games"},
        {22, "22 игры", "22 games"},   {25, "25 игр", "25 games"},  {101, "101 игра", "101 games"},
        {111, "111 игр", "111 games"}, {-1, "-1 игра", "-1 game"}, {-22, "-22 игры", "-22 games"},
    };
    QString lang;
    // The callback holds a reference to lang, so lang must be declared first and outlive texts.
    const TextLookup texts([&lang] { return lang; });
    for (const auto& c : cases) {
        lang = u"ru"_s;
        EXPECT_EQ(countText(texts, u"plural.games", c.count), QString::fromUtf8(c.ru)) << c.count;
        lang = u"en"_s;
        EXPECT_EQ(countText(texts, u"plural.games", c.count), QString::fromUtf8(c.en)) << c.count;
    }
}

TEST(Plural, EveryCountedWordHasItsFormsInBothLanguages) {
    // 21 shows the two rules apart: Russian returns to the singular "уровень", English keeps the
    // plural for anything but 1.
    const struct {
        const char16_t* key;
        qint64 count;
        const char* ru;
        const char* en;
    } cases[] = {
        {u"plural.prizePlaces", 3, "3 призовых места", "3 paid places"},
        {u"plural.prizePlaces", 1, "1 призовое место", "1 paid place"},
        {u"plural.prizePlaces", 10, "10 призовых мест", "10 paid places"},
        {u"plural.players", 9, "9 игроков", "9 players"},
        {u"plural.players", 2, "2 игрока", "2 players"},
        {u"plural.rebuys", 2, "2 ребая", "2 rebuys"},
        {u"plural.addons", 1, "1 адд-он", "1 add-on"},
        {u"plural.shifts", 4, "4 смены", "4 shifts"},
        {u"plural.records", 5, "5 записей", "5 records"},
        {u"plural.levels", 21, "21 уровень", "21 levels"},
        {u"plural.chips", 3, "3 фишки", "3 chips"},
    };
    QString lang;
    const TextLookup texts([&lang] { return lang; });
    for (const auto& c : cases) {
        lang = u"ru"_s;
        EXPECT_EQ(countText(texts, c.key, c.count), QString::fromUtf8(c.ru));
        lang = u"en"_s;
        EXPECT_EQ(countText(texts, c.key, c.count), QString::fromUtf8(c.en));
    }
}

TEST(Plural, AnUnknownLanguageCountsInRussianAndAMissingWordIsEmpty) {
    const TextLookup texts([] { return u"de"_s; });
    EXPECT_EQ(countWord(texts, u"plural.games", 3), u"игры"_s);
    EXPECT_EQ(countWord(texts, u"plural.noSuchWord", 3), QString());
}

}  // namespace
