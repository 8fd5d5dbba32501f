/*
 * Drives the history page through mouse clicks and key presses on an exposed window, then checks
 * the widgets, the store's state and the JSON handed to the fake record files. The fixture points
 * its context at its own history store and notices before a page is built, so the page and the
 * test look at the same sessions. A test usually loads sessions, shows the page, opens a game and
 * acts on it. The order matters, because click positions are taken from rows that are already laid
 * out. Most helpers reach the widgets through the page pointer, so it has to be set first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <memory>

#include "src/app/frame/AppFrame.h"
#include "src/app/windows/AppServices.h"
#include "src/app/windows/Screens.h"
#include "src/host/StoreNotices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/HistorySessions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/views/DeleteRecordConfirm.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/NoticeBanner.h"
#include "ui/game/SettingsStore.h"
#include "ui/history/SessionResultsModel.h"
#include "ui/history/views/FinancialSummaryCard.h"
#include "ui/history/views/HistoryList.h"
#include "ui/history/views/HistoryPage.h"
#include "ui/history/views/PayoutTableCard.h"
#include "ui/history/views/SessionNotesCard.h"
#include "ui/history/views/SessionResultsCard.h"
#include "ui/history/views/SessionResultsDelegate.h"
#include "ui/history/views/SessionStaffCard.h"
#include "ui/history/views/SessionTitleCard.h"
#include "ui/history/views/SessionView.h"
#include "ui/staff/views/SettlementPanel.h"

namespace {
using PageFiles = FakeRecordFiles;
constexpr RecordFile kPageFile = RecordFile::GameHistory;

// The history page over a history store whose host the test drives; saves are answered at once (or failed)
// and kept in files.calls().
class HistoryPageTest : public ::testing::Test {
protected:
    HistoryPageTest() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        // This is a copy. Only the copy is pointed at the fixture's store and notices;
        // services->context() keeps its own, while both share the settings.
        context = services->context();
        context.history = &history;
        context.notices = &notices;
        // The default answer for saves. A test that wants a failure sets another reply after
        // loading.
        files.replySave(kPageFile, PageFiles::saved());
        window.resize(1280, 860);
    }

    void loadHistory(const std::string& fileText) {
        // The reply is put in place before the load asks for it, and settle() lets the answer
        // arrive, so the sessions are in the store when this returns.
        files.replyLoad(kPageFile, PageFiles::fileText(fileText));
        history.loadFromDisk();
        FakeRecordFiles::settle();
    }
    void loadSessions(const std::vector<Session>& sessions) {
        HistoryState state;
        state.sessions = sessions;
        // The sessions are turned into file text and loaded, not placed in the store directly, so
        // they take the same path as a real file. Loading causes no save, which the tests that
        // expect an empty save list rely on.
        loadHistory(HistoryStore::stateToJson(state).dump());
    }

    void showPage() {
        // The window is the parent and deletes the page; the member is only a plain pointer to it.
        page = new HistoryPage(context, &window);
        page->resize(window.size());
        window.show();
        // Keyboard focus needs an active window. The notes test depends on this, since the field
        // stores its text when it loses focus.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Usable only once page is set, by showPage() or by the test itself.
    SessionView* view() const { return page->sessionView(); }
    QListView* list() const { return page->list()->listView(); }

    void clickCard(int row) {
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the list widget.
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Presses the cash or card toggle of the results row showing `playerId`.
    void pressToggle(const QString& playerId, PaymentMethod method) {
        QTableView* table = view()->results()->table();
        SessionResultsModel* model = view()->results()->model();
        // The row is searched by player id because results are sorted by place, so a roster index
        // need not match a table row.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->playerIdAt(row) == playerId) {
                const QRect cell = table->visualRect(model->index(row, SessionResultsModel::Paid));
                // The two toggles are areas inside one cell, not widgets of their own. The
                // delegate that handles the cell also supplies their rectangles, so the click
                // follows its layout.
                const auto [cash, card] = SessionResultsDelegate::toggleRects(cell);
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                                  (method == PaymentMethod::Cash ? cash : card).center());
                return;
            }
        }
        // An id that is not in the table fails the test instead of passing silently with no click
        // made.
        ADD_FAILURE() << "no row for " << playerId.toStdString();
    }

    Json lastSavedFile() const {
        // Several saves may have been recorded; the last one holds the current file. With none,
        // the test is marked as failed and a null value is returned, so the caller can go on.
        const auto saves = files.callsOf(PageFiles::Op::Save, kPageFile);
        if (saves.empty()) {
            ADD_FAILURE() << "nothing was saved";
            return Json();
        }
        return Json::parse(saves.back().text);
    }

    TempDataDir data;
    FakeClock clock;
    FakeRecordFiles files;
    StoreNotices notices;
    // Declared after files, clock and notices because it is constructed from them, and members are
    // built in the order of declaration.
    HistoryStore history{files, clock, &notices};
    std::unique_ptr<AppServices> services;
    AppContext context;
    // Declared after the store, the services and the context, so it is destroyed before them and
    // takes the page down while everything the page was given still exists.
    QWidget window;
    HistoryPage* page = nullptr;
};

TEST_F(HistoryPageTest, TheHistoryTabShowsThePageInTournamentModeOnly) {
    // Declared before screen, so the screen is deleted first and is no longer a child when the
    // parent goes.
    QWidget parent;
    services->context().settings->setGameMode(GameMode::Tournament);
    std::unique_ptr<QWidget> screen(createScreen(Screen::History, services->context(), &parent));
    EXPECT_NE(qobject_cast<HistoryPage*>(screen.get()), nullptr);
    services->context().settings->setGameMode(GameMode::Cash);
    // The argument is evaluated first: the new screen is created before reset() deletes the old
    // one, so both exist under the parent for a moment.
    screen.reset(createScreen(Screen::History, services->context(), &parent));
    EXPECT_EQ(qobject_cast<HistoryPage*>(screen.get()), nullptr);
}

TEST_F(HistoryPageTest, AnEmptyHistorySaysSoAndTheListCountsTheGames) {
    loadSessions({});
    showPage();
    EXPECT_TRUE(page->list()->isShowingEmptyState());
    EXPECT_EQ(page->list()->totalLabel()->text(), QStringLiteral("Всего: 0"));

    // The games are added to the store while the page is already showing; the list and the total
    // have to follow without the page being opened again.
    ASSERT_TRUE(history.addSession(threePlayerSession("s1")));
    ASSERT_TRUE(history.addSession(threePlayerSession("s2")));
    EXPECT_FALSE(page->list()->isShowingEmptyState());
    EXPECT_EQ(page->list()->totalLabel()->text(), QStringLiteral("Всего: 2"));
    EXPECT_EQ(list()->model()->rowCount(), 2);
}

TEST_F(HistoryPageTest, PressingACardOpensThatGameAndBackReturnsToTheList) {
    Session older = threePlayerSession("older");
    older.config.name = QStringLiteral("Турбо четверг");
    older.finalLevelIndex = 4;  // the first break after four blind levels
    // Payouts belong to places, not to players. The payout table looks up who finished at each
    // place, so place 1 shows Иван and place 3, which nobody holds, shows a dash.
    older.finalPayouts = {{1, 1000, Json::object()}, {2, 600, Json::object()}, {3, 300, Json::object()}};
    loadSessions({threePlayerSession("newest"), older});
    showPage();

    // The list keeps the order of the loaded sessions, so "older" is in row 1.
    clickCard(1);
    ASSERT_TRUE(page->isShowingSession());
    EXPECT_EQ(view()->sessionId(), QStringLiteral("older"));
    EXPECT_EQ(view()->titleCard()->nameLabel()->text(), QStringLiteral("Турбо четверг"));
    // finalLevelIndex counts from zero and the label from one, so 4 becomes 5. The break is
    // counted as a level like the others.
    EXPECT_EQ(view()->titleCard()->cellValue(SessionTitleCard::Level)->text(), QStringLiteral("5"));
    EXPECT_EQ(view()->titleCard()->cellValue(SessionTitleCard::Duration)->text(), QStringLiteral("3:12:00"));
    // The 400 and 800 of the two losing players, nobody having settled yet.
    EXPECT_EQ(view()->settlement()->bannerLabel()->text(), QStringLiteral("Не рассчитано: 1\u00A0200₴"));
    ASSERT_EQ(view()->payoutTable()->rowCount(), 3);
    EXPECT_EQ(view()->payoutTable()->rowTexts(0), QStringList({"#1", "Иван", "1\u00A0000₴"}));
    EXPECT_EQ(view()->payoutTable()->rowTexts(2), QStringList({"#3", "—", "300₴"}))
        << "nobody finished third";

    QTest::mouseClick(view()->backButton(), Qt::LeftButton);
    EXPECT_FALSE(page->isShowingSession());
    EXPECT_EQ(list()->currentIndex().row(), 1) << "the game just seen stays current";
}

TEST_F(HistoryPageTest, TheSettlementTogglesMarkThePlayerInTheStoreAndTheFile) {
    loadSessions({threePlayerSession("s1")});
    showPage();
    page->openSession(QStringLiteral("s1"));
    // No player has paid in cash, so the box is hidden. isVisibleTo asks whether it would show
    // inside the view, apart from the state of the window.
    EXPECT_FALSE(view()->settlement()->cashBox()->isVisibleTo(view()));

    pressToggle(QStringLiteral("a"), PaymentMethod::Cash);  // Ольга owes 400
    // Taken after the press and used only before the next one. Later checks go through state()
    // again, so none depends on this reference surviving a change to the sessions.
    const SessionPlayer& olga = history.state().sessions[0].players[1];
    EXPECT_EQ(olga.player.paymentMethod, PaymentMethod::Cash);
    EXPECT_EQ(history.state().sessions[0].summary.totalUnpaid, 800);
    const Json saved = lastSavedFile()["sessions"][0];
    EXPECT_EQ(saved["players"][1]["paymentMethod"], "cash");
    EXPECT_EQ(saved["players"][1]["isPaid"], true);
    // The fake clock is not moved in this test, so the time now is still the time of the press.
    EXPECT_EQ(saved["players"][1]["paidAt"], clock.nowMs());
    EXPECT_EQ(saved["summary"]["totalUnpaid"], 800);
    // 1200 - 400: Пётр's 800 is still open.
    EXPECT_EQ(view()->settlement()->bannerLabel()->text(), QStringLiteral("Не рассчитано: 800₴"));
    EXPECT_TRUE(view()->settlement()->cashBox()->isVisibleTo(view()));
    EXPECT_EQ(view()->settlement()->cashValue()->text(), QStringLiteral("400₴"));

    pressToggle(QStringLiteral("a"), PaymentMethod::Card);  // changes her mind: card
    EXPECT_EQ(history.state().sessions[0].players[1].player.paymentMethod, PaymentMethod::Card);
    // The 400 moves to the card box; the cash box has nothing left in it and disappears again.
    EXPECT_FALSE(view()->settlement()->cashBox()->isVisibleTo(view()));
    EXPECT_EQ(view()->settlement()->cardValue()->text(), QStringLiteral("400₴"));

    pressToggle(QStringLiteral("a"), PaymentMethod::Card);  // the lit toggle again: not settled
    EXPECT_EQ(history.state().sessions[0].players[1].player.paymentMethod, PaymentMethod::None);
    // Undoing also clears the payment time in the saved file, not just the method in memory.
    EXPECT_EQ(lastSavedFile()["sessions"][0]["players"][1]["paidAt"], nullptr);
    EXPECT_EQ(history.state().sessions[0].summary.totalUnpaid, 1200);

    pressToggle(QStringLiteral("b"), PaymentMethod::Cash);
    pressToggle(QStringLiteral("a"), PaymentMethod::Cash);
    // Ольга and Пётр have paid while Иван is still unmarked: a winner without a payment method
    // does not keep the banner from reporting everyone settled.
    EXPECT_EQ(view()->settlement()->bannerLabel()->text(), QStringLiteral("Все рассчитались"));
    // 400 from Ольга + 800 from Пётр, both in cash.
    EXPECT_EQ(view()->settlement()->cashValue()->text(), QStringLiteral("1\u00A0200₴"));
}

TEST_F(HistoryPageTest, DeletingAsksFirstThenRemovesTheGameAndShowsTheList) {
    loadSessions({threePlayerSession("s1"), threePlayerSession("s2")});
    showPage();
    page->openSession(QStringLiteral("s1"));

    QTest::mouseClick(view()->deleteButton(), Qt::LeftButton);
    // The confirmation exists only while it is open, so the pointer itself tells whether the
    // question is being asked. It is checked before its buttons are used.
    ASSERT_NE(view()->deleteConfirm(), nullptr);
    EXPECT_EQ(view()->deleteConfirm()->title(), QStringLiteral("Удалить запись"));
    QTest::mouseClick(view()->deleteConfirm()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(view()->deleteConfirm(), nullptr);
    EXPECT_EQ(history.state().sessions.size(), 2u);
    // The list of saves is empty although two sessions were loaded, so neither the load nor the
    // cancelled question wrote the file.
    EXPECT_TRUE(files.callsOf(PageFiles::Op::Save, kPageFile).empty()) << "cancel changes nothing";

    QTest::mouseClick(view()->deleteButton(), Qt::LeftButton);
    ASSERT_NE(view()->deleteConfirm(), nullptr);
    QTest::mouseClick(view()->deleteConfirm()->deleteButton(), Qt::LeftButton);
    ASSERT_EQ(history.state().sessions.size(), 1u);
    EXPECT_EQ(history.state().sessions[0].id, QStringLiteral("s2"));
    EXPECT_EQ(lastSavedFile()["sessions"].size(), 1u);
    // The open game no longer exists, so the page has to leave it and go back to the list without
    // the back button.
    EXPECT_FALSE(page->isShowingSession());
    EXPECT_EQ(page->list()->totalLabel()->text(), QStringLiteral("Всего: 1"));
}

TEST_F(HistoryPageTest, NotesAreStoredWhenTheFieldIsLeftAndOnlyWhenTheyChanged) {
    Session session = threePlayerSession("s1");
    session.notes = QStringLiteral("два стола");
    loadSessions({session});
    showPage();
    page->openSession(QStringLiteral("s1"));
    QPlainTextEdit* field = view()->notesCard()->field();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("два стола"));

    field->setFocus();
    // Puts the cursor behind the stored text, so the Backspace below removes the "!" and not a
    // character of the note. The cursor is still there for the second round of typing.
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, QStringLiteral("!"));
    QTest::keyClick(field, Qt::Key_Backspace);  // back to the stored text
    // Losing the focus is what makes the field hand over its text. Here it equals the stored note,
    // so no save may follow, even though keys were pressed in between.
    field->clearFocus();
    EXPECT_TRUE(files.callsOf(PageFiles::Op::Save, kPageFile).empty()) << "restored before leaving: nothing to store";

    field->setFocus();
    QTest::keyClicks(field, QStringLiteral(", final"));
    // While the field has the focus the typing stays in the widget, so one edit leads to one save
    // and not to a save for each key.
    EXPECT_EQ(history.state().sessions[0].notes, QStringLiteral("два стола")) << "the field's own until left";
    field->clearFocus();
    EXPECT_EQ(history.state().sessions[0].notes, QStringLiteral("два стола, final"));
    EXPECT_EQ(lastSavedFile()["sessions"][0]["notes"], "два стола, final");
}

TEST_F(HistoryPageTest, AGameWithoutTheOptionalMembersShowsNoStaffNoGuaranteeAndUnlitToggles) {
    // The text is written out by hand so that members can really be absent: the player has no
    // payment method, paid flag or payment time, and the session has no staff, guarantee, club fee
    // or payouts.
    loadHistory(R"({"sessions":[{"id":"old","date":"2024-01-05","config":{"name":"Old","bountyEnabled":false},
        "players":[{"id":"p","name":"Иван","finishPosition":1,"totalOwed":500,"netBalance":-500}],
        "summary":{"totalPlayers":1,"grossPool":500,"netPool":500,"mainPool":500,"totalUnpaid":500}}]})");
    showPage();
    page->openSession(QStringLiteral("old"));
    EXPECT_FALSE(view()->staffCard()->isVisibleTo(view()));
    EXPECT_FALSE(view()->financialSummary()->isLineShown(FinancialSummaryCard::Guarantee));
    EXPECT_FALSE(view()->financialSummary()->isLineShown(FinancialSummaryCard::ClubFee));
    // Without payouts the table is hidden as a whole instead of standing empty.
    EXPECT_FALSE(view()->payoutTable()->isVisibleTo(view()));
    // Follows bountyEnabled in the game's config, which is false here. The staff card test turns
    // it on and expects the column to show.
    EXPECT_TRUE(view()->results()->table()->isColumnHidden(SessionResultsModel::Bounty));
    const QModelIndex paid = view()->results()->model()->index(0, SessionResultsModel::Paid);
    // A missing payment method is read as None, so neither toggle is lit.
    EXPECT_EQ(paid.data(SessionResultsModel::PaymentMethodRole).toInt(),
              static_cast<int>(PaymentMethod::None));
}

TEST_F(HistoryPageTest, TheStaffCardListsTheShiftsAndTheirTotalPay) {
    Session session = threePlayerSession("s1");
    session.config.bountyEnabled = true;
    // The number just before the JSON object is the pay: 720 + 0 gives the total of 720. The shift
    // with no pay still gets its own line on the card.
    session.staffRecords = {
        {"st1", "Марина", StaffRole::Admin, "sh1", 0, 0, PaymentType::Hourly, 4.8, 720, Json::object()},
        {"st2", "Богдан", StaffRole::Dealer, "sh2", 0, 0, PaymentType::Daily, 5, 0, Json::object()},
    };
    loadSessions({session});
    showPage();
    page->openSession(QStringLiteral("s1"));
    EXPECT_TRUE(view()->staffCard()->isVisibleTo(view()));
    EXPECT_EQ(view()->staffCard()->lineCount(), 2);
    EXPECT_TRUE(view()->staffCard()->totalLabel()->text().startsWith(QStringLiteral("Итого ЗП: 720")));
    EXPECT_FALSE(view()->results()->table()->isColumnHidden(SessionResultsModel::Bounty));
}

TEST_F(HistoryPageTest, AFailedSaveShowsInTheFrameAndKeepsTheChange) {
    loadSessions({threePlayerSession("s1")});
    // Replaces the fixture's successful answer. It is set after loading, so only the save made by
    // the payment fails.
    files.replySave(kPageFile, PageFiles::saveFails(QStringLiteral("Нет места на диске")));
    // The frame builds its screen through createScreen, which gives a HistoryPage for the history
    // tab only in tournament mode.
    services->context().settings->setGameMode(GameMode::Tournament);
    AppFrame frame(context, &createScreen, Screen::History);
    frame.resize(1280, 860);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    auto* shown = qobject_cast<HistoryPage*>(frame.currentScreen());
    ASSERT_NE(shown, nullptr);
    // Lets view() and pressToggle() work on the page inside the frame. The frame owns it, and
    // showPage() is not used in this test.
    page = shown;
    page->openSession(QStringLiteral("s1"));
    LogCapture log;

    pressToggle(QStringLiteral("a"), PaymentMethod::Cash);
    FakeRecordFiles::settle();
    // The failure comes back after the press: settle() delivers the answer to the store, and the
    // event loop then gets a turn so the frame can show the notice.
    QApplication::processEvents();

    EXPECT_TRUE(history.state().sessions[0].players[1].isPaid) << "kept in memory";
    // 1200 - 400: the failed save does not roll back the payment, in the store or on the screen.
    EXPECT_EQ(view()->settlement()->bannerLabel()->text(), QStringLiteral("Не рассчитано: 800₴"));
    const auto banners = frame.findChildren<NoticeBanner*>();
    // One failed save gives exactly one banner, and the banner carries the reason reported for the
    // save.
    ASSERT_EQ(banners.size(), 1);
    const QString text = banners.front()->findChild<QLabel*>()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Нет места на диске"))) << text.toStdString();
}

}  // namespace
