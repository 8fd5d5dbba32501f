/*
 * Drives the rows of the players page with simulated clicks and key presses, then compares the
 * stored player record with what the row shows. A typical test seeds players, finds a row button
 * by player id and action, takes the pop-up it opens, answers or dismisses it, and checks that the
 * store and the widgets agree. playerAt counts in roster order, which stays put when eliminated
 * players move down the screen, so an index and a row's position on the page are different things.
 * Clock positions matter as well: at 2 registration is closed, at 0 it is open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/support/PlayersPageFixture.h"
#include "ui/core/views/Button.h"
#include "ui/players/views/PickerPopup.h"
#include "ui/players/views/RebuyTypeMenu.h"
#include "ui/players/views/RowEditors.h"

// The rows of the players page: their buttons, the pop-ups they open, and the keyboard.
namespace {

using PlayerRowsTest = PlayersPageTest;

// The flag beside each price marks an add-on, so the list holds a rebuy at 300 and an add-on at
// 150. Once types exist, the plain Rebuy and Addon buttons give way to the single menu button.
// That button has to stay enabled as long as one line can still be chosen.
TEST_F(PlayerRowsTest, TheTypedMenuRefusesRebuyLinesOnlyOnceRegistrationHasClosed) {
    const QString id = seedPlayers(1).front();
    setRebuyTypes({{300, false}, {150, true}});
    EXPECT_TRUE(button(id, RowAction::Rebuy)->isHidden());
    EXPECT_TRUE(button(id, RowAction::Addon)->isHidden());
    setClockAt(2);
    QPushButton* menuButton = button(id, RowAction::RebuyMenu);
    ASSERT_TRUE(menuButton->isEnabled()) << "an add-on type keeps the menu open";
    click(menuButton);
    RebuyTypeMenu* menu = openPopup<RebuyTypeMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->lineButtons().size(), 2);
    EXPECT_FALSE(menu->lineButtons()[0]->isEnabled());
    EXPECT_TRUE(menu->lineButtons()[1]->isEnabled());
    EXPECT_TRUE(menu->lineButtons()[1]->hasFocus()) << "the keyboard starts on the first usable line";
    // A press on the refused line must neither book a rebuy nor close the menu, because the next
    // click still uses the same menu pointer.
    click(menu->lineButtons()[0]);
    EXPECT_EQ(playerAt(0).rebuys, 0);
    click(menu->lineButtons()[1]);
    EXPECT_EQ(playerAt(0).addons, 1);
    // An add-on raises its own counter but is also recorded in rebuyEntries, the list shared with
    // rebuys. The "addon_" prefix of the type id tells the two apart, and the entry carries the
    // price of its type, here 150.
    ASSERT_EQ(playerAt(0).rebuyEntries.size(), 1u);
    EXPECT_TRUE(playerAt(0).rebuyEntries[0].rebuyTypeId.startsWith(QStringLiteral("addon_")));
    EXPECT_EQ(playerAt(0).rebuyEntries[0].price, 150);
    EXPECT_EQ(page->openPopup(), nullptr) << "choosing closes the menu";

    // The clock still stands at 2, so replacing the types is enough to disable the button without
    // any clock change. Going back to 0 makes the same rebuy line usable.
    setRebuyTypes({{300, false}});
    EXPECT_FALSE(button(id, RowAction::RebuyMenu)->isEnabled()) << "rebuys only: nothing to offer";
    setClockAt(0);
    click(button(id, RowAction::RebuyMenu));
    menu = openPopup<RebuyTypeMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->lineButtons()[0]->isEnabled());
    pressOutside();
    EXPECT_EQ(page->openPopup(), nullptr);
    click(button(id, RowAction::RebuyMenu));
    // The key goes to whichever widget holds the focus, as a real key press would, so the menu has
    // to react wherever the focus sits inside it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(page->openPopup(), nullptr);
    click(button(id, RowAction::RebuyMenu));
    // A press outside the menu closes it, and this press lands on the button that opens it. The
    // two reactions must not combine into closing and opening again.
    click(button(id, RowAction::RebuyMenu));
    EXPECT_EQ(page->openPopup(), nullptr) << "the button toggles";
    EXPECT_EQ(playerAt(0).rebuys, 0);
}

// Return and the OK button write the bonus, while Escape and a press elsewhere drop the edit. The
// row shows one of two buttons: NewBonus while there is no bonus, EditBonus as the badge with the
// amount once there is one.
TEST_F(PlayerRowsTest, TheBonusEditorStoresOnConfirmAndForgetsOtherwise) {
    const QString id = seedPlayers(1).front();
    click(button(id, RowAction::NewBonus));
    auto* editor = openPopup<BonusEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->field()->text().isEmpty());
    EXPECT_TRUE(editor->field()->hasFocus());
    QTest::keyClicks(editor->field(), QStringLiteral("1500"));
    QTest::keyClick(editor->field(), Qt::Key_Return);
    EXPECT_EQ(playerAt(0).bonusChips, 1500);
    EXPECT_EQ(page->openPopup(), nullptr);
    EXPECT_TRUE(button(id, RowAction::NewBonus)->isHidden()) << "the badge takes over";
    // Thousands are separated by a no-break space, so 1500 reads "+1 500" with U+00A0 inside. An
    // ordinary space in the expected text would fail the comparison.
    EXPECT_EQ(button(id, RowAction::EditBonus)->text(), QStringLiteral("+1\u00A0500"))
        << "grouped as the Ukrainian format does";

    for (const bool byEscape : {false, true}) {
        click(button(id, RowAction::EditBonus));
        editor = openPopup<BonusEditor>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->field()->text(), QStringLiteral("1500"));
        // Whether these digits replace the old text or join it, the field no longer reads 1500, so
        // an edit stored by mistake would show in the check below.
        QTest::keyClicks(editor->field(), QStringLiteral("99"));
        if (byEscape) {
            QTest::keyClick(editor->field(), Qt::Key_Escape);
        } else {
            pressOutside();
        }
        EXPECT_EQ(page->openPopup(), nullptr);
        EXPECT_EQ(playerAt(0).bonusChips, 1500);
    }

    click(button(id, RowAction::EditBonus));
    editor = openPopup<BonusEditor>();
    // Selecting first makes the letters replace 1500 instead of being added to it. Confirming text
    // without a number stores 0, and the NewBonus button returns in place of the badge.
    editor->field()->selectAll();
    QTest::keyClicks(editor->field(), QStringLiteral("abc"));
    click(editor->okButton());
    EXPECT_EQ(playerAt(0).bonusChips, 0) << "nothing readable removes the bonus";
    EXPECT_FALSE(button(id, RowAction::NewBonus)->isHidden());
}

// The sale is entered in two steps: the amount field does not exist until a category is chosen, so
// amountField() is null before that. Return stores the sale only when the amount is above zero.
TEST_F(PlayerRowsTest, TheExtraSaleEditorTakesOnlyAnAmountAboveZero) {
    const QString id = seedPlayers(1).front();
    click(button(id, RowAction::Extra));
    auto* editor = openPopup<ExtraSaleEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->amountField(), nullptr);
    click(editor->categoryButton(QStringLiteral("drinks")));
    ASSERT_NE(editor->amountField(), nullptr);
    EXPECT_TRUE(editor->amountField()->hasFocus());
    for (const char* refused : {"0", "-5", "abc"}) {
        // Emptying the field keeps the attempts apart; otherwise "-5" would be typed behind the
        // "0" left from the round before. A refusal keeps the same editor open and sets the
        // "invalid" property on the field.
        editor->amountField()->clear();
        QTest::keyClicks(editor->amountField(), QString::fromLatin1(refused));
        QTest::keyClick(editor->amountField(), Qt::Key_Return);
        EXPECT_EQ(page->openPopup(), editor) << refused;
        EXPECT_TRUE(editor->amountField()->property("invalid").toBool()) << refused;
    }
    EXPECT_TRUE(playerAt(0).extras.empty());
    editor->amountField()->clear();
    QTest::keyClicks(editor->amountField(), QStringLiteral("45.5"));
    QTest::keyClick(editor->amountField(), Qt::Key_Return);
    ASSERT_EQ(playerAt(0).extras.size(), 1u);
    EXPECT_EQ(playerAt(0).extras[0].category, QStringLiteral("drinks"));
    // The amount is typed with a point, stored as 45.5 and shown with a comma on the badge. 45.5
    // has an exact binary form, so a plain equality check is enough.
    EXPECT_EQ(playerAt(0).extras[0].amount, 45.5);
    EXPECT_EQ(page->openPopup(), nullptr);
    EXPECT_EQ(row(id)->extraBadge()->text(), QStringLiteral("Доп 45,5"));

    click(button(id, RowAction::Extra));
    editor = openPopup<ExtraSaleEditor>();
    click(editor->categoryButton(QStringLiteral("food")));
    // The amount is valid but never confirmed. Pressing outside drops it together with the
    // category, which is why the list of sales still holds one entry at the end.
    QTest::keyClicks(editor->amountField(), QStringLiteral("100"));
    pressOutside();
    EXPECT_EQ(page->openPopup(), nullptr);
    click(button(id, RowAction::Extra));
    editor = openPopup<ExtraSaleEditor>();
    EXPECT_EQ(editor->amountField(), nullptr) << "the choice was forgotten";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(page->openPopup(), nullptr);
    EXPECT_EQ(playerAt(0).extras.size(), 1u);
}

// Unlike the bonus and sale editors, this one saves on a press outside. Escape is the way to leave
// without storing, and the clear button removes the comment.
TEST_F(PlayerRowsTest, TheCommentEditorKeepsTypedTextOnAPressOutside) {
    const QString id = seedPlayers(1).front();
    click(button(id, RowAction::Comment));
    auto* editor = openPopup<CommentEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->textArea()->hasFocus());
    QTest::keyClicks(editor->textArea(), QStringLiteral("Late "));
    // Shift+Return puts a line break into the text, while Return alone confirms. The break is
    // stored as typed, after the blank that ends "Late ".
    QTest::keyClick(editor->textArea(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor->textArea(), QStringLiteral("pays by card"));
    QTest::keyClick(editor->textArea(), Qt::Key_Return);
    EXPECT_EQ(playerAt(0).comment, QStringLiteral("Late \npays by card"));
    EXPECT_EQ(page->openPopup(), nullptr);
    EXPECT_FALSE(row(id)->commentLine()->isHidden());
    // The row shows the comment with the break folded away: "Late \npays" becomes "Late pays",
    // with one blank between the words.
    EXPECT_TRUE(row(id)->commentLine()->text().startsWith(QStringLiteral("Late pays")));
    // The comment adds a line to the row, so the widget's real height must match the height worked
    // out from its model and layout.
    EXPECT_EQ(row(id)->height(), PlayerRow::heightFor(row(id)->model(), row(id)->isStacked()));

    click(button(id, RowAction::Comment));
    editor = openPopup<CommentEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->textArea()->toPlainText(), QStringLiteral("Late \npays by card"));
    // Blanks around the text are cut off when it is saved, so "  Seat 4  " is stored as "Seat 4".
    editor->textArea()->setPlainText(QStringLiteral("  Seat 4  "));
    pressOutside();
    EXPECT_EQ(page->openPopup(), nullptr);
    EXPECT_EQ(playerAt(0).comment, QStringLiteral("Seat 4"));

    click(button(id, RowAction::Comment));
    editor = openPopup<CommentEditor>();
    editor->textArea()->setPlainText(QStringLiteral("discarded"));
    QTest::keyClick(editor->textArea(), Qt::Key_Escape);
    EXPECT_EQ(playerAt(0).comment, QStringLiteral("Seat 4"));

    click(row(id)->findChild<QPushButton*>(QStringLiteral("commentMark")));  // the mark beside the name
    editor = openPopup<CommentEditor>();
    ASSERT_NE(editor, nullptr);
    // Clearing takes effect at once, with no confirming key, and hides the comment line again.
    click(editor->clearButton());
    EXPECT_EQ(playerAt(0).comment, QString());
    EXPECT_TRUE(row(id)->commentLine()->isHidden());
}

// Bounties are switched on first, because the Bounty button stays hidden without them. The money
// is followed in steps: 200 is due, cash settles it, a rebuy makes 200 due again, and the card
// payment brings the paid amount to 400. The later method replaces the earlier one, so the badge
// names the card although half was paid in cash.
TEST_F(PlayerRowsTest, RowsShowPaymentBadgesAndPlaces) {
    const QStringList ids = seedPlayers(3);
    TournamentConfigPatch bounty;
    bounty.bountyEnabled = true;
    tournament().updateConfig(bounty);
    EXPECT_EQ(row(ids[0])->dueLabel()->text(), QStringLiteral("200"));
    click(button(ids[0], RowAction::PayCash));
    click(button(ids[0], RowAction::Rebuy));
    EXPECT_EQ(row(ids[0])->dueLabel()->text(), QStringLiteral("200")) << "the rebuy is due again";
    click(button(ids[0], RowAction::PayCard));
    EXPECT_EQ(playerAt(0).paidAmount, 400);
    EXPECT_EQ(playerAt(0).paymentMethod, PaymentMethod::Card);
    EXPECT_TRUE(row(ids[0])->dueLabel()->isHidden());
    EXPECT_EQ(row(ids[0])->paidBadge()->text(), QStringLiteral("✓ Карта"));
    EXPECT_EQ(row(ids[0])->rebuyBadge()->text(), QStringLiteral("R 1"));
    EXPECT_TRUE(row(ids[0])->addonBadge()->isHidden());
    click(button(ids[0], RowAction::Bounty));
    EXPECT_EQ(row(ids[0])->bountyBadge()->text(), QStringLiteral("B 1"));

    // Each asks who knocked the player out; Enter alone answers nobody.
    click(button(ids[1], RowAction::Eliminate));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    click(button(ids[0], RowAction::Eliminate));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(page->remainingLabel()->text(), QStringLiteral("1"));
    EXPECT_EQ(page->rosterList()->dividerLabel()->text(), QStringLiteral("Выбыл (2)"));
    // Players still in the game come first, then those who are out, the latest on top. Of three
    // players ids[1] leaves first and gets place 3, ids[0] leaves next and gets place 2.
    const QList<PlayerRow*> rows = page->rosterList()->builtRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->playerId(), ids[2]);
    EXPECT_EQ(rows[1]->playerId(), ids[0]) << "latest out first";
    EXPECT_EQ(rows[1]->markLabel()->text(), QStringLiteral("#2"));
    EXPECT_EQ(rows[2]->markLabel()->text(), QStringLiteral("#3"));
    EXPECT_TRUE(button(ids[0], RowAction::Eliminate)->isHidden());
    EXPECT_TRUE(button(ids[0], RowAction::Bounty)->isHidden());
    click(button(ids[0], RowAction::Restore));
    EXPECT_FALSE(playerAt(0).isEliminated);
    EXPECT_FALSE(playerAt(0).finishPosition);
    // Removing takes the player off the roster, so the total falls from 3 to 2. Elimination only
    // lowers the number remaining and keeps the row.
    click(button(ids[2], RowAction::Remove));
    EXPECT_EQ(page->totalLabel()->text(), QStringLiteral("2"));
}

TEST_F(PlayerRowsTest, TabRunsThroughEachRowsButtonsInReadingOrder) {
    const QStringList ids = seedPlayers(2);
    // One line per row on a wide screen; on a narrow one payment and badges move under the name.
    const struct {
        QSize window;
        bool stacked;
        QList<RowAction> order;
    } cases[] = {
        {{1920, 1000},
         false,
         {RowAction::PayCash, RowAction::PayCard, RowAction::Rebuy, RowAction::Addon, RowAction::NewBonus,
          RowAction::Extra, RowAction::Comment, RowAction::Eliminate, RowAction::Remove}},
        {{1280, 800},
         true,
         {RowAction::Rebuy, RowAction::Addon, RowAction::NewBonus, RowAction::Extra, RowAction::Comment,
          RowAction::Eliminate, RowAction::Remove, RowAction::PayCash, RowAction::PayCard}},
    };
    for (const auto& c : cases) {
        window.resize(c.window);
        // The new size reaches the rows through queued layout work, so the queue is run before
        // asking whether they are stacked.
        QApplication::processEvents();
        ASSERT_EQ(row(ids[0])->isStacked(), c.stacked) << c.window.width();
        // The clear-all button is the stop just before the list, so one Tab from it must land on
        // the first button of the first row. From there nine actions in each of two rows make
        // eighteen stops.
        page->clearAllButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(page->clearAllButton(), Qt::Key_Tab);
        for (const QString& id : ids) {
            for (RowAction action : c.order) {
                QWidget* focused = QApplication::focusWidget();
                ASSERT_EQ(focused, button(id, action)) << c.window.width() << " row " << id.toStdString()
                                                       << " action " << static_cast<int>(action);
                QTest::keyClick(focused, Qt::Key_Tab);
            }
        }
        EXPECT_FALSE(page->rosterList()->isAncestorOf(QApplication::focusWidget()))
            << "past the last row Tab leaves";

        // Back into the list from behind lands on the last button; Shift+Tab walks back.
        page->rosterList()->setFocus(Qt::BacktabFocusReason);
        // The focus reason tells the list that it is entered from behind. On the wide window the
        // last button is Remove with Eliminate before it; in the stacked layout they are PayCard
        // and PayCash.
        EXPECT_EQ(QApplication::focusWidget(), button(ids[1], c.order.last()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), button(ids[1], c.order[c.order.size() - 2]));
    }
}

// Covers the keyboard on row buttons whose press changes the roster itself. The danger is one key
// acting twice, since rows move after an elimination and another player's button may stand where
// the pressed one was.
TEST_F(PlayerRowsTest, SpaceOrEnterPressesTheFocusedButtonOnce) {
    const QStringList ids = seedPlayers(3);
    QPushButton* cross = button(ids[2], RowAction::Remove);
    EXPECT_FALSE(row(ids[2])->showsRemoveCross()) << "hidden until pointed at";
    QTest::mouseMove(row(ids[0]), row(ids[0])->rect().center());
    EXPECT_TRUE(row(ids[0])->showsRemoveCross());
    EXPECT_FALSE(row(ids[2])->showsRemoveCross());
    cross->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(row(ids[2])->showsRemoveCross()) << "the keyboard sees it";
    // Removal asks no question, so a single Space takes the roster from 3 to 2. What is left is
    // ids[0] at index 0 and ids[1] at index 1.
    QTest::keyClick(cross, Qt::Key_Space);
    EXPECT_EQ(players().state().players.size(), 2u);

    QPushButton* eliminate = button(ids[1], RowAction::Eliminate);
    eliminate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(eliminate, Qt::Key_Space);
    EXPECT_FALSE(playerAt(1).isEliminated) << "first the question who knocked the player out";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // nobody
    EXPECT_TRUE(playerAt(1).isEliminated);
    // The player's row moved under the divider; a second press must not hit whoever took its place.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(playerAt(0).isEliminated);

    // The button is looked up again because the roster has regrouped since the last lookup, and an
    // earlier pointer may belong to another player's row.
    eliminate = button(ids[0], RowAction::Eliminate);
    eliminate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(eliminate, Qt::Key_Return);
    // With ids[1] already out, nobody else in play could have knocked this player out, so the one
    // key press eliminates without opening the picker.
    EXPECT_TRUE(playerAt(0).isEliminated);
    EXPECT_EQ(page->remainingLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(players().state().players.size(), 2u) << "the same key pressed nothing else";
}

TEST_F(PlayerRowsTest, EliminatingAsksWhoKnockedThePlayerOutAndRestoringGivesTheBountyBack) {
    TournamentConfigPatch bounty;
    bounty.bountyEnabled = true;
    tournament().updateConfig(bounty);
    const QStringList ids = seedPlayers(3);

    click(button(ids[0], RowAction::Eliminate));
    auto* picker = openPopup<PickerPopup>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->shownKeys(), (QStringList{QString(), ids[1], ids[2]}))
        << "nobody, then the others in play";
    EXPECT_TRUE(picker->filterField()->hasFocus());
    // The filter ignores case, as "p3" finds the player shown as P3. The "nobody" line is filtered
    // away too, so Return takes the only line left.
    type(picker->filterField(), QStringLiteral("p3"));
    EXPECT_EQ(picker->shownKeys(), QStringList{ids[2]}) << "typing narrows to the names that hold it";
    QTest::keyClick(picker->filterField(), Qt::Key_Return);
    EXPECT_EQ(page->openPopup(), nullptr);
    EXPECT_TRUE(playerAt(0).isEliminated);
    EXPECT_EQ(playerAt(0).eliminatedBy, ids[2]);
    EXPECT_EQ(playerAt(2).bountyWins, 1) << "the bounty goes to the knocker at once";
    EXPECT_EQ(row(ids[2])->bountyBadge()->text(), QStringLiteral("B 1"));
    ASSERT_TRUE(row(ids[0])->knockedOutLine()->isVisible());
    EXPECT_EQ(row(ids[0])->knockedOutLine()->text(), QStringLiteral("Выбил: P3"));

    // Escape, or a press elsewhere, leaves the player in the game.
    click(button(ids[1], RowAction::Eliminate));
    ASSERT_NE(openPopup<PickerPopup>(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(page->openPopup(), nullptr);
    click(button(ids[1], RowAction::Eliminate));
    pressOutside();
    EXPECT_FALSE(playerAt(1).isEliminated);

    // The mouse picks a line too; Down moves from "nobody" to the first player.
    click(button(ids[1], RowAction::Eliminate));
    picker = openPopup<PickerPopup>();
    ASSERT_NE(picker, nullptr);
    QTest::keyClick(picker->filterField(), Qt::Key_Down);
    // ids[0] is already out and ids[1] is the one leaving, so ids[2] is the only player who can
    // follow the "nobody" line.
    EXPECT_EQ(picker->currentKey(), ids[2]);
    QListView* lines = picker->listView();
    // The list receives mouse events on its viewport, and visualRect gives coordinates of that
    // viewport. The click picks the line under the pointer, not ids[2], which the Down key had
    // made current.
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {},
                      lines->visualRect(lines->model()->index(0, 0)).center());
    EXPECT_TRUE(playerAt(1).isEliminated);
    EXPECT_FALSE(playerAt(1).eliminatedBy) << "the first line is nobody";
    EXPECT_TRUE(row(ids[1])->knockedOutLine()->isHidden());
    EXPECT_EQ(playerAt(2).bountyWins, 1);

    // ids[2] was credited when ids[0] went out, so restoring ids[0] takes that one win back, from
    // 1 to 0. The elimination of ids[1] named nobody and does not affect the count.
    click(button(ids[0], RowAction::Restore));
    EXPECT_FALSE(playerAt(0).isEliminated);
    EXPECT_FALSE(playerAt(0).eliminatedBy);
    EXPECT_EQ(playerAt(2).bountyWins, 0) << "the knock-out is undone, and its bounty with it";
}

}  // namespace
