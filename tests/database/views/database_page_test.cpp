/*
 * Works the database page with clicks and key presses, then checks both what it shows and what the
 * store holds. The fixture supplies the page, the store, the fake files and helpers that add
 * players and type text. Apart from the tests about loading and about the tab itself, each test
 * loads the database first, because the page takes no new players before that. The page gives a
 * null pointer for the add dialog or the delete question when it is not open, which is how the
 * tests see that one has closed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "src/app/windows/Screens.h"
#include "tests/support/DatabasePageFixture.h"
#include "ui/club/views/DeleteRecordConfirm.h"
#include "ui/core/views/Button.h"
#include "ui/database/DbPlayerListModel.h"
#include "ui/database/LeaderboardModel.h"
#include "ui/database/views/DbPlayerDelegate.h"
#include "ui/database/views/PlayerCard.h"
#include "ui/database/views/PlayerDirectory.h"
#include "ui/database/views/PlayerFormDialog.h"
#include "ui/game/SettingsStore.h"

namespace {
using Files = FakeRecordFiles;
constexpr RecordFile kFile = RecordFile::PlayerDatabase;

class DatabasePageTest : public DatabasePageFixture {
protected:
    PlayerDirectory* directory() const { return page->directory(); }
    QListView* list() const { return directory()->listView(); }
    // What the directory shows in place of rows: the list, the leaderboard or the empty state.
    QWidget* shownContent() const {
        // A QStackedWidget is the parent of its pages, so the stack is reached through the list,
        // which is one of them.
        return qobject_cast<QStackedWidget*>(list()->parentWidget())->currentWidget();
    }
};

TEST_F(DatabasePageTest, TheDatabaseTabShowsThePageInBothGameModes) {
    QWidget parent;
    for (const GameMode mode : {GameMode::Tournament, GameMode::Cash}) {
        services->context().settings->setGameMode(mode);
        // The unique_ptr deletes the screen at the end of each round. A deleted child leaves its
        // parent, so `parent` does not delete it again.
        std::unique_ptr<QWidget> screen(createScreen(Screen::Database, services->context(), &parent));
        EXPECT_NE(qobject_cast<DatabasePage*>(screen.get()), nullptr);
    }
}

TEST_F(DatabasePageTest, NothingCanBeAddedUntilTheFileHasBeenRead) {
    // Shown before any load, so the page has to pass from the loading state to the list while it
    // is open.
    showPage();
    EXPECT_FALSE(directory()->addButton()->isEnabled());
    EXPECT_FALSE(directory()->addButton()->toolTip().isEmpty()) << "the disabled button says why";
    EXPECT_EQ(shownContent(), directory()->emptyState());
    EXPECT_EQ(directory()->emptyTitle()->text(), QStringLiteral("Загрузка базы игроков…"));
    // Calling the page directly goes round the disabled button, and the page must refuse by
    // itself.
    page->openAddDialog();
    EXPECT_EQ(page->addDialog(), nullptr);

    loadDatabase(R"({"dbPlayers":[{"id":"p1","name":"Иван"}]})");
    EXPECT_TRUE(directory()->addButton()->isEnabled());
    EXPECT_EQ(directory()->countBadge()->text(), QStringLiteral("Всего 1"));
    EXPECT_EQ(shownContent(), list());
    EXPECT_EQ(list()->model()->rowCount(), 1);
}

TEST_F(DatabasePageTest, AFailedLoadLeavesAnEmptyPageThatStillTakesPlayers) {
    // A failed load still ends the loading state: the title says that the base is empty, not that
    // it is loading, and the add button works.
    files.replyLoad(kFile, Files::loadFails("Permission denied"));
    database.loadFromDisk();
    FakeRecordFiles::settle();
    showPage();
    EXPECT_TRUE(directory()->addButton()->isEnabled());
    EXPECT_EQ(directory()->emptyTitle()->text(), QStringLiteral("База пуста"));
    EXPECT_EQ(directory()->emptyHint()->text(), QStringLiteral("Добавьте первого игрока"));
}

TEST_F(DatabasePageTest, TheAddDialogNeedsANameSavesOnEnterAndOpensTheNewCard) {
    loadDatabase();
    showPage();
    QTest::mouseClick(directory()->addButton(), Qt::LeftButton);
    PlayerFormDialog* dialog = page->addDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Добавить игрока"));
    EXPECT_TRUE(dialog->nameInput()->hasFocus());
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    typeText(dialog->nameInput(), QStringLiteral("   "));
    EXPECT_FALSE(dialog->saveButton()->isEnabled()) << "a blank name is no name";
    // Return in the name field is a second way to save, and it must respect the same rule as the
    // disabled button.
    QTest::keyClick(dialog->nameInput(), Qt::Key_Return);
    EXPECT_TRUE(database.state().dbPlayers.empty());

    typeInto(dialog->nameInput(), QStringLiteral("  Иван Петренко "));
    typeInto(dialog->nicknameInput(), QStringLiteral(" Шериф "));
    typeInto(dialog->phoneInput(), QStringLiteral(" +380 67 1 "));
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
    QTest::keyClick(dialog->nameInput(), Qt::Key_Return);

    ASSERT_EQ(database.state().dbPlayers.size(), 1u);
    const DbPlayer& added = database.state().dbPlayers.front();
    // Spaces are cut at both ends only; those inside the name and the phone number stay.
    EXPECT_EQ(added.name, QStringLiteral("Иван Петренко"));
    EXPECT_EQ(added.nickname, QStringLiteral("Шериф"));
    EXPECT_EQ(added.phone, QStringLiteral("+380 67 1"));
    EXPECT_EQ(added.notes, QString());
    EXPECT_EQ(page->addDialog(), nullptr) << "closed";
    EXPECT_TRUE(page->isShowingCard());
    // The card has to open on the id the store has just given, not merely on a player of that
    // name.
    EXPECT_EQ(page->card()->playerId(), added.id);
    EXPECT_EQ(page->card()->nameLabel()->text(), QStringLiteral("Иван Петренко"));
}

TEST_F(DatabasePageTest, CancelClosesTheAddDialogAndForgetsWhatWasTyped) {
    loadDatabase();
    showPage();
    page->openAddDialog();
    typeText(page->addDialog()->nameInput(), QStringLiteral("Ольга"));
    QTest::mouseClick(page->addDialog()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(page->addDialog(), nullptr);
    EXPECT_TRUE(database.state().dbPlayers.empty());
    // The second dialog must start blank, so the text typed before the cancel may not be carried
    // over.
    page->openAddDialog();
    EXPECT_TRUE(page->addDialog()->nameInput()->text().isEmpty());
}

TEST_F(DatabasePageTest, SearchFiltersTheListAndTheCrossEmptiesIt) {
    loadDatabase();
    addPlayer("Иван");
    addPlayer("Пётр", "ивушка");
    addPlayer("Олег", "", "067 123");
    showPage();
    QLineEdit* search = directory()->searchInput();
    EXPECT_EQ(search->placeholderText(), QStringLiteral("Поиск игрока..."));
    // The cross is there only while the search holds text.
    EXPECT_FALSE(directory()->clearSearchAction()->isVisible());

    // Trimmed and without regard to case, this finds Иван by name and Пётр by the nickname ивушка,
    // but not Олег.
    typeText(search, QStringLiteral(" ИВ "));
    EXPECT_EQ(list()->model()->rowCount(), 2);
    EXPECT_TRUE(directory()->clearSearchAction()->isVisible());
    typeInto(search, QStringLiteral("zzz"));
    EXPECT_EQ(shownContent(), directory()->emptyState());
    EXPECT_EQ(directory()->emptyTitle()->text(), QStringLiteral("Ничего не найдено"));
    // isHidden() tells that the hint itself was hidden, where isVisible() would also be false
    // because of a hidden parent.
    EXPECT_TRUE(directory()->emptyHint()->isHidden());
    EXPECT_EQ(directory()->countBadge()->text(), QStringLiteral("Всего 3")) << "the badge counts everyone";

    directory()->clearSearchAction()->trigger();
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_FALSE(directory()->clearSearchAction()->isVisible());
    EXPECT_EQ(shownContent(), list());
    EXPECT_EQ(list()->model()->rowCount(), 3);
}

TEST_F(DatabasePageTest, TheKeyboardReachesEveryRowOpensItsCardAndDeletesIt) {
    loadDatabase();
    addPlayer("Андрей");
    const QString boris = addPlayer("Борис");
    addPlayer("Вадим");
    showPage();

    QLineEdit* search = directory()->searchInput();
    search->setFocus();
    // Down in the search field hands the focus to the list and makes row 0 current. The next Down,
    // sent to the list, moves on to row 1, which is Борис.
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_TRUE(list()->hasFocus());
    EXPECT_EQ(list()->currentIndex().row(), 0);
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_TRUE(page->isShowingCard());
    EXPECT_EQ(page->card()->playerId(), boris);

    // Keys go to whichever widget has the focus, so this also checks that opening the card left
    // the focus where Escape works.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(page->isShowingCard()) << "Escape leads back";
    EXPECT_TRUE(list()->hasFocus()) << "back on the list, on the row it left";
    EXPECT_EQ(list()->currentIndex().row(), 1);

    // Delete acts on the current row. That is still Борис, because coming back from the card kept
    // row 1.
    QTest::keyClick(list(), Qt::Key_Delete);
    DeleteRecordConfirm* confirm = page->deleteConfirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->recordId(), boris);
    EXPECT_EQ(confirm->title(), QStringLiteral("Удалить игрока"));
    // Return confirms the question from the widget that holds the focus, without a click on a
    // button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(database.findDbPlayer(boris), nullptr);
    EXPECT_EQ(page->deleteConfirm(), nullptr);
    EXPECT_EQ(list()->model()->rowCount(), 2);
}

TEST_F(DatabasePageTest, APressOnARowOpensTheCardAndOneOnItsCrossAsksFirst) {
    loadDatabase();
    const QString ivan = addPlayer("Иван");
    addPlayer("Олег");
    showPage();

    // The cross is a rectangle computed by the delegate from the row's area, not a widget. That
    // area is in viewport coordinates, so the mouse events go to the viewport.
    const QRectF cross = DbPlayerDelegate::deleteButtonRect(list()->visualRect(list()->model()->index(1, 0)));
    QTest::mouseMove(list()->viewport(), cross.center().toPoint());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cross.center().toPoint());
    ASSERT_NE(page->deleteConfirm(), nullptr);
    // A press on the cross must not count as a press on the row as well.
    EXPECT_FALSE(page->isShowingCard());
    QTest::mouseClick(page->deleteConfirm()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(page->deleteConfirm(), nullptr);
    EXPECT_EQ(database.state().dbPlayers.size(), 2u) << "cancel deletes nothing";

    clickRow(list(), 0);
    EXPECT_TRUE(page->isShowingCard());
    EXPECT_EQ(page->card()->playerId(), ivan);
}

TEST_F(DatabasePageTest, TheLeaderboardIgnoresTheSearchAndOpensCards) {
    loadDatabase();
    const QString low = addPlayer("Низкий");
    const QString high = addPlayer("Высокий");
    addPlayer("Без игр");
    // The player added first gets 2 points and the second 25, so the leaderboard order is the
    // reverse of the order of addition. The third has neither games nor a rating and gets no row.
    addGame(low, 5, 500, 0, 2);
    addGame(high, 1, 500, 2000, 25);
    showPage();

    QTest::mouseClick(directory()->leaderboardSwitch(), Qt::LeftButton);
    EXPECT_EQ(directory()->view(), PlayerDirectory::View::Leaderboard);
    // In the list this query would leave Низкий alone; the leaderboard must still have both of its
    // rows.
    typeText(directory()->searchInput(), QStringLiteral("Низ"));
    QListView* board = directory()->leaderboardView();
    EXPECT_EQ(shownContent(), board);
    ASSERT_EQ(board->model()->rowCount(), 2);
    EXPECT_EQ(board->model()->index(0, 0).data(LeaderboardModel::RankTextRole).toString(),
              QStringLiteral("🥇"));
    EXPECT_EQ(board->model()->index(0, 0).data(LeaderboardModel::PlayerIdRole).toString(), high);

    // Row 1 holds Низкий on the leaderboard, so the card must follow this view's own order.
    clickRow(board, 1);
    ASSERT_TRUE(page->isShowingCard());
    EXPECT_EQ(page->card()->playerId(), low);

    QTest::mouseClick(page->card()->backButton(), Qt::LeftButton);
    EXPECT_EQ(directory()->view(), PlayerDirectory::View::Leaderboard) << "the chosen view is kept";
    QTest::mouseClick(directory()->listSwitch(), Qt::LeftButton);
    EXPECT_EQ(shownContent(), list());
}

TEST_F(DatabasePageTest, AnEmptyLeaderboardSaysSo) {
    loadDatabase();
    addPlayer("Без игр");
    showPage();
    // The database does hold a player, but one without games or a rating has no place here. The
    // title therefore speaks of missing data, not of an empty base.
    directory()->setView(PlayerDirectory::View::Leaderboard);
    EXPECT_EQ(shownContent(), directory()->emptyState());
    EXPECT_EQ(directory()->emptyTitle()->text(), QStringLiteral("Нет данных"));
}

}  // namespace
