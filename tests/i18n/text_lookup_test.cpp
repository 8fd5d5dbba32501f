/*
 * Exercises the look-up of interface texts by key, in dotted form, as namespace plus key, and
 * through a scope bound to one namespace. The fixture's lookup reads the fixture's lang through a
 * callback, so tests change the language by plain assignment between two reads. The last test
 * covers the other sources a TextLookup can be built from.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/QStringPrinter.h"
#include "ui/i18n/TextLookup.h"

using namespace Qt::StringLiterals;

namespace {

// Stands in for the language store: the look-up must read the language at every call, not at construction.
class TextLookupTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so lang exists before the lookup that reads it and
    // is destroyed after it.
    QString lang = u"ru"_s;
    TextLookup lookup{[this] { return lang; }};
};

// A type unrelated to the store: the pointer constructor needs just a lang() to call, and the
// object must outlive the look-up.
struct LangHolder {
    QString current;
    QString lang() const { return current; }
};

}  // namespace

TEST_F(TextLookupTest, FollowsALanguageChangeBetweenTwoReads) {
    EXPECT_EQ(lookup.text(u"timer.noLevels"), u"Добавьте уровни блайндов"_s);
    lang = u"en"_s;
    EXPECT_EQ(lookup.text(u"timer.noLevels"), u"Add blind levels"_s);
    EXPECT_EQ(lookup.text(u"nav", u"players"), u"Players"_s);
    lang = u"ru"_s;
    EXPECT_EQ(lookup.text(u"nav", u"players"), u"Игроки"_s);
}

TEST_F(TextLookupTest, ANamespaceScopeAlsoReadsTheLanguageAtEachCall) {
    // A screen may keep a scope for its own namespace for as long as it lives.
    const TextLookup::Scope players = lookup.scope(u"players"_s);
    EXPECT_EQ(players.text(u"namePlaceholder"), u"Имя игрока (Enter — добавить)"_s);
    lang = u"en"_s;
    EXPECT_EQ(players.text(u"namePlaceholder"), u"Player name (Enter to add)"_s);
    EXPECT_EQ(lookup.scope(u"reports"_s).list(u"months").front(), u"January"_s);
    EXPECT_EQ(players.text(u"noSuchKey"), QString());
}

TEST_F(TextLookupTest, AScopeOutlivesTheLookUpItCameFrom) {
    // The TextLookup is a temporary that dies at the end of this statement, so the scope must hold
    // its own copy of the language source and not point back to the look-up. The captured fixture
    // does live on.
    const TextLookup::Scope common = TextLookup([this] { return lang; }).scope(u"common"_s);
    lang = u"en"_s;
    EXPECT_EQ(common.text(u"cancel"), u"Cancel"_s);
}

TEST_F(TextLookupTest, FallsBackToRussianForAnyLanguageButEnglish) {
    // English is matched exactly, without trimming or case folding, so "EN" and "en " read as
    // Russian too.
    for (const QString& other : {QString(), u"uk"_s, u"EN"_s, u"en "_s, u"de"_s}) {
        lang = other;
        EXPECT_EQ(lookup.text(u"status.onAir"), u"В эфире"_s) << other.toStdString();
        EXPECT_EQ(lookup.list(u"reports.months").front(), u"Январь"_s) << other.toStdString();
    }
}

TEST_F(TextLookupTest, AMissingKeyReadsEmptyInEitherLanguage) {
    // Nothing stands in for the text: not the key, not a namespace's name, not a neighbouring key's text.
    const char16_t* missing[] = {u"timer.noSuchKey", u"noSuchNamespace.title", u"timer", u"", u".noLevels",
                                 u"timer."};
    for (const QString& current : {u"ru"_s, u"en"_s}) {
        lang = current;
        // "timer" is a namespace and not a text, "timer." has an empty key, and ".noLevels" has no
        // namespace although timer.noLevels exists.
        for (const char16_t* key : missing) {
            EXPECT_EQ(lookup.text(QStringView(key)), QString()) << QString::fromUtf16(key).toStdString();
            EXPECT_EQ(lookup.list(QStringView(key)), QStringList()) << QString::fromUtf16(key).toStdString();
        }
        EXPECT_EQ(lookup.text(u"timer", u"noSuchKey"), QString());
    }
}

TEST_F(TextLookupTest, ReadsTheMonthsAsAListInTheCurrentLanguage) {
    const QStringList ru = lookup.list(u"reports.months");
    ASSERT_EQ(ru.size(), 12);
    EXPECT_EQ(ru.front(), u"Январь"_s);
    EXPECT_EQ(ru.back(), u"Декабрь"_s);
    lang = u"en"_s;
    const QStringList en = lookup.list(u"reports", u"months");
    ASSERT_EQ(en.size(), 12);
    EXPECT_EQ(en.at(4), u"May"_s);
    EXPECT_EQ(en.back(), u"December"_s);
    // A list is not joined or cut down to a text: asked for as text, its key reads as missing.
    EXPECT_EQ(lookup.text(u"reports.months"), QString());
}

TEST(TextLookupSources, ReadFromAnObjectWithALanguageOrDefaultToRussian) {
    LangHolder holder{u"en"_s};
    const TextLookup fromObject(&holder);
    EXPECT_EQ(fromObject.text(u"common.cancel"), u"Cancel"_s);
    holder.current = u"ru"_s;
    EXPECT_EQ(fromObject.text(u"common.cancel"), u"Отмена"_s);

    EXPECT_EQ(TextLookup().text(u"common.cancel"), u"Отмена"_s);
    // Calling an empty std::function throws std::bad_function_call, so the look-up has to notice
    // it and use Russian.
    EXPECT_EQ(TextLookup(std::function<QString()>()).text(u"common.cancel"), u"Отмена"_s);
}
