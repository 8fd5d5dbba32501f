// A record file that could not be loaded shows in the window, in the interface language, until the operator
// closes the notice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "src/app/windows/AppServices.h"
#include "src/app/windows/MainWindow.h"
#include "src/app/windows/Screens.h"
#include "src/host/StoreNotices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/NoticeBanner.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/i18n/TextLookup.h"

namespace {

// The banners of the frame shown now (a language change builds a new frame; the old one goes later).
QStringList bannerTexts(const MainWindow& window) {
    // Asks the window for its frame at each call, so after a language change the texts come from
    // the new frame. A banner gives the text of the first label found in it, and one without a
    // label is skipped.
    QStringList texts;
    for (const NoticeBanner* banner : window.frame()->findChildren<NoticeBanner*>()) {
        if (const QLabel* label = banner->findChild<QLabel*>()) {
            texts << label->text();
        }
    }
    return texts;
}

TEST(FrameNotices, ARecordFileThatFailedToLoadIsShownUntilClosedInTheInterfaceLanguage) {
    TempDataDir data;
    {
        QFile history(data.filePath(QStringLiteral("game-history.json")));
        ASSERT_TRUE(history.open(QIODevice::WriteOnly));
        // The JSON breaks off inside a value, so it cannot be parsed. The block around it closes
        // the file before the services start reading.
        history.write("{\"sessions\": [ {\"id\": ");  // cut off mid-write by an editor
    }
    FakeClock clock;
    AppServices services(testServicesOptions(data, clock));
    Theme theme;
    // Built before the services start, so the notice arrives while the frame is already standing
    // and has to appear in it.
    MainWindow window(services, theme, &createScreen);
    window.show();
    LogCapture log;
    services.start();
    // The store reports itself loaded even though its file could not be read, so this wait ends in
    // the failing case too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.context().history->isLoaded(); }, 5000));
    QApplication::processEvents();

    QStringList shown = bannerTexts(window);
    // An ASSERT, because the next line reads the first element and must not do so on an empty
    // list.
    ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    // No language has been set yet, so the window speaks Russian. What follows the colon is the
    // reason for the failure, which is left out of the comparison.
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Историю игр не удалось загрузить: ")))
        << shown[0].toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to load game history:"))) << "the log line stays";

    // The notice is held by the services and not by the frame, so the frame built for the new
    // language shows it again with other words.
    services.context().language->setLang(QStringLiteral("en"));
    QApplication::processEvents();
    shown = bannerTexts(window);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The game history could not be loaded: ")))
        << shown[0].toStdString();

    // Looked up after the language change, since a banner found earlier would belong to the old
    // frame.
    NoticeBanner* banner = window.frame()->findChild<NoticeBanner*>();
    ASSERT_NE(banner, nullptr);
    QTest::mouseClick(banner->findChild<Button*>(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerTexts(window).isEmpty(); }, 2000));
    // Closing removes the notice itself and not just its banner, or the next frame built would
    // bring it back.
    EXPECT_TRUE(services.context().notices->notices().empty());
}

// The kept evening (settings, clock, roster) cannot be written: the window says so, and says it no more once
// a write goes through again.
TEST(FrameNotices, AFailedWriteOfTheKeptStateIsShownUntilAWriteSucceeds) {
    TempDataDir data;
    FakeClock clock;
    AppServices services(testServicesOptions(data, clock));
    Theme theme;
    MainWindow window(services, theme, &createScreen);
    window.show();
    services.start();
    const auto keptStateBanner = [&] {
        // Picks the banner by file name, so that notices about other files do not count. The name
        // stands in the text in either language, and the search therefore still works after the
        // switch back to Russian. An empty string means there is no such banner.
        for (const QString& text : bannerTexts(window)) {
            if (text.contains(QStringLiteral("local-storage.json"))) {
                return text;
            }
        }
        return QString();
    };

    LogCapture quiet;
    // A folder that holds something cannot be replaced by a file, whoever runs the test.
    const QString kept = data.filePath(QStringLiteral("local-storage.json"));
    // Put in place after the start, so the application comes up normally and fails at the next
    // write of its kept state.
    ASSERT_TRUE(QDir().mkpath(kept + QStringLiteral("/in-the-way")));
    // Does two things at once: it changes a setting, which gives the application something to
    // write, and it makes the expected text English.
    services.context().language->setLang(QStringLiteral("en"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keptStateBanner().isEmpty(); }, 10000));
    EXPECT_TRUE(keptStateBanner().startsWith(
        QStringLiteral("The current game and settings (local-storage.json) could not be saved: ")))
        << keptStateBanner().toStdString();

    // Clearing the way does not write anything. The language change below causes the next write,
    // and the banner goes when that one succeeds.
    ASSERT_TRUE(QDir(kept).removeRecursively());
    services.context().language->setLang(QStringLiteral("ru"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return keptStateBanner().isEmpty(); }, 10000));
}

