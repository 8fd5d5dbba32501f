// The club's name for exported workbooks: a kept setting typed on the settings screen.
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
#include "ui/game/SettingsStore.h"
#include "ui/settings/views/SettingsScreen.h"
#include "ui/workbook/SessionWorkbook.h"

namespace {

TEST(ClubNameSetting, TypedOnTheSettingsScreenAndKeptAcrossARestart) {
    TempDataDir data;
    FakeClock clock;
    {
        AppServices services(testServicesOptions(data, clock));
        EXPECT_EQ(services.context().settings->state().clubName, QStringLiteral("VELMORA POKER CLUB"));
        SettingsScreen screen(services.context());
        screen.show();
        QLineEdit* field = screen.clubNameField();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QStringLiteral("VELMORA POKER CLUB"));
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Club Ace"));
        EXPECT_EQ(services.context().settings->state().clubName, QStringLiteral("Club Ace"));

        // A change from elsewhere shows in the field.
        services.context().settings->setClubName(QStringLiteral("Ace"));
        EXPECT_EQ(field->text(), QStringLiteral("Ace"));
    }
    AppServices restarted(testServicesOptions(data, clock));
    EXPECT_EQ(restarted.context().settings->state().clubName, QStringLiteral("Ace"));
}

TEST(ClubNameSetting, AnEmptyFieldIsKeptEmptyAndTheWorkbookUsesTheDefault) {
    TempDataDir data;
    FakeClock clock;
    AppServices services(testServicesOptions(data, clock));
    SettingsScreen screen(services.context());
    screen.show();
    QLineEdit* field = screen.clubNameField();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(services.context().settings->state().clubName, QString());
    EXPECT_EQ(field->placeholderText(), QStringLiteral("VELMORA POKER CLUB"));
    EXPECT_EQ(workbookClubName(services.context().settings->state().clubName),
              QStringLiteral("VELMORA POKER CLUB"));
}

TEST(ClubNameSetting, SettingsKeptBeforeTheNameExistedReadAsTheDefault) {
    LocalStorage storage{QString()};
    storage.setItem(kSettingsStorageKey, QStringLiteral(R"({"state":{"currency":"₴"},"version":0})"));
    SettingsStore store;
    bindSettingsStore(store, storage);
    EXPECT_EQ(store.state().clubName, QStringLiteral("VELMORA POKER CLUB"));
    EXPECT_EQ(store.state().currency, QStringLiteral("₴"));
}

}  // namespace
