/*
 * Drives the player card of the database page through its widgets and checks both the texts it
 * shows and what the store holds afterwards. The fixture loads the database, registers two players
 * and shows the page; a test then opens a card by player id and reads labels, tiles or list rows
 * back. Several tests change the store while the card is open and expect the card to follow
 * without being reopened. Edits, rating adjustments and deletion go the other way, from simulated
 * clicks to the stored data. The Russian texts are compared literally, so a change of wording in
 * the interface has to be matched here.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "tests/support/DatabasePageFixture.h"
#include "ui/club/SessionFigures.h"
#include "ui/club/views/DeleteRecordConfirm.h"
#include "ui/core/views/Button.h"
#include "ui/database/GameRecordListModel.h"
#include "ui/database/views/PlayerCard.h"
#include "ui/database/views/PlayerDirectory.h"
#include "ui/database/views/PlayerFormDialog.h"
#include "ui/database/views/RatingPanel.h"
#include "ui/finish/SessionBuilding.h"
#include "ui/history/SessionResultsModel.h"
#include "ui/i18n/TextLookup.h"

namespace {

// One player has every optional field filled and the other only a name, so a test can switch
// between a full and a sparse card on the same page.
class PlayerCardTest : public DatabasePageFixture {
protected:
    void SetUp() override {
        // The database is loaded before players are added, and the page is shown last, so it opens
        // on a store that already holds both.
        loadDatabase();
        player = addPlayer("Ольга Ткаченко", "Лиса", "+380 67 000", "Играет только по пятницам");
        other = addPlayer("Сергей");
        showPage();
    }

    PlayerCard* card() const { return page->card(); }
    QString tile(PlayerCard::Tile tile) const { return card()->tileValue(tile)->text(); }
    // The colour is checked through the dynamic property "tone", which holds the name of a tone
    // rather than a pixel colour.
    QString tone(PlayerCard::Tile tile) const { return card()->tileValue(tile)->property("tone").toString(); }

    // Ids as returned by addPlayer(), used both to open a card and to look the player up in the
    // store.
    QString player;
    QString other;
};

TEST_F(PlayerCardTest, TheHeaderShowsWhatThePlayerHas) {
    page->openCard(player);
    EXPECT_EQ(card()->avatarLabel()->text(), QStringLiteral("О"));
    EXPECT_EQ(card()->nameLabel()->text(), QStringLiteral("Ольга Ткаченко"));
    EXPECT_EQ(card()->nicknameLabel()->text(), QStringLiteral("Лиса"));
    // isHidden() reads the widget's own hidden state, so the result does not depend on whether its
    // parents are on screen.
    EXPECT_FALSE(card()->nicknameLabel()->isHidden());
    EXPECT_EQ(card()->phoneLabel()->text(), QStringLiteral("+380 67 000"));
    EXPECT_FALSE(card()->phoneLine()->isHidden());
    EXPECT_EQ(card()->notesLabel()->text(), QStringLiteral("Играет только по пятницам"));
    EXPECT_TRUE(card()->notesLabel()->font().italic());
    EXPECT_EQ(card()->editButton()->toolTip(), QStringLiteral("Редактировать"));
    EXPECT_EQ(card()->deleteButton()->toolTip(), QStringLiteral("Удалить"));
    EXPECT_EQ(card()->backButton()->text(), QStringLiteral("База игроков"));

    // The card now shows a player with only a name: the lines filled a moment ago must be hidden,
    // not left with the first player's text.
    page->openCard(other);
    EXPECT_TRUE(card()->nicknameLabel()->isHidden());
    EXPECT_TRUE(card()->phoneLine()->isHidden());
    EXPECT_TRUE(card()->notesLabel()->isHidden());
}

TEST_F(PlayerCardTest, TilesSumTheGamesAndPlaceWithoutAPlacementCountsForNeither) {
    // After the place come the money spent, the money won and the rating points. Spent is 300 +
    // 200 + 100 = 600, won is 700 + 200 + 0 = 900, so the net result is +300.
    addGame(player, 1, 300, 700, 25);
    addGame(player, 3, 200, 200, 15);
    // Without a placement the game counts in the total and in the money, but not in the places.
    // The average is (1 + 3) / 2 = 2; taking the missing place as 0 would give 4 / 3 and make the
    // best place 0.
    addGame(player, std::nullopt, 100, 0, 0);
    page->openCard(player);

    EXPECT_EQ(tile(PlayerCard::TotalGames), QStringLiteral("3"));
    EXPECT_EQ(tile(PlayerCard::Winnings), QStringLiteral("900₴"));
    EXPECT_EQ(tone(PlayerCard::Winnings), QStringLiteral("green"));
    EXPECT_EQ(tile(PlayerCard::Spent), QStringLiteral("600₴"));
    EXPECT_EQ(tile(PlayerCard::NetResult), QStringLiteral("+300₴"));
    EXPECT_EQ(tone(PlayerCard::NetResult), QStringLiteral("green"));
    EXPECT_EQ(tile(PlayerCard::BestPlace), QStringLiteral("1"));
    EXPECT_EQ(tile(PlayerCard::AveragePlace), QStringLiteral("2"));

    // Without games the sums read zero, the net result has a neutral tone and no plus sign, and
    // both places show a dash because there is nothing to compare or average.
    page->openCard(other);
    EXPECT_EQ(tile(PlayerCard::TotalGames), QStringLiteral("0"));
    EXPECT_EQ(tile(PlayerCard::NetResult), QStringLiteral("0₴"));
    EXPECT_EQ(tone(PlayerCard::NetResult), QStringLiteral("secondary"));
    EXPECT_EQ(tile(PlayerCard::BestPlace), QStringLiteral("—"));
    EXPECT_EQ(tile(PlayerCard::AveragePlace), QStringLiteral("—"));
    // Added while the card is open: the tiles must recalculate from the store, here 0 - 900 = -900
    // with a red tone.
    addGame(other, 9, 900, 0, 0);
    EXPECT_EQ(tile(PlayerCard::NetResult), QStringLiteral("-900₴"));
    EXPECT_EQ(tone(PlayerCard::NetResult), QStringLiteral("red"));
}

TEST_F(PlayerCardTest, TheAdjustmentRowReadsAWholeNumberAndCloses) {
    addGame(player, 1, 500, 2000, 25);
    // The adjustment is kept apart from the points earned in games: the rating shown is 25 + 3 =
    // 28, and each part has its own label.
    ASSERT_TRUE(database.adjustRating(player, 3));
    page->openCard(player);
    RatingPanel* rating = card()->ratingPanel();
    EXPECT_EQ(rating->ratingLabel()->text(), QStringLiteral("28"));
    EXPECT_EQ(rating->pointsLabel()->text(), QStringLiteral("25 за игры"));
    EXPECT_EQ(rating->adjustmentLabel()->text(), QStringLiteral(" +3 корр."));
    EXPECT_EQ(rating->adjustmentLabel()->property("tone").toString(), QStringLiteral("green"));
    EXPECT_TRUE(rating->adjustmentRow()->isHidden());

    // The input is read as a leading whole number: the fraction of 12.7 is cut off, not rounded to
    // 13; a leading blank and a plus sign are accepted; text after the digits is dropped; text
    // without a number stores 0. Enter and OK alternate, so both ways of confirming are exercised.
    const struct {
        const char* typed;
        bool pressEnter;  // or click OK
        qint64 stored;
    } cases[] = {{"12.7", true, 12}, {"-4", false, -4}, {"abc", true, 0}, {" +7 points", false, 7}};
    for (const auto& c : cases) {
        // Each round starts from what the previous one stored, so the field opens with 3, then 12,
        // -4 and 0.
        QTest::mouseClick(rating->adjustButton(), Qt::LeftButton);
        ASSERT_FALSE(rating->adjustmentRow()->isHidden()) << c.typed;
        EXPECT_EQ(rating->adjustmentInput()->text(),
                  QString::number(database.findDbPlayer(player)->ratingAdjustment))
            << "filled with the current adjustment";
        typeInto(rating->adjustmentInput(), QString::fromUtf8(c.typed));
        if (c.pressEnter) {
            QTest::keyClick(rating->adjustmentInput(), Qt::Key_Return);
        } else {
            QTest::mouseClick(rating->okButton(), Qt::LeftButton);
        }
        EXPECT_EQ(database.findDbPlayer(player)->ratingAdjustment, c.stored) << c.typed;
        EXPECT_TRUE(rating->adjustmentRow()->isHidden()) << c.typed;
    }
    // The last round stored 7, and 25 + 7 = 32: a new adjustment replaces the earlier one instead
    // of adding to it.
    EXPECT_EQ(rating->ratingLabel()->text(), QStringLiteral("32"));

    // Changed directly in the store: the panel must follow with sign and tone, and an adjustment
    // of zero hides the label.
    ASSERT_TRUE(database.adjustRating(player, -4));
    EXPECT_EQ(rating->adjustmentLabel()->text(), QStringLiteral(" -4 корр."));
    EXPECT_EQ(rating->adjustmentLabel()->property("tone").toString(), QStringLiteral("red"));
    ASSERT_TRUE(database.adjustRating(player, 0));
    EXPECT_TRUE(rating->adjustmentLabel()->isHidden());

    // The button also closes the row without storing anything.
    QTest::mouseClick(rating->adjustButton(), Qt::LeftButton);
    typeInto(rating->adjustmentInput(), QStringLiteral("50"));
    QTest::mouseClick(rating->adjustButton(), Qt::LeftButton);
    EXPECT_TRUE(rating->adjustmentRow()->isHidden());
    EXPECT_EQ(database.findDbPlayer(player)->ratingAdjustment, 0);
}

TEST_F(PlayerCardTest, TheHistoryListsTheRecordsNewestFirstAndFollowsTheStore) {
    // Opened before any game exists, so the records added below have to reach a card that is
    // already showing.
    page->openCard(player);
    EXPECT_FALSE(card()->noHistoryLabel()->isHidden());
    EXPECT_EQ(card()->noHistoryLabel()->text(), QStringLiteral("Нет завершённых игр"));
    EXPECT_EQ(card()->historyCountLabel()->text(), QStringLiteral("0 записей"));

    addGame(player, 2, 500, 1000, 18, "Первый");
    addGame(player, 4, 500, 0, 6, "Второй");
    EXPECT_TRUE(card()->noHistoryLabel()->isHidden());
    // Russian nouns change their ending with the count, so 0 and 2 need different forms.
    EXPECT_EQ(card()->historyCountLabel()->text(), QStringLiteral("2 записи"));
    const QAbstractItemModel* rows = card()->historyView()->model();
    ASSERT_EQ(rows->rowCount(), 2);
    // The game added last is at row 0; the earlier one, with place 2, is now at row 1.
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("Второй"));
    EXPECT_EQ(rows->index(1, 0).data(GameRecordListModel::PlacementBadgeRole).toString(),
              QStringLiteral("#2"));
    EXPECT_GE(card()->historyView()->height(), 2 * card()->historyView()->sizeHintForRow(0))
        << "every record is laid out; the card scrolls, not the list";

    // Only the name is set in the patch, and the open card has to pick it up from the store.
    DbPlayerPatch rename;
    rename.name = QStringLiteral("Ольга Т.");
    ASSERT_TRUE(database.updateDbPlayer(player, rename));
    EXPECT_EQ(card()->nameLabel()->text(), QStringLiteral("Ольга Т."));
}

TEST_F(PlayerCardTest, AnEditWithAnEmptyNameKeepsTheOldNameAndTrimsTheRest) {
    page->openCard(player);
    QTest::mouseClick(card()->editButton(), Qt::LeftButton);
    PlayerFormDialog* dialog = card()->editDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Редактировать"));
    EXPECT_EQ(dialog->nameInput()->text(), QStringLiteral("Ольга Ткаченко"));
    EXPECT_EQ(dialog->notesInput()->text(), QStringLiteral("Играет только по пятницам"));

    typeInto(dialog->nameInput(), QStringLiteral("   "));
    EXPECT_TRUE(dialog->saveButton()->isEnabled()) << "an edit may leave the name blank: it is kept";
    typeInto(dialog->nicknameInput(), QStringLiteral("  Лисица "));
    // Unlike a blank name, an emptied phone is a real change: it is stored empty and its line
    // disappears from the card.
    typeInto(dialog->phoneInput(), QString());
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

    const DbPlayer* edited = database.findDbPlayer(player);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->name, QStringLiteral("Ольга Ткаченко"));
    EXPECT_EQ(edited->nickname, QStringLiteral("Лисица"));
    EXPECT_EQ(edited->phone, QString());
    EXPECT_EQ(card()->editDialog(), nullptr) << "closed";
    EXPECT_TRUE(card()->phoneLine()->isHidden());

    QTest::mouseClick(card()->editButton(), Qt::LeftButton);
    QTest::mouseClick(card()->editDialog()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(card()->editDialog(), nullptr);
}

TEST_F(PlayerCardTest, DeletingFromTheCardReturnsToTheListAndRemovesTheHistory) {
    // Both players get a record, so removing one history can be told apart from clearing them all.
    addGame(player, 1, 500, 2000, 25);
    addGame(other, 2, 500, 1000, 18);
    page->openCard(player);
    QTest::mouseClick(card()->deleteButton(), Qt::LeftButton);
    DeleteRecordConfirm* confirm = page->deleteConfirm();
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->deleteButton(), Qt::LeftButton);

    EXPECT_FALSE(page->isShowingCard());
    EXPECT_EQ(database.findDbPlayer(player), nullptr);
    EXPECT_FALSE(database.state().gameHistory.contains(player));
    // The saved file is checked as well as the memory state, since records left in the file could
    // return with the next load.
    const Json file = lastSavedFile();
    EXPECT_FALSE(file.at("gameHistory").contains(player.toStdString())) << "the file no longer holds it";
    EXPECT_TRUE(file.at("gameHistory").contains(other.toStdString()));
    EXPECT_EQ(page->directory()->listView()->model()->rowCount(), 1);
}

TEST_F(PlayerCardTest, APlayerDeletedElsewhereTakesTheCardBackToTheList) {
    page->openCard(player);
    // With the edit dialog open, a removal through the store must close both the dialog and the
    // card, because their player id no longer leads to anyone.
    QTest::mouseClick(card()->editButton(), Qt::LeftButton);
    ASSERT_NE(card()->editDialog(), nullptr);
    ASSERT_TRUE(database.removeDbPlayer(player));
    EXPECT_FALSE(page->isShowingCard());
    EXPECT_EQ(card()->editDialog(), nullptr) << "nothing left to edit";
}

// The same game seen from the history and from the player's card: a winner who also collected two bounties.
TEST_F(PlayerCardTest, WinningsCountTheBountiesAsTheHistorysWonDoes) {
    // The figures are set by hand and have to agree: two bounties of 20 make 40, and the prize of
    // 500 plus 40 minus the 200 owed gives the balance of 340.
    Session session;
    session.config.bountyEnabled = true;
    session.config.bountyAmount = 20;
    session.config.currency = QStringLiteral("₴");
    SessionPlayer winner;
    winner.player.id = QStringLiteral("w");
    winner.player.name = QStringLiteral("Ольга Ткаченко");
    winner.player.finishPosition = 1;
    winner.player.bountyWins = 2;
    winner.totalOwed = 200;
    winner.totalWon = 500;
    winner.bountyEarnings = 40;
    winner.netBalance = 340;
    session.players = {winner};
    ASSERT_TRUE(database.addGameRecord(player, gameRecordOf(winner, session)));
    addGame(other, 3, 200, 300, 6);  // before bounties were kept: nothing to add

    // Braces matter here: with parentheses this line would declare a function instead of an
    // object.
    SessionResultsModel results{TextLookup()};
    results.showSession(session);
    const QString historyWon = results.index(0, SessionResultsModel::Won).data().toString();
    EXPECT_EQ(historyWon, QStringLiteral("540₴"));

    page->openCard(player);
    // Compared with the text the history produced, not with a second literal, so the two views
    // cannot drift apart unnoticed. Both count 500 + 40 = 540.
    EXPECT_EQ(tile(PlayerCard::Winnings), historyWon);
    EXPECT_EQ(tile(PlayerCard::NetResult), QStringLiteral("+340₴")) << "the history's balance";
    EXPECT_FALSE(card()->bountiesNote()->isHidden());
    EXPECT_EQ(card()->bountiesNote()->text(), QStringLiteral("в т. ч. баунти: 40₴"));
    const QModelIndex row = card()->historyView()->model()->index(0, 0);
    EXPECT_EQ(row.data(GameRecordListModel::NetResultTextRole).toString(), QStringLiteral("+340₴"));
    EXPECT_EQ(row.data(GameRecordListModel::PrizeTextRole).toString(),
              QStringLiteral("приз: 500₴ · баунти: 40₴"));

    // A record without bounty money: the winnings are the plain prize, and the note shown for the
    // first player must be hidden again.
    page->openCard(other);
    EXPECT_EQ(tile(PlayerCard::Winnings), QStringLiteral("300₴"));
    EXPECT_TRUE(card()->bountiesNote()->isHidden());
}

}  // namespace