// A record file the host would refuse to save is named before the operator works on it; it can still be
// read.
TEST(FrameNotices, ARecordFileTooLargeToSaveIsShownWhenItLoads) {
    TempDataDir data;
    {
        QFile database(data.filePath(QStringLiteral("player-database.json")));
        ASSERT_TRUE(database.open(QIODevice::WriteOnly));
        // Ten times 1024 × 1024 bytes for the notes alone, so the whole file comes out larger than
        // that.
        const QByteArray notes(10'485'760, 'x');
        database.write(R"({"dbPlayers":[{"id":"p1","name":"Анна","notes":")" + notes +
                       R"("}],"gameHistory":{}})");
    }
    FakeClock clock;
    AppServices services(testServicesOptions(data, clock));
    Theme theme;
    MainWindow window(services, theme, &createScreen);
    window.show();
    LogCapture quiet;
    services.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.context().database->isLoaded(); }, 10000));
    QApplication::processEvents();

    // Compares the complete list, so this must be the one banner in the window. The text is fixed
    // because this kind carries no reason from outside.
    EXPECT_EQ(bannerTexts(window),
              QStringList{QStringLiteral("Файл player-database.json больше 10 МБ: изменения в нём не удастся "
                                         "сохранить, пока он не станет меньше.")});
    // The notice is about saving: the player has been read into the store all the same.
    ASSERT_EQ(services.context().database->state().dbPlayers.size(), 1u);
    EXPECT_EQ(services.context().database->state().dbPlayers[0].name, QStringLiteral("Анна"));
}

// Every kind of notice names its file and carries its reason in both languages.
TEST(FrameNotices, EveryKindIsWordedInBothLanguages) {
    // The fields are the kind, the file, the name an unreadable file was kept under, and the
    // reason. The loop at the end picks these entries by index, so their order matters.
    const StoreNotice notices[] = {
        {StoreNotice::Kind::LoadFailed, QStringLiteral("staff-database.json"), {}, QStringLiteral("E1")},
        {StoreNotice::Kind::SaveFailed, QStringLiteral("player-database.json"), {}, QStringLiteral("E2")},
        {StoreNotice::Kind::KeptUnreadable,
         QStringLiteral("game-history.json"),
         QStringLiteral("game-history.unreadable-20261216-195512.json"),
         {}},
        {StoreNotice::Kind::CouldNotKeep, QStringLiteral("game-history.json"), {}, QStringLiteral("E4")},
    };
    const struct {
        // The words a text must begin with in this language: staff belongs to notices[0] and
        // players to notices[1].
        const char* lang;
        const char* staff;
        const char* players;
    } languages[] = {{"ru", "Базу персонала", "Базу игроков"},
                     {"en", "The staff database", "The player database"}};
    // The newer kinds: each names its file and, where there is one, the reason, and is not the text of
    // another language.
    const StoreNotice named[] = {
        {StoreNotice::Kind::TooLargeToSave, QStringLiteral("player-database.json"), {}, {}},
        {StoreNotice::Kind::FinishIncomplete,
         QStringLiteral("staff-database.json"),
         {},
         QStringLiteral("E5")},
        {StoreNotice::Kind::StorageUnavailable,
         QStringLiteral("local-storage.json"),
         {},
         QStringLiteral("E6")},
        {StoreNotice::Kind::SaveFailed, QStringLiteral("local-storage.json"), {}, QStringLiteral("E7")},
    };
    // The lookup asks a function for the language, so the wording can be checked without a window
    // or services.
    const TextLookup russian([] { return QStringLiteral("ru"); });
    const TextLookup english([] { return QStringLiteral("en"); });
    for (const StoreNotice& notice : named) {
        SCOPED_TRACE(notice.error.toStdString() + " " + notice.fileName.toStdString());
        for (const TextLookup* texts : {&russian, &english}) {
            const QString wording = NoticeBanner::wording(*texts, notice);
            EXPECT_TRUE(wording.contains(notice.fileName)) << wording.toStdString();
            // TooLargeToSave has an empty reason, and contains() is true for an empty string, so
            // this line tests just the kinds that carry one.
            EXPECT_TRUE(wording.contains(notice.error)) << wording.toStdString();
            EXPECT_FALSE(wording.contains(QStringLiteral("notice."))) << "a key, not a text";
        }
        // Catches a text that was left untranslated or copied from the other language, which the
        // checks above would let through.
        EXPECT_NE(NoticeBanner::wording(russian, notice), NoticeBanner::wording(english, notice));
    }

    for (const auto& language : languages) {
        SCOPED_TRACE(language.lang);
        // The language is captured as a value, so the lookup has its own copy to return.
        const TextLookup texts([lang = QString::fromLatin1(language.lang)] { return lang; });
        EXPECT_TRUE(NoticeBanner::wording(texts, notices[0]).startsWith(QString::fromUtf8(language.staff)));
        EXPECT_TRUE(NoticeBanner::wording(texts, notices[0]).contains(QStringLiteral("E1")));
        EXPECT_TRUE(NoticeBanner::wording(texts, notices[1]).startsWith(QString::fromUtf8(language.players)));
        EXPECT_TRUE(NoticeBanner::wording(texts, notices[1]).contains(QStringLiteral("E2")));
        // For a file kept under another name, that new name must be in the text, so that the
        // operator can find it.
        EXPECT_TRUE(NoticeBanner::wording(texts, notices[2]).contains(notices[2].keptName));
        EXPECT_TRUE(NoticeBanner::wording(texts, notices[3]).contains(QStringLiteral("E4")));
        EXPECT_TRUE(NoticeBanner::wording(texts, notices[3]).contains(notices[3].fileName));
    }
}

}  // namespace
