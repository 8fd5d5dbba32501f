// The session view's "Export Excel" button with the save dialog replaced by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "src/app/windows/AppServices.h"
#include "src/host/StoreNotices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/HistorySessions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "tests/support/WorkbookReader.h"
#include "ui/club/HistoryStore.h"
#include "ui/core/views/ActionMessage.h"
#include "ui/core/views/Button.h"
#include "ui/game/SettingsStore.h"
#include "ui/history/views/SessionView.h"

namespace {
using ExportFiles = FakeRecordFiles;
constexpr RecordFile kExportFile = RecordFile::GameHistory;

// Shows one loaded game in a SessionView without the page around it. The view asks for a file name
// through a replaceable function, so a test sets the answer, presses the button and then looks at
// the recorded question, the file on disk and the message beside the button.
class SessionExportTest : public ::testing::Test {
protected:
    SessionExportTest() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        context = services->context();
        context.history = &history;
        context.notices = &notices;
        files.replySave(kExportFile, ExportFiles::saved());
        HistoryState state;
        Session game = threePlayerSession("s1");
        // The "#" and the parentheses are here on purpose: the proposed file name has to leave
        // them out, and the first test checks that.
        game.config.name = QStringLiteral("Турнир #5 (пятница)");
        game.date = QStringLiteral("2025-03-07");
        state.sessions = {game};
        files.replyLoad(kExportFile, ExportFiles::fileText(HistoryStore::stateToJson(state).dump()));
        history.loadFromDisk();
        FakeRecordFiles::settle();

        view = std::make_unique<SessionView>(context);
        // Runs when the button is pressed and reads answer at that moment, so a test can set or
        // change the answer after the view has been built.
        view->setSaveFileChooser([this](QWidget*, const QString& title, const QString& proposed) {
            asked.push_back({title, proposed});
            return answer;
        });
        view->resize(1200, 800);
        view->showSession(QStringLiteral("s1"));
        view->show();
        // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor cannot
        // return that way.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    void pressExport() { QTest::mouseClick(view->exportButton(), Qt::LeftButton); }

    struct Question {
        QString title;
        QString proposed;
    };

    TempDataDir data;
    FakeClock clock;
    FakeRecordFiles files;
    StoreNotices notices;
    HistoryStore history{files, clock, &notices};
    std::unique_ptr<AppServices> services;
    AppContext context;
    // Declared after the store and the context, so the view is destroyed while both still exist.
    std::unique_ptr<SessionView> view;
    QTemporaryDir folder;
    QString answer;  // what the "dialog" answers; empty: cancelled
    // One entry for each time the view asked, which shows whether a press led to a question even
    // when no file was written.
    std::vector<Question> asked;
};

TEST_F(SessionExportTest, ThePickedFileGetsTheWorkbookOfTheGameAsItNowStands) {
    EXPECT_EQ(view->exportButton()->text(), QStringLiteral("Экспорт Excel"));
    EXPECT_TRUE(view->exportMessage()->isHidden());
    // A payment marked after the finish is in the workbook.
    ASSERT_TRUE(history.setPlayerPayment(QStringLiteral("s1"), QStringLiteral("a"), PaymentMethod::Card));
    // Set after the view was created: the club name in the workbook must be the one valid at the
    // time of the export.
    context.settings->setClubName(QStringLiteral("Клуб «Туз»"));
    answer = folder.filePath(QStringLiteral("мой отчёт.xlsx"));

    pressExport();

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, QStringLiteral("Экспорт Excel"));
    // The Downloads folder when the account has one (a bare CI account has none: then the home folder).
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // From here on this local name hides the fixture's temporary folder; answer was built from
    // that folder before.
    const QString folder = QDir(downloads).exists() ? downloads : QDir::homePath();
    // The name is made of the game's name without "#" and parentheses, then its date, then the
    // extension.
    EXPECT_EQ(asked[0].proposed, QDir(folder).filePath(QStringLiteral("Турнир 5 пятница 2025-03-07.xlsx")));
    const Json book = readWorkbookBack(answer);
    ASSERT_FALSE(book.is_null());
    EXPECT_EQ(workbookCell(workbookSheet(book, "Отчёт"), "A1").at("value"), "Клуб «Туз»");
    // The cell in Ольга's row: she is second in the roster, below a heading row and Иван. Her
    // payment was made after loading, so the export reads the store's current state.
    EXPECT_EQ(workbookCell(workbookSheet(book, "Игроки"), "I3").at("value"), "Карта");
    EXPECT_FALSE(view->exportMessage()->isHidden());
    EXPECT_EQ(view->exportMessage()->tone(), ActionMessage::Tone::Success);
    EXPECT_TRUE(view->exportMessage()->text().contains(QStringLiteral("мой отчёт.xlsx")));
}

TEST_F(SessionExportTest, CancellingTheDialogWritesNothingAndSaysNothing) {
    // An empty answer stands for a cancelled dialog. The question is still asked once, but neither
    // a file nor a message may follow.
    answer.clear();
    pressExport();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(view->exportMessage()->isHidden());
}

TEST_F(SessionExportTest, AFailedWriteIsShownBesideTheButtonAndLeavesTheOldFile) {
    const QString existing = folder.filePath(QStringLiteral("book.xlsx"));
    {
        // The inner scope closes the file, so "old" is on disk before the export starts.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // A path below a regular file cannot be created, so the write fails without any change to
    // folder permissions.
    answer = existing + QStringLiteral("/inside-a-file.xlsx");
    const LogCapture log;
    pressExport();
    EXPECT_FALSE(view->exportMessage()->isHidden());
    EXPECT_EQ(view->exportMessage()->tone(), ActionMessage::Tone::Error);
    EXPECT_TRUE(view->exportMessage()->text().startsWith(QStringLiteral("Не удалось сохранить ")));
    EXPECT_TRUE(view->exportMessage()->text().contains(QStringLiteral("inside-a-file.xlsx")));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));

    // The next export that works replaces the error with its confirmation.
    answer = existing;
    pressExport();
    EXPECT_EQ(view->exportMessage()->tone(), ActionMessage::Tone::Success);
    EXPECT_FALSE(readWorkbookBack(existing).is_null());
}

TEST_F(SessionExportTest, ANameTypedWithoutAnExtensionBecomesAnXlsxFile) {
    answer = folder.filePath(QStringLiteral("итоги"));
    pressExport();
    // The extension is added to the typed name; nothing may be left behind under the bare name.
    EXPECT_FALSE(QFile::exists(answer));
    EXPECT_FALSE(readWorkbookBack(answer + QStringLiteral(".xlsx")).is_null());
}

}  // namespace
