#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <memory>

#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/GameRecords.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/club/DatabaseStore.h"
#include "ui/database/views/DatabasePage.h"

// The database page over a database store whose host the test drives: the load is answered (or held back)
// by the test, saves are answered at once and kept in files.calls().
class DatabasePageFixture : public ::testing::Test {
protected:
    DatabasePageFixture() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        context = services->context();
        context.database = &database;
        files.replySave(RecordFile::PlayerDatabase, FakeRecordFiles::saved());
        window.resize(1280, 860);
    }

    // Answers the load with `fileText` (an empty database by default).
    void loadDatabase(const std::string& fileText = "{}") {
        files.replyLoad(RecordFile::PlayerDatabase, FakeRecordFiles::fileText(fileText));
        database.loadFromDisk();
        FakeRecordFiles::settle();
    }

    void showPage() {
        page = new DatabasePage(context, &window);
        page->resize(window.size());
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QString addPlayer(const char* name, const char* nickname = "", const char* phone = "",
                      const char* notes = "") {
        return database
            .addDbPlayer(QString::fromUtf8(name), QString::fromUtf8(nickname), QString::fromUtf8(phone),
                         QString::fromUtf8(notes))
            .value()
            .id;
    }

    void addGame(const QString& playerId, std::optional<int> placement, double spent, double prize,
                 int points, const char* tournament = "Пятница") {
        ASSERT_TRUE(database.addGameRecord(
            playerId,
            gameRecord(placement, spent, prize, points, QString::fromUtf8(tournament), clock.nowMs())));
    }

    // The content of the latest save.
    Json lastSavedFile() const {
        const auto saves = files.callsOf(FakeRecordFiles::Op::Save, RecordFile::PlayerDatabase);
        if (saves.empty()) {
            ADD_FAILURE() << "nothing was saved";
            return Json();
        }
        return Json::parse(saves.back().text);
    }

    // Types `text` key by key into the widget; unlike QTest::keyClicks it takes any letter (Cyrillic too).
    static void typeText(QWidget* widget, const QString& text) {
        for (const QChar letter : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(widget, &release);
        }
    }

    // Replaces the field's text by typing, as the operator would.
    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        typeText(field, text);
    }

    static void clickRow(QListView* view, int row, QPoint offsetFromLeft = QPoint(80, 0)) {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left(), rect.center().y()) + offsetFromLeft);
    }

    TempDataDir data;
    FakeClock clock;
    FakeRecordFiles files;
    DatabaseStore database{files, clock};
    std::unique_ptr<AppServices> services;
    AppContext context;
    QWidget window;
    DatabasePage* page = nullptr;
};
