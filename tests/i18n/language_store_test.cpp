/*
 * Pins down how the language choice behaves in memory and how it outlives the store that held it.
 * Each test builds its own LanguageStore; the persistence tests also build a LocalStorage and join
 * the two with bindLanguageStore, which first takes over a stored language and from then on passes
 * changes to the storage. Binding therefore has to come before setLang if the change is to be
 * kept.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "src/app/KeptStores.h"
#include "src/host/LocalStorage.h"
#include "ui/i18n/LanguageStore.h"

namespace {

// The comparison is exact: "RU" is not "ru", so it goes to "ru" like "uk" or the empty string
// does.
TEST(LanguageStore, ToggleSwitchesRussianToEnglishAndAnythingElseToRussian) {
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"ru", "en"}, {"en", "ru"}, {"uk", "ru"}, {"", "ru"}, {"RU", "ru"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        LanguageStore store;
        store.setLang(c.from);
        store.toggle();
        EXPECT_EQ(store.lang(), QString::fromUtf8(c.to));
    }
}

TEST(LanguageStore, TogglingTwiceReturnsAndNotifiesEachTime) {
    LanguageStore store;
    QSignalSpy spy(&store, &LanguageStore::changed);
    store.toggle();
    EXPECT_EQ(store.lang(), QStringLiteral("en"));
    store.toggle();
    EXPECT_EQ(store.lang(), QStringLiteral("ru"));
    EXPECT_EQ(spy.count(), 2);
    // The store is back at "ru" after two toggles, so setting "ru" changes nothing and must not
    // notify; the count stays at 2.
    store.setLang("ru");
    EXPECT_EQ(spy.count(), 2);
}

TEST(LanguageStore, ChoiceSurvivesARestart) {
    LocalStorage storage{QString()};
    {
        LanguageStore store;
        EXPECT_FALSE(bindLanguageStore(store, storage).restored);
        EXPECT_EQ(store.lang(), QStringLiteral("ru"));
        store.setLang("en");
    }
    // The first store is already destroyed here, so the text can only come from the storage.
    EXPECT_EQ(storage.getItem(kLanguageStorageKey), QStringLiteral(R"({"state":{"lang":"en"},"version":0})"));
    LanguageStore restarted;
    bindLanguageStore(restarted, storage);
    EXPECT_EQ(restarted.lang(), QStringLiteral("en"));
}

TEST(LanguageStore, RestoresWhatWasStoredEvenAnUnknownLanguage) {
    const struct {
        const char* stored;
        const char* lang;
    } cases[] = {
        {R"({"state":{"lang":"en"},"version":0})", "en"},
        {R"({"state":{"lang":"de"},"version":0})", "de"},  // kept; the look-up reads it as Russian
        {R"({"state":{"lang":5},"version":0})", "ru"},
        {R"({"state":{},"version":0})", "ru"},
    };
    // A language that is not a string, or is absent, leaves the store at its default "ru".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        LocalStorage storage{QString()};
        storage.setItem(kLanguageStorageKey, QString::fromUtf8(c.stored));
        LanguageStore store;
        bindLanguageStore(store, storage);
        EXPECT_EQ(store.lang(), QString::fromUtf8(c.lang));
        EXPECT_EQ(storage.getItem(kLanguageStorageKey), QString::fromUtf8(c.stored));  // nothing written back
    }
}

}  // namespace
