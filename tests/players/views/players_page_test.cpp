/*
 * Tests the players page as a whole: the name field with its suggestions, quick and bulk adding,
 * the question about shared names, closed registration, changes made outside the page, and a very
 * long roster. Tests act either through the widgets or directly on the stores, then check that the
 * roster and the page tell the same story. Where the player database is changed, its saves go to
 * fake record files, so a test arranges the answer to the save and lets pending work finish before
 * it relies on the result.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include "src/app/windows/Screens.h"
#include "tests/support/PlayersPageFixture.h"
#include "ui/core/views/Button.h"
#include "ui/game/SettingsStore.h"
#include "ui/players/views/BulkAddDialog.h"
#include "ui/players/views/PickerPopup.h"
#include "ui/players/views/RebuyTypeMenu.h"
#include "ui/players/views/SuggestionList.h"

namespace {
using Files = FakeRecordFiles;

TEST_F(PlayersPageTest, ThePlayersTabShowsThePageInBothGameModes) {
    // The parent is declared before the screens, so it is destroyed after them. Each screen is
    // then deleted by its unique_ptr and leaves its parent by itself; in the opposite order the
    // parent would delete the screens first and the pointers would delete them again.
    QWidget parent;
    std::unique_ptr<QWidget> screen(createScreen(Screen::Players, services->context(), &parent));
    EXPECT_NE(qobject_cast<PlayersPage*>(screen.get()), nullptr);
    services->context().settings->setGameMode(GameMode::Cash);
    std::unique_ptr<QWidget> cash(createScreen(Screen::Players, services->context(), &parent));
    EXPECT_NE(qobject_cast<PlayersPage*>(cash.get()), nullptr);
}

TEST_F(PlayersPageTest, EnterAddsTheTrimmedNameUnlinkedAndKeepsTheFieldReady) {
    EXPECT_FALSE(page->nameEntry()->addButton()->isEnabled());
    type(nameField(), QStringLiteral("   "));
    EXPECT_FALSE(page->nameEntry()->addButton()->isEnabled()) << "blank after trimming";
    // Return reaches the field even while the add button is disabled, so a blank name has to be
    // refused on this path as well.
    QTest::keyClick(nameField(), Qt::Key_Return);
    EXPECT_TRUE(players().state().players.empty());

    // The refused blanks are still in the field, so it is emptied before the next name is typed.
    nameField()->clear();
    type(nameField(), QStringLiteral("  Олег  "));  // nobody of the database
    EXPECT_TRUE(page->nameEntry()->addButton()->isEnabled());
    QTest::keyClick(nameField(), Qt::Key_Return);
    ASSERT_EQ(players().state().players.size(), 1u);
    EXPECT_EQ(playerAt(0).name, QStringLiteral("Олег"));
    EXPECT_FALSE(playerAt(0).dbPlayerId) << "a name the database does not know is a new player";
    EXPECT_TRUE(nameField()->text().isEmpty());
    EXPECT_TRUE(nameField()->hasFocus());
    EXPECT_FALSE(page->nameEntry()->suggestionsShown());

    type(nameField(), QStringLiteral("Борис"));
    // Clicking the button could leave the focus there; it has to come back to the field so that
    // the next name can be typed right away.
    click(page->nameEntry()->addButton());
    EXPECT_EQ(playerAt(1).name, QStringLiteral("Борис"));
    EXPECT_TRUE(nameField()->hasFocus());
    EXPECT_EQ(page->totalLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(page->remainingLabel()->text(), QStringLiteral("2"));
}

TEST_F(PlayersPageTest, PickingASuggestionAddsTheDatabasePlayerLinkedAndOnlyOnce) {
    SuggestionList* list = page->nameEntry()->suggestions();
    // Two lower-case letters are enough to find names written with a capital: Андрей, with id d1,
    // and a second player with id d2.
    type(nameField(), QStringLiteral("ан"));
    ASSERT_TRUE(page->nameEntry()->suggestionsShown());
    EXPECT_EQ(list->countLabel()->text(), QStringLiteral("2"));
    ASSERT_EQ(list->players().size(), 2u);
    EXPECT_EQ(list->players()[0].name, QStringLiteral("Андрей"));

    const QRect line = list->listView()->visualRect(list->listView()->model()->index(0, 0));
    QTest::mouseClick(list->listView()->viewport(), Qt::LeftButton, {}, line.center());
    ASSERT_EQ(players().state().players.size(), 1u);
    EXPECT_EQ(playerAt(0).name, QStringLiteral("Андрей"));
    EXPECT_EQ(playerAt(0).dbPlayerId, QStringLiteral("d1"));
    EXPECT_TRUE(nameField()->text().isEmpty());
    EXPECT_FALSE(page->nameEntry()->suggestionsShown());
    EXPECT_TRUE(nameField()->hasFocus());

    type(nameField(), QStringLiteral("ан"));
    // The same letters now give one result instead of two, because a database player already
    // linked to the roster is no longer offered. This is what keeps the same person from being
    // picked twice.
    ASSERT_EQ(list->players().size(), 1u) << "Андрей is on the roster already";
    EXPECT_EQ(list->players()[0].id, QStringLiteral("d2"));
    // From the keyboard: Down into the list, Enter picks.
    QTest::keyClick(nameField(), Qt::Key_Down);
    // Down has moved from the field into the list, so Return is sent to the list view and not to
    // the field, where it would add the typed letters as a name.
    QTest::keyClick(list->listView(), Qt::Key_Return);
    EXPECT_EQ(playerAt(1).dbPlayerId, QStringLiteral("d2"));
}

TEST_F(PlayersPageTest, DeletingTheLinkedDatabasePlayerLeavesTheRosterEntryWorking) {
    // The player is added straight to the store with a link to d1, without using the name field.
    const QString linked = players().addPlayer(QStringLiteral("Андрей"), QStringLiteral("d1"));
    QApplication::processEvents();
    // The fake file is set to report a successful save before the removal, which the test requires
    // to succeed.
    dbFiles.replySave(RecordFile::PlayerDatabase, Files::saved());
    ASSERT_TRUE(database->removeDbPlayer(QStringLiteral("d1")));
    QApplication::processEvents();

    // The entry keeps its link (it now points nowhere), still shows, and its actions still work.
    ASSERT_NE(row(linked), nullptr);
    EXPECT_EQ(playerAt(0).dbPlayerId, QStringLiteral("d1"));
    // This is the only player on the roster, so there is nobody to name as the knocker, and one
    // click eliminates without a picker.
    click(button(linked, RowAction::Eliminate));
    EXPECT_TRUE(playerAt(0).isEliminated);
    ASSERT_NE(row(linked), nullptr) << "an eliminated player with a dangling link still shows";

    // The suggestions go on working for the players that are left.
    type(nameField(), QStringLiteral("ан"));
    ASSERT_TRUE(page->nameEntry()->suggestionsShown());
    // Андрей is gone from the database, so he cannot be suggested although a roster entry still
    // carries his id. Only d2 matches.
    ASSERT_EQ(page->nameEntry()->suggestions()->players().size(), 1u);
    EXPECT_EQ(page->nameEntry()->suggestions()->players()[0].id, QStringLiteral("d2"));
}

TEST_F(PlayersPageTest, SuggestionsHideOnEscapeAPressOutsideAndClosedRegistration) {
    type(nameField(), QStringLiteral("б"));
    ASSERT_TRUE(page->nameEntry()->suggestionsShown());
    QTest::keyClick(nameField(), Qt::Key_Escape);
    EXPECT_FALSE(page->nameEntry()->suggestionsShown());
    type(nameField(), QStringLiteral("о"));
    EXPECT_TRUE(page->nameEntry()->suggestionsShown()) << "typing brings it back";
    QTest::mouseClick(nameField(), Qt::LeftButton);
    EXPECT_TRUE(page->nameEntry()->suggestionsShown()) << "a press in the field is not outside";
    pressOutside();
    EXPECT_FALSE(page->nameEntry()->suggestionsShown());

    // Registration closes only after the marker is passed: position 1 is still open, position 2 is
    // closed. Closing disables the field, and going back enables it again.
    setClockAt(2);
    EXPECT_FALSE(nameField()->isEnabled());
    EXPECT_FALSE(page->nameEntry()->suggestionsShown());
    setClockAt(1);
    EXPECT_TRUE(nameField()->isEnabled()) << "standing on the marker, registration is still open";
}

TEST_F(PlayersPageTest, QuickAddBulkAddAndClearAll) {
    // The empty-state notice and the clear-all button are opposites: one shows while the roster is
    // empty, the other once it has a player.
    EXPECT_FALSE(page->emptyState()->isHidden());
    EXPECT_TRUE(page->clearAllButton()->isHidden());
    click(page->quickAddButton());
    EXPECT_EQ(playerAt(0).name, QStringLiteral("Игрок 1"));
    EXPECT_TRUE(page->emptyState()->isHidden());
    EXPECT_FALSE(page->clearAllButton()->isHidden());

    click(page->bulkAddButton());
    BulkAddDialog* dialog = page->bulkDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->countField()->text(), QStringLiteral("5"));
    // Selecting the preset 5 lets the typed digit replace it; otherwise the count would contain
    // both digits.
    dialog->countField()->selectAll();
    QTest::keyClicks(dialog->countField(), QStringLiteral("3"));
    EXPECT_EQ(dialog->addButton()->text(), QStringLiteral("Добавить 3"));
    QTest::keyClick(dialog->countField(), Qt::Key_Return);
    // The dialog finishes closing only once the event queue has run, so the page is asked about it
    // after this call.
    QApplication::processEvents();
    ASSERT_EQ(players().state().players.size(), 4u);
    // Numbering continues from the players already present: Игрок 1 came from the quick add, so
    // three more end at Игрок 4.
    EXPECT_EQ(playerAt(3).name, QStringLiteral("Игрок 4"));
    EXPECT_EQ(page->bulkDialog(), nullptr);

    click(page->bulkAddButton());
    dialog = page->bulkDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->countField()->text(), QStringLiteral("3")) << "the count is kept between uses";
    dialog->countField()->selectAll();
    QTest::keyClicks(dialog->countField(), QStringLiteral("0"));
    // A typed 0 counts as 1, the smallest number that can be added. Up therefore steps from 1 to
    // 2, not from 0 to 1.
    EXPECT_EQ(dialog->addButton()->text(), QStringLiteral("Добавить 1"));
    QTest::keyClick(dialog->countField(), Qt::Key_Up);
    EXPECT_EQ(dialog->countField()->text(), QStringLiteral("2"));
    // Cancel adds nobody, yet the count of 2 is remembered and appears when the dialog is opened
    // again.
    click(dialog->cancelButton());
    QApplication::processEvents();
    EXPECT_EQ(players().state().players.size(), 4u);
    click(page->bulkAddButton());
    EXPECT_EQ(page->bulkDialog()->countField()->text(), QStringLiteral("2"));
    QTest::keyClick(page->bulkDialog()->countField(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(page->bulkDialog(), nullptr);

    // One click empties the roster without asking, and the page returns to its starting look.
    click(page->clearAllButton());
    EXPECT_TRUE(players().state().players.empty());
    EXPECT_FALSE(page->emptyState()->isHidden());
    EXPECT_TRUE(page->clearAllButton()->isHidden());
}

TEST_F(PlayersPageTest, ClosedRegistrationRefusesNewEntriesAndRebuysOnly) {
    const QString id = seedPlayers(1).front();
    setClockAt(2);
    EXPECT_TRUE(page->registrationClosed());
    EXPECT_FALSE(page->registrationBanner()->isHidden());
    EXPECT_FALSE(page->quickAddButton()->isEnabled());
    EXPECT_FALSE(page->bulkAddButton()->isEnabled());
    EXPECT_FALSE(button(id, RowAction::Rebuy)->isEnabled());
    // Closed registration stops new players and rebuys, but everything else on the row must go on
    // working for those already seated, payment and removal included.
    for (RowAction usable : {RowAction::Addon, RowAction::Extra, RowAction::Comment, RowAction::NewBonus,
                             RowAction::Eliminate, RowAction::PayCash, RowAction::Remove}) {
        EXPECT_TRUE(button(id, usable)->isEnabled()) << static_cast<int>(usable);
    }
    click(button(id, RowAction::Addon));
    EXPECT_EQ(playerAt(0).addons, 1);
    EXPECT_FALSE(page->clearAllButton()->isHidden());
    EXPECT_TRUE(page->clearAllButton()->isEnabled());

    // Moving the clock back to 1 opens registration again, and the same row accepts a rebuy
    // without having been seeded anew.
    setClockAt(1);
    EXPECT_TRUE(page->registrationBanner()->isHidden());
    click(button(id, RowAction::Rebuy));
    EXPECT_EQ(playerAt(0).rebuys, 1);
}

// None of the changes here go through the page: the player, the configuration, the rebuy types and
// the clock are set directly, and the page has to notice each of them.
TEST_F(PlayersPageTest, ThePageFollowsChangesMadeElsewhere) {
    const QString id = players().addPlayer(QStringLiteral("From the clock"));
    EXPECT_EQ(page->totalLabel()->text(), QStringLiteral("1"));
    ASSERT_NE(row(id), nullptr);
    EXPECT_TRUE(button(id, RowAction::Bounty)->isHidden());

    TournamentConfigPatch patch;
    patch.bountyEnabled = true;
    patch.buyIn = 500;
    tournament().updateConfig(patch);
    EXPECT_FALSE(button(id, RowAction::Bounty)->isHidden());
    // The player was on the roster before the buy-in changed and has not paid, so the amount due
    // follows the new buy-in.
    EXPECT_EQ(row(id)->dueLabel()->text(), QStringLiteral("500"));

    setRebuyTypes({{300, false}});
    EXPECT_FALSE(button(id, RowAction::RebuyMenu)->isHidden());
    TournamentConfigPatch currency;
    currency.currency = QStringLiteral("₴");
    tournament().updateConfig(currency);
    click(button(id, RowAction::RebuyMenu));
    RebuyTypeMenu* menu = openPopup<RebuyTypeMenu>();
    ASSERT_NE(menu, nullptr);
    // The label is found by its object name, so renaming it in the menu breaks this lookup.
    auto* terms = menu->lineButtons()[0]->findChild<QLabel*>(QStringLiteral("rebuyMenuTerms"));
    ASSERT_NE(terms, nullptr);
    // The price carries the currency set just before the menu was opened. The second number is
    // grouped with a no-break space, as on the bonus badge.
    EXPECT_EQ(terms->text(), QStringLiteral("300₴ / 20\u00A0000"));

    setClockAt(2);
    EXPECT_EQ(page->openPopup(), nullptr) << "the menu was drawn for open registration";
    EXPECT_FALSE(button(id, RowAction::RebuyMenu)->isEnabled());
}

TEST_F(PlayersPageTest, AThousandPlayersBuildOnlyTheRowsInView) {
    PlayersState state;
    for (int i = 0; i < 1000; ++i) {
        Player player;
        player.id = QStringLiteral("p%1").arg(i);
        player.name = QStringLiteral("Player %1").arg(i + 1);
        // Every third player starts eliminated, p0 among them, which makes 334 out and 666 in
        // play. The first row on the page must therefore be p1. The elimination order follows the
        // index, so p0 left earliest and belongs at the very end.
        player.isEliminated = i % 3 == 0;
        player.eliminatedAt = i;
        // Every seventh player has a comment, and a comment makes a row taller, so the list has to
        // cope with rows of different heights.
        if (i % 7 == 0) {
            player.comment = QStringLiteral("note");
        }
        state.players.push_back(player);
    }
    players().replaceState(state);
    QApplication::processEvents();
    RosterListView* list = page->rosterList();
    EXPECT_EQ(page->totalLabel()->text(), QStringLiteral("1000"));
    // The bound leaves room for the rows in view and some spare ones, but is far below the
    // thousand that building every row would take.
    EXPECT_LT(list->rowWidgetCount(), 30);
    ASSERT_FALSE(list->builtRows().isEmpty());
    EXPECT_EQ(list->builtRows().front()->playerId(), QStringLiteral("p1"));

    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_LT(list->rowWidgetCount(), 30) << "scrolling reuses the rows";
    EXPECT_EQ(list->builtRows().back()->playerId(), QStringLiteral("p0")) << "the earliest out comes last";

    // The list is scrolled to its end while p1 stands at the top. A change to a player out of view
    // must not cause more rows to be built.
    players().addRebuy(QStringLiteral("p1"));
    EXPECT_LT(list->rowWidgetCount(), 30);
}

TEST_F(PlayersPageTest, ATypedNameOfTheDatabaseLinksAndSeveralOfThatNameAreAskedAbout) {
    dbFiles.replySave(RecordFile::PlayerDatabase, Files::saved());
    // Written in lower case, this name equals that of d2 once case is ignored, so the database now
    // holds two players of the same name.
    const QString secondAnna =
        database->addDbPlayer(QStringLiteral("анна"), QStringLiteral("Annie")).value().id;
    FakeRecordFiles::settle();

    // One of that name: linked at once, under the database's spelling, with the link badge.
    type(nameField(), QStringLiteral("  андрей "));
    QTest::keyClick(nameField(), Qt::Key_Return);
    ASSERT_EQ(players().state().players.size(), 1u);
    EXPECT_EQ(playerAt(0).dbPlayerId, QStringLiteral("d1"));
    EXPECT_EQ(playerAt(0).name, QStringLiteral("Андрей"));
    EXPECT_TRUE(nameField()->text().isEmpty());
    QApplication::processEvents();
    // The check asks for real visibility, not just that the badge is not hidden, so the new row
    // has to be laid out and shown first.
    EXPECT_TRUE(row(playerAt(0).id)->linkBadge()->isVisible());

    // Two of that name: the operator says which, from the keyboard.
    type(nameField(), QStringLiteral("АННА"));
    QTest::keyClick(nameField(), Qt::Key_Return);
    PickerPopup* chooser = page->nameEntry()->nameChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->shownKeys(), (QStringList{"d2", secondAnna, QString()}))
        << "the last line: somebody new";
    EXPECT_EQ(players().state().players.size(), 1u) << "nothing added before the answer";
    // The chooser starts on its first line, d2. One step down reaches the second Анна, so the
    // wrong line would link the wrong person.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(players().state().players.size(), 2u);
    EXPECT_EQ(playerAt(1).dbPlayerId, secondAnna);
    EXPECT_EQ(page->nameEntry()->nameChooser(), nullptr);
    EXPECT_TRUE(nameField()->hasFocus());

    // The other Анна is the only one left off the roster: no question now.
    type(nameField(), QStringLiteral("анна"));
    QTest::keyClick(nameField(), Qt::Key_Return);
    // Players already on the roster do not count as candidates. With one of the two taken, d2 is
    // the only match left and is linked directly.
    ASSERT_EQ(players().state().players.size(), 3u);
    EXPECT_EQ(playerAt(2).dbPlayerId, QStringLiteral("d2"));

    // With a third, "somebody new" adds the name as typed, unlinked; Escape adds nothing and keeps the text.
    ASSERT_TRUE(database->addDbPlayer(QStringLiteral("Анна")));
    // Both earlier players of this name are on the roster, so two new records are needed to bring
    // the question back; a single free one would be linked without asking.
    ASSERT_TRUE(database->addDbPlayer(QStringLiteral("Анна")));
    FakeRecordFiles::settle();
    type(nameField(), QStringLiteral("Анна"));
    QTest::keyClick(nameField(), Qt::Key_Return);
    ASSERT_NE(page->nameEntry()->nameChooser(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(page->nameEntry()->nameChooser(), nullptr);
    EXPECT_EQ(nameField()->text(), QStringLiteral("Анна"));
    EXPECT_EQ(players().state().players.size(), 3u);
    // Escape left the name in the field, so Return alone asks again, with nothing retyped.
    QTest::keyClick(nameField(), Qt::Key_Return);
    chooser = page->nameEntry()->nameChooser();
    ASSERT_NE(chooser, nullptr);
    QListView* lines = chooser->listView();
    // Two free records and the line for somebody new make three lines, so the last one is at index
    // 2.
    const QModelIndex last = lines->model()->index(lines->model()->rowCount() - 1, 0);
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualRect(last).center());
    ASSERT_EQ(players().state().players.size(), 4u);
    EXPECT_EQ(playerAt(3).name, QStringLiteral("Анна"));
    // The new entry shares its name with two free database players but carries no link, because
    // the operator said it is somebody else.
    EXPECT_FALSE(playerAt(3).dbPlayerId);
}

}  // namespace
