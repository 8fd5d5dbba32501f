/*
 * Drives the ICM dialog on the tournament clock screen through its real button and fields, and
 * compares the labels with amounts worked out by hand. A test fills the player and tournament
 * stores, starts the timer so that the button appears, clicks it and then reads or types stacks in
 * the open dialog. The stores belong to the services and outlive a clock screen, while typed
 * stacks last only as long as the screen that holds them. The button is looked up through the
 * current screen, so it must be fetched again after the screen is replaced.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/clock/views/TournamentClockScreen.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/prizes/views/IcmButton.h"
#include "ui/prizes/views/IcmDialog.h"

namespace {

// The clock screen in a window, over the real stores, as the "timer" tab shows it.
class IcmDialogTest : public ::testing::Test {
protected:
    // The services must exist before the screen takes their context, and the layout before
    // showClockScreen adds to it. The window is shown and made active because the setFocus calls
    // in the tests give real keyboard focus only in an active window.
    IcmDialogTest() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        showClockScreen();
        window.resize(1280, 800);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Replaces the clock screen by a new one, as leaving the tab and coming back does.
    void showClockScreen() {
        // Null on the first call, from the constructor, where delete does nothing. Later the old
        // screen goes before its successor is made, and deleting it also takes it out of the
        // window and the layout.
        delete screen;
        screen = new TournamentClockScreen(services->context(), &window);
        layout->addWidget(screen);
    }

    PlayersStore& players() { return *services->context().players; }
    TournamentStore& tournament() { return *services->context().tournament; }
    TimerStore& timer() { return *services->context().timer; }
    // Searched for at each call, since showClockScreen destroys the earlier button together with
    // its screen.
    IcmButton* button() { return screen->findChild<IcmButton*>(); }
    // Asks whether the button would show if the screen did, so the answer does not depend on the
    // window itself. The button must exist; the first test asserts that.
    bool buttonShown() { return button()->isVisibleTo(screen); }

    // The ids come back in the order of the names, so ids[0] is the player named first.
    QStringList seedPlayers(const QStringList& names) {
        QStringList ids;
        for (const QString& name : names) {
            ids << players().addPlayer(name);
        }
        return ids;
    }
    void startGame() { timer().startTimer(900'000); }

    // The click has to return with the dialog open rather than wait inside it, or the test could
    // never go on to type. The result is null when the button holds no dialog.
    IcmDialog* openDialog() {
        QTest::mouseClick(button(), Qt::LeftButton);
        return button()->dialog();
    }
    // Processing events runs what the click left queued, so the button has let go of the dialog by
    // the time the caller looks. Callers fetch the pointer again after reopening.
    void closeDialog(IcmDialog* dialog) {
        QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Goes through focus and key events, so the field reacts as it does to a user. Backspace on
    // the selection empties the field first: an empty text sends no keys, and without the
    // Backspace the old stack would stay.
    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Members are destroyed in reverse order: the window goes first and takes the screen with it,
    // then the services, then the clock and the data directory they were built on. Declaring the
    // window above the services would destroy the stores under a living screen.
    TempDataDir data;
    FakeClock clock;
    std::unique_ptr<AppServices> services;
    QWidget window;
    QVBoxLayout* layout = nullptr;
    TournamentClockScreen* screen = nullptr;
};

// The button needs both at least two players still in and a timer that was started and not reset
// since. No events are processed between a store call and its check, so the button must follow the
// stores at once.
TEST_F(IcmDialogTest, ButtonShowsWhileTwoPlayersAreInAGameUnderWay) {
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->text(), QStringLiteral("ICM"));
    EXPECT_EQ(button()->toolTip(), QStringLiteral("ICM Калькулятор"));
    EXPECT_FALSE(buttonShown()) << "nobody registered";
    startGame();
    EXPECT_FALSE(buttonShown()) << "nobody registered";
    // Takes the start back, so that in the next check only the missing start can hide the button.
    timer().resetTimer(900'000);
    const QStringList ids = seedPlayers({"Анна", "Борис", "Вера"});
    EXPECT_FALSE(buttonShown()) << "the game has not begun";
    startGame();
    EXPECT_TRUE(buttonShown());
    timer().pauseTimer();
    EXPECT_TRUE(buttonShown()) << "a pause does not end the game";
    players().eliminatePlayer(ids[0]);
    players().eliminatePlayer(ids[1]);
    EXPECT_FALSE(buttonShown()) << "one player left";
    // Brings the count from one back to two, the fewest players that show the button.
    players().restorePlayer(ids[1]);
    EXPECT_TRUE(buttonShown());
    timer().resetTimer(900'000);
    EXPECT_FALSE(buttonShown()) << "a reset clock is a game not begun";
}

TEST_F(IcmDialogTest, ShowsEachPlayersEquityAndTheClubRemainder) {
    const QStringList ids = seedPlayers({"Анна", "Борис", "Вера", "Глеб"});
    players().eliminatePlayer(ids[1]);
    startGame();
    IcmDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->title(), QStringLiteral("ICM Калькулятор"));
    EXPECT_EQ(dialog->poolLabel()->text(), QStringLiteral("Призовой фонд: 800$"));
    EXPECT_EQ(dialog->placesLabel()->text(), QStringLiteral("Призовых мест: 3"));

    // Three players still in, 15,000 each by default; prizes 400, 240, 160.
    ASSERT_EQ(dialog->lineCount(), 3);
    EXPECT_EQ(dialog->playerName(1), QStringLiteral("Вера"));
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(dialog->stackInput(line)->text(), QStringLiteral("15000"));
        EXPECT_EQ(dialog->equityLabel(line)->text(), QStringLiteral("250$")) << "800 / 3 rounded down to 50";
        // The share is taken from the rounded equity: 250 / 800 = 31.25%, shown as 31.3%. The
        // unrounded 266.67 would give 33.3%.
        EXPECT_EQ(dialog->percentLabel(line)->text(), QStringLiteral("31.3%"));
    }
    EXPECT_TRUE(dialog->totalsBox()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->totalChipsLabel()->text(), QString::fromUtf16(u"45\u00A0000"));
    // Sums the rounded equities, 3 × 250 = 750, which leaves 50 of the 800 as the remainder.
    EXPECT_EQ(dialog->distributedLabel()->text(), QStringLiteral("750$"));
    EXPECT_TRUE(dialog->remainderLabel()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->remainderLabel()->text(), QStringLiteral("+50$"));

    // Stacks 30,000 / 10,000 / 0: the chipless player takes no place, the third prize goes to nobody.
    typeInto(dialog->stackInput(0), QStringLiteral("30000"));
    typeInto(dialog->stackInput(1), QStringLiteral("10000"));
    typeInto(dialog->stackInput(2), QStringLiteral("0"));
    dialog->stackInput(0)->setFocus();  // left: the 0 is what the line holds
    typeInto(dialog->stackInput(2), QStringLiteral("-300"));
    // Each equity is rounded down to a multiple of 50 by itself: 360 gives 350 here, and 280 gives
    // 250 on the next line.
    EXPECT_EQ(dialog->equityLabel(0)->text(), QStringLiteral("350$"));  // 0.75 × 400 + 0.25 × 240 = 360
    EXPECT_EQ(dialog->equityLabel(1)->text(), QStringLiteral("250$"));  // 0.25 × 400 + 0.75 × 240 = 280
    EXPECT_EQ(dialog->equityLabel(2)->text(), QStringLiteral("0$"));
    EXPECT_EQ(dialog->stackInput(2)->property("invalid"), true) << "a negative stack is refused: marked";
    EXPECT_EQ(dialog->stackRefusal(2)->text(), QStringLiteral("Не может быть отрицательным"));
    EXPECT_EQ(dialog->stackInput(0)->property("invalid"), false);
    EXPECT_EQ(dialog->totalChipsLabel()->text(), QString::fromUtf16(u"40\u00A0000"))
        << "the refused stack leaves the line at the 0 it took";
    // 800 - 350 - 250 = 200, made up of the 160 of the third prize and the 10 and 30 lost to
    // rounding.
    EXPECT_EQ(dialog->remainderLabel()->text(), QStringLiteral("+200$"))
        << "the unreached third prize included";

    // While another stack is above 0, a chipless player reads "0$". With no chips at all there is
    // nothing to share by, and the label is empty instead.
    for (int line = 0; line < 3; ++line) {
        typeInto(dialog->stackInput(line), QStringLiteral("0"));
    }
    EXPECT_FALSE(dialog->totalsBox()->isVisibleTo(dialog)) << "every stack 0: no result";
    EXPECT_EQ(dialog->equityLabel(0)->text(), QString());
}

TEST_F(IcmDialogTest, ManyPlayersScrollAndAreApproximated) {
    QStringList names;
    for (int i = 1; i <= 12; ++i) {
        names << QStringLiteral("P%1").arg(i);
    }
    seedPlayers(names);
    startGame();
    IcmDialog* dialog = openDialog();
    ASSERT_EQ(dialog->lineCount(), 12);
    // Lets pending layout work finish before the height of the list is read.
    QApplication::processEvents();
    EXPECT_EQ(dialog->playerList()->height(), 300) << "the lines scroll beyond 300 pixels";
    // 12 equal stacks share the 2,400 of the prizes: 200 each.
    EXPECT_EQ(dialog->equityLabel(11)->text(), QStringLiteral("200$"));
    EXPECT_EQ(dialog->percentLabel(11)->text(), QStringLiteral("8.3%"));
}

TEST_F(IcmDialogTest, PrizesAreTheFinalAmountsWhileFinalised) {
    seedPlayers({"Анна", "Борис"});
    tournament().setPayoutStructure({2, {65, 35}});
    // The amounts are handed over with place 2 first, and set before the prizes are finalised.
    // Together they use up the pool of two 200 entries.
    tournament().setFinalPayouts({{2, 100, Json::object()}, {1, 300, Json::object()}});
    tournament().finalizePrizes();
    startGame();
    IcmDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->placesLabel()->text(), QStringLiteral("Призовых мест: 2"));
    EXPECT_EQ(dialog->poolLabel()->text(), QStringLiteral("Призовой фонд: 400$"))
        << "the main pool, as it stands";
    // With equal stacks each player takes either place half the time: 0.5 × 300 + 0.5 × 100 = 200.
    // That is already a multiple of 50, so no remainder is left to show.
    EXPECT_EQ(dialog->equityLabel(0)->text(), QStringLiteral("200$"));
    EXPECT_EQ(dialog->percentLabel(0)->text(), QStringLiteral("50%"));
    EXPECT_FALSE(dialog->remainderLabel()->isVisibleTo(dialog));
}

TEST_F(IcmDialogTest, TypedStacksLastWhileTheClockScreenStaysAndChangeNothing) {
    const QStringList ids = seedPlayers({"Анна", "Борис", "Вера"});
    startGame();
    // Copies on purpose: a reference into the store would follow it and compare equal whatever the
    // dialog did.
    const PlayersState rosterBefore = players().state();
    const TournamentState tournamentBefore = tournament().state();

    IcmDialog* dialog = openDialog();
    typeInto(dialog->stackInput(0), QStringLiteral("40000"));
    // Emptying a field is not typing 0: the line goes back to the default stack at the next
    // opening.
    typeInto(dialog->stackInput(1), QStringLiteral(""));
    closeDialog(dialog);
    EXPECT_EQ(button()->dialog(), nullptr);
    EXPECT_EQ(players().state(), rosterBefore);
    EXPECT_EQ(tournament().state(), tournamentBefore);

    players().addRebuy(ids[1]);
    players().addRebuy(ids[0]);
    dialog = openDialog();
    EXPECT_EQ(dialog->stackInput(0)->text(), QStringLiteral("40000")) << "typed at the earlier opening";
    EXPECT_EQ(dialog->stackInput(1)->text(), QStringLiteral("30000"))
        << "left empty: the default, with the rebuy";
    EXPECT_EQ(dialog->stackInput(2)->text(), QStringLiteral("15000"));
    // Sent to a stack field rather than to the dialog, so the field has to let Escape through.
    QTest::keyClick(dialog->stackInput(2), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(button()->dialog(), nullptr) << "Escape closes it";

    showClockScreen();  // another tab, then back
    startGame();
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The rebuy is in the store and survives the new screen: 15,000 + 15,000 = 30,000.
    EXPECT_EQ(dialog->stackInput(0)->text(), QStringLiteral("30000"))
        << "dropped with the screen that held it";
}

}  // namespace
