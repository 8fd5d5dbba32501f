// The club's name for exported workbooks: a kept setting typed on the settings screen, trimmed, limited in
// length, and empty by default (the workbook then shows the game's own name).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "src/app/KeptStores.h"
#include "src/app/windows/AppServices.h"
#include "src/host/LocalStorage.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/game/SettingsStore.h"
#include "ui/settings/views/SettingsScreen.h"
#include "ui/workbook/SessionWorkbook.h"

namespace {

TEST(ClubNameSetting, TypedOnTheSettingsScreenTrimmedAndKeptAcrossARestart) {
    TempDataDir data;
    FakeClock clock;
    {
        // The inner block destroys the first services before the second ones open the same data
        // directory, so the name read at the end must have been kept there.
        AppServices services(testServicesOptions(data, clock));
        EXPECT_EQ(services.context().settings->state().clubName, QString()) << "empty by default";
        SettingsScreen screen(services.context());
        screen.show();
        QLineEdit* field = screen.clubNameField();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QString());
        // The keys arrive one at a time and the setting is checked before editing ends: the store
        // follows the typing and holds the trimmed text.
        QTest::keyClicks(field, QStringLiteral("  Club Ace "));
        EXPECT_EQ(services.context().settings->state().clubName, QStringLiteral("Club Ace"));
        // Writing the trimmed name back at each key would lose the blank after "Club" before "Ace"
        // could be typed.
        EXPECT_EQ(field->text(), QStringLiteral("  Club Ace ")) << "the blanks stay while typing";
        // Emitted by hand, so the test needs no second widget to move the focus to.
        Q_EMIT field->editingFinished();
        EXPECT_EQ(field->text(), QStringLiteral("Club Ace")) << "leaving the field shows what is kept";

        // A change from elsewhere shows in the field.
        services.context().settings->setClubName(QStringLiteral("Ace"));
        EXPECT_EQ(field->text(), QStringLiteral("Ace"));
    }
    AppServices restarted(testServicesOptions(data, clock));
    // The last value set before the restart, not the one that was typed.
    EXPECT_EQ(restarted.context().settings->state().clubName, QStringLiteral("Ace"));
}

TEST(ClubNameSetting, ANameTooLongIsRefusedWithTheReasonAndTheKeptNameStays) {
    TempDataDir data;
    FakeClock clock;
    AppServices services(testServicesOptions(data, clock));
    SettingsScreen screen(services.context());
    screen.show();
    QLineEdit* field = screen.clubNameField();
    const QString longest(kMaxClubNameLength, QLatin1Char('A'));
    QTest::keyClicks(field, longest);
    // Exactly kMaxClubNameLength characters, so the next key typed is the first one over the
    // limit.
    EXPECT_EQ(services.context().settings->state().clubName, longest) << "the limit itself is taken";
    EXPECT_FALSE(screen.clubNameRefusal()->isRefusing());

    QTest::keyClicks(field, QStringLiteral("B"));
    // The store keeps the last name that was accepted; the refused text lives only in the field.
    EXPECT_EQ(services.context().settings->state().clubName, longest);
    EXPECT_TRUE(screen.clubNameRefusal()->isRefusing());
    EXPECT_EQ(screen.clubNameRefusal()->text(),
              QStringLiteral("Название клуба не длиннее %1 символов").arg(kMaxClubNameLength));
    // Leaving the field normally replaces its text with the kept name, as the first test shows.
    // While the name is refused this must not happen, or the typed text would be lost.
    Q_EMIT field->editingFinished();
    EXPECT_EQ(field->text(), longest + QStringLiteral("B")) << "what was typed stays to be shortened";

    // Removes the "B", which brings the text back to the limit: the refusal clears at that key,
    // without leaving the field.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(screen.clubNameRefusal()->isRefusing());
    EXPECT_EQ(services.context().settings->state().clubName, longest);
    // Blanks around a name of the limit's length do not count against it.
    EXPECT_TRUE(
        services.context().settings->setClubName(QStringLiteral("  ") + longest + QStringLiteral(" ")));
}

TEST(ClubNameSetting, AnEmptyOrBlankNameIsKeptEmptyAndTheWorkbookShowsTheGamesName) {
    TempDataDir data;
    FakeClock clock;
    AppServices services(testServicesOptions(data, clock));
    // A name is set first because the default is empty: otherwise the check for an empty name
    // would pass even if typing blanks did nothing.
    services.context().settings->setClubName(QStringLiteral("Ace"));
    SettingsScreen screen(services.context());
    screen.show();
    QLineEdit* field = screen.clubNameField();
    // With the text selected, the first blank replaces "Ace" instead of being added after it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("   "));
    EXPECT_EQ(services.context().settings->state().clubName, QString());
    // Only the game's name is filled in, as that is what the workbook falls back to when the club
    // name is empty.
    Session game;
    game.config.name = QStringLiteral("Friday Deepstack");
    EXPECT_EQ(workbookClubName(services.context().settings->state().clubName, game),
              QStringLiteral("Friday Deepstack"));
}

TEST(ClubNameSetting, OlderKeptSettingsReadAsUnsetWithoutANameOrWithTheFormerBuiltInOne) {
    for (const char* kept : {R"({"state":{"currency":"₴"},"version":0})",
                             R"({"state":{"currency":"₴","clubName":"VELMORA POKER CLUB"},"version":0})"}) {
        SCOPED_TRACE(kept);
        // The inner braces matter: with round brackets in both places this line would declare a
        // function instead of an object.
        LocalStorage storage{QString()};
        // The text is stored before the store is bound, because binding is what reads it.
        storage.setItem(kSettingsStorageKey, QString::fromUtf8(kept));
        SettingsStore store;
        bindSettingsStore(store, storage);
        EXPECT_EQ(store.state().clubName, QString());
        // Shows that the rest of the kept settings was read: an empty club name alone would also
        // result if the whole text had been dropped.
        EXPECT_EQ(store.state().currency, QStringLiteral("₴"));
    }
}

}  // namespace
