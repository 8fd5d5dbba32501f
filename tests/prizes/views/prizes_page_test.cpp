/*
 * Checks the prizes page from the entries in the stores to the texts on screen: how the pool is
 * broken down, how it is split into suggested payouts, and how those are typed over, finalised and
 * reopened. Tests change the stores directly or click and type on the page, then read both the
 * page and the store state. One action button finalises open amounts and reopens finalised ones,
 * so what a click does depends on the state left by the steps before it. Amounts that miss the
 * pool go through a confirmation first. The wording of that confirmation is also tested alone,
 * without a window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "src/app/windows/AppServices.h"
#include "src/app/windows/Screens.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/clock/views/TournamentClockScreen.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/prizes/FinalizationCheck.h"
#include "ui/prizes/views/PayoutCard.h"
#include "ui/prizes/views/PayoutMismatchConfirm.h"
#include "ui/prizes/views/PayoutRow.h"
#include "ui/prizes/views/PoolCard.h"
#include "ui/prizes/views/PoolChangedNotice.h"
#include "ui/prizes/views/PrizesPage.h"

namespace {
using Line = PoolCard::Line;

// Money as the page writes it, "_" standing for the no-break space between digit groups.
QString money(const char* text) {
    // Keeps the no-break space visible in the expected texts: "2_880$" stands for 2, no-break
    // space, 880$. An ordinary space would compare unequal. The input is read as UTF-8 because it
    // may hold Cyrillic or a currency sign.
    return QString::fromUtf8(text).replace(QLatin1Char('_'), QChar(0x00A0));
}

// The prizes page over the real stores, in a shown window.
class PrizesPageTest : public ::testing::Test {
protected:
    // The services come first because the page takes their context. The window is shown and active
    // so that typeInto can give its fields real focus.
    PrizesPageTest() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new PrizesPage(services->context(), &window);
        layout->addWidget(page);
        window.resize(1280, 800);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    TournamentStore& tournament() { return *services->context().tournament; }
    PlayersStore& players() { return *services->context().players; }
    PoolCard& pool() { return *page->poolCard(); }
    PayoutCard& payouts() { return *page->payoutCard(); }
    // Dereferenced without a check, so the index must be below rowCount(). Rows are fetched at
    // each use because their number changes with the payout structure.
    PayoutRow& row(int index) { return *payouts().row(index); }

    void configure(TournamentConfigPatch patch) { tournament().updateConfig(patch); }
    // The Friday game's entries: 10 players, 4 rebuys and 2 add-ons at 200, buy-in 200.
    void seedFriday() {
        // P1 and P2 take a rebuy and an add-on, P3 and P4 a rebuy only. The sum is (10 + 4 + 2) ×
        // 200 = 3,200, the total that the pool card test expects.
        for (int i = 0; i < 10; ++i) {
            const QString id = players().addPlayer(QStringLiteral("P%1").arg(i + 1));
            if (i < 4) {
                players().addRebuy(id);
            }
            if (i < 2) {
                players().addAddon(id);
            }
        }
    }
    // One entrant whose buy-in is the whole main pool.
    void seedMainPool(double amount) {
        // Only the buy-in is set; a rebuy still costs 200 afterwards. A player added later pays
        // this same buy-in, so a second entrant doubles the pool.
        TournamentConfigPatch patch;
        patch.buyIn = amount;
        configure(patch);
        players().addPlayer(QStringLiteral("Solo"));
    }
    // Backspace on the selected text clears the field before the new text is typed, so nothing of
    // the old amount is left in front of it.
    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Collects the amounts in row order, so that one comparison catches a wrong amount as well as
    // a missing or extra row.
    QStringList inputTexts() {
        QStringList texts;
        for (int i = 0; i < payouts().rowCount(); ++i) {
            texts << row(i).input()->text();
        }
        return texts;
    }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    // The order matters at the end of a test: the window and its page are destroyed before the
    // services they read from, and those before the clock and data directory.
    TempDataDir data;
    FakeClock clock;
    std::unique_ptr<AppServices> services;
    QWidget window;
    PrizesPage* page = nullptr;
};

TEST_F(PrizesPageTest, TheTabShowsThePageInTournamentModeOnly) {
    QWidget parent;
    // The parent would delete the screen too. Declared after the parent, the pointer goes first
    // and takes the screen out of it; the other way round, the screen would be deleted twice.
    std::unique_ptr<QWidget> screen(createScreen(Screen::Prizes, services->context(), &parent));
    EXPECT_NE(qobject_cast<PrizesPage*>(screen.get()), nullptr);
    services->context().settings->setGameMode(GameMode::Cash);
    std::unique_ptr<QWidget> cash(createScreen(Screen::Prizes, services->context(), &parent));
    EXPECT_EQ(qobject_cast<PrizesPage*>(cash.get()), nullptr);
}

// The cases run one after another on the same page, so they also check that lines disappear again
// once a setting is switched off. Each case names the lines to be shown; the loop treats the
// others as hidden.
TEST_F(PrizesPageTest, PoolCardShowsTheLinesThatApply) {
    seedFriday();
    const struct {
        const char* name;
        double clubPercent;
        bool bounty;
        double guarantee;
        std::vector<Line> shown;
        std::vector<std::pair<Line, const char*>> values;
    } cases[] = {
        {"plain", 0, false, 0, {Line::Players, Line::Rebuys, Line::Addons}, {}},
        {"club fee",
         10,
         false,
         0,
         {Line::Players, Line::Rebuys, Line::Addons, Line::ClubFee, Line::NetPool, Line::PrizePool},
         {{Line::ClubFee, "-320$"}, {Line::NetPool, "2_880$"}, {Line::PrizePool, "2_880$"}}},
        {"bounties",
         0,
         true,
         0,
         {Line::Players, Line::Rebuys, Line::Addons, Line::BountyPool, Line::MainPool, Line::PrizePool},
         {{Line::BountyPool, "500$"}, {Line::MainPool, "2_700$"}, {Line::PrizePool, "2_700$"}}},
        {"everything, guarantee short",
         10,
         true,
         5000,
         {Line::Players, Line::Rebuys, Line::Addons, Line::ClubFee, Line::NetPool, Line::BountyPool,
          Line::MainPool, Line::PrizePool, Line::Guarantee},
         {{Line::MainPool, "2_380$"}, {Line::PrizePool, "2_380$"}, {Line::Guarantee, "Оверлей: 2_120$"}}},
        {"guarantee met",
         0,
         false,
         3000,
         {Line::Players, Line::Rebuys, Line::Addons, Line::Guarantee},
         {{Line::Guarantee, "Гарант перебит"}}},
    };
    // Each pass sets the same four settings, so nothing carries over from the case before. With
    // everything on, 3,200 - 320 club fee - 500 bounties = 2,380 for the main pool. The bounties
    // count the 10 players at 50 and not the rebuys. The overlay is measured before bounties are
    // taken off: 5,000 - 2,880 = 2,120.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TournamentConfigPatch patch;
        patch.clubPercent = c.clubPercent;
        patch.bountyEnabled = c.bounty;
        patch.bountyAmount = 50;
        patch.guarantee = c.guarantee;
        configure(patch);
        EXPECT_EQ(pool().totalText(), money("3_200$"));
        // Walks the enumeration by number, which needs Guarantee to be its last value and the
        // values to have no gaps. A line added after Guarantee would go unchecked.
        for (int l = 0; l <= static_cast<int>(Line::Guarantee); ++l) {
            const auto line = static_cast<Line>(l);
            const bool expected = std::find(c.shown.begin(), c.shown.end(), line) != c.shown.end();
            EXPECT_EQ(pool().isLineShown(line), expected) << l;
        }
        for (const auto& [line, text] : c.values) {
            EXPECT_EQ(pool().valueText(line), money(text));
        }
    }
    // From here on the settings are those of the last case, with a guarantee of 3,000 met by a
    // pool of 3,200.
    EXPECT_EQ(pool().valueText(Line::Players), QStringLiteral("10"));
    EXPECT_EQ(pool().valueText(Line::Rebuys), QStringLiteral("4"));
    EXPECT_EQ(pool().valueText(Line::Addons), QStringLiteral("2"));
    EXPECT_EQ(pool().labelText(Line::Guarantee), money("Гарант: 3_000$"));
    EXPECT_EQ(pool().valueLabel(Line::Guarantee)->property("pill"), QStringLiteral("green"));
    TournamentConfigPatch club;
    // A fraction of a percent is kept in the label and in the sum: 12.5% of 3,200 is 400.
    club.clubPercent = 12.5;
    configure(club);
    EXPECT_EQ(pool().labelText(Line::ClubFee), QStringLiteral("Клубный сбор (12.5%)"));
    EXPECT_EQ(pool().valueText(Line::ClubFee), money("-400$"));
}

TEST_F(PrizesPageTest, ChoosingAPlaceCountReplacesTypedAmountsAndFinalisingFreezesIt) {
    seedMainPool(1000);
    // Stops the test here if the count is wrong, because row() below would reach past the rows.
    ASSERT_EQ(payouts().rowCount(), 3);
    EXPECT_EQ(inputTexts(), (QStringList{"500", "300", "200"}));
    EXPECT_EQ(row(0).property("firstPlace"), true);
    EXPECT_EQ(row(1).property("firstPlace"), false);
    EXPECT_EQ(row(0).percentLabel()->text(), QStringLiteral("50%"));
    EXPECT_EQ(row(0).suggestedLabel()->text(), QStringLiteral("500$"));
    // Typed only to be lost: the new place count has to replace it with its own suggestion.
    typeInto(row(0).input(), QStringLiteral("450"));

    QComboBox* selector = payouts().placeSelector();
    EXPECT_EQ(selector->currentText(), QStringLiteral("3 призовых места"));
    selector->setFocus();
    // Each Down moves the selection by one and takes effect at once: from 3 places to 4, then to
    // 5. The shares for 5 places add up to 100, so a pool of 1,000 gives 400, 250, 180, 100 and
    // 70.
    QTest::keyClick(selector, Qt::Key_Down);
    QTest::keyClick(selector, Qt::Key_Down);
    EXPECT_EQ(tournament().state().payoutStructure, (PayoutStructure{5, {40, 25, 18, 10, 7}}));
    ASSERT_EQ(payouts().rowCount(), 5);
    EXPECT_EQ(inputTexts(), (QStringList{"400", "250", "180", "100", "70"})) << "typed 450 gave way";

    // The refusal must not block the field, since a valid 20 is typed into it next. That 20
    // replaces the suggested 70 and brings the sum from 1,000 to 950.
    typeInto(row(4).input(), QStringLiteral("-20"));
    EXPECT_EQ(row(4).refusal()->text(), QStringLiteral("Не может быть отрицательным"));
    typeInto(row(4).input(), QStringLiteral("20"));
    click(payouts().actionButton());
    // 950 of a 1,000 pool: asked first.
    ASSERT_NE(payouts().mismatchConfirm(), nullptr);
    click(payouts().mismatchConfirm()->finalizeButton());
    const PayoutFinalization& finalization = tournament().state().payoutFinalization;
    EXPECT_TRUE(finalization.isFinalized);
    ASSERT_EQ(finalization.finalPayouts.size(), 5u);
    EXPECT_EQ(finalization.finalPayouts[4].place, 5);
    EXPECT_EQ(finalization.finalPayouts[4].amount, 20);
    // While finalised, the place count is locked and the inputs give way to plain labels. The same
    // button now offers to edit.
    EXPECT_FALSE(selector->isEnabled());
    EXPECT_TRUE(payouts().finalizedPill()->isVisibleTo(page));
    EXPECT_FALSE(row(0).input()->isVisibleTo(page));
    EXPECT_EQ(row(4).finalLabel()->text(), QStringLiteral("20$"));
    EXPECT_EQ(payouts().actionButton()->text(), QStringLiteral("Редактировать"));

    // A template may bring a count the selector does not offer: it is named, and the rows follow it.
    tournament().unfinalizePrizes();
    // Parentheses make ten shares of 10, which add up to 100. Braces would make a vector of just
    // two elements.
    tournament().setPayoutStructure({10, std::vector<double>(10, 10)});
    EXPECT_EQ(payouts().rowCount(), 10);
    // An index of -1 means no entry is selected, and a combo box shows its placeholder text in
    // that state.
    EXPECT_EQ(selector->currentIndex(), -1);
    EXPECT_EQ(selector->placeholderText(), QStringLiteral("10 призовых мест"));
}

TEST_F(PrizesPageTest, FooterShowsTheRemainderWithItsSign) {
    seedMainPool(1003);
    EXPECT_EQ(payouts().poolLabel()->text(), money("Основной фонд: 1_003$"));
    // Each suggestion is rounded to a whole unit by itself: 501.5, 300.9 and 200.6 become 502, 301
    // and 201. Their sum is 1,004, one more than the pool, so even untouched suggestions can miss
    // it.
    EXPECT_EQ(inputTexts(), (QStringList{"502", "301", "201"}));
    const struct {
        const char* typedFirst;
        const char* total;
        const char* remainder;  // empty: not shown
        const char* tone;
    } cases[] = {
        {"502", "1_004$", "(Остаток: -1$)", "red"},
        {"400", "902$", "(Остаток: +101$)", "yellow"},
        {"501", "1_003$", "", ""},
        {"abc", "502$", "(Остаток: +501$)", "yellow"},
    };
    // The other two rows stay at 301 and 201, so the total is the typed amount plus 502. The
    // remainder is the pool minus that total: 1,003 - 902 = +101, and 1,003 - 1,004 = -1. It is
    // hidden at exactly 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typedFirst);
        typeInto(row(0).input(), QString::fromLatin1(c.typedFirst));
        EXPECT_EQ(payouts().totalLabel()->text(), money(c.total));
        // Compares the property with true for "abc" and false for the numeric cases, so the mark
        // must also go away when a number follows.
        EXPECT_EQ(row(0).input()->property("invalid"), QStringLiteral("abc") == QLatin1String(c.typedFirst))
            << "text that counts as 0 is marked";
        EXPECT_EQ(payouts().remainderLabel()->isVisibleTo(page), *c.remainder != '\0');
        if (*c.remainder != '\0') {
            EXPECT_EQ(payouts().remainderLabel()->text(), money(c.remainder));
            EXPECT_EQ(payouts().remainderLabel()->property("tone"), QString::fromLatin1(c.tone));
        }
    }
}

TEST_F(PrizesPageTest, FollowsTheRosterChangedElsewhereAndFinalAmountsStayFrozen) {
    seedMainPool(1000);
    const QString late = players().addPlayer(QStringLiteral("Late"));
    EXPECT_EQ(pool().valueText(Line::Players), QStringLiteral("2"));
    EXPECT_EQ(pool().totalText(), money("2_000$"));
    // No amount has been typed yet, so the inputs follow the suggestions for the doubled pool.
    EXPECT_EQ(inputTexts(), (QStringList{"1000", "600", "400"}));
    players().eliminatePlayer(late);
    EXPECT_EQ(pool().valueText(Line::Players), QStringLiteral("2")) << "eliminated players are still entries";

    // Raises the sum to 1,000 + 650 + 400 = 2,050 against a pool of 2,000, hence the confirmation
    // that follows.
    typeInto(row(1).input(), QStringLiteral("650"));
    click(payouts().actionButton());
    ASSERT_NE(payouts().mismatchConfirm(), nullptr);
    click(payouts().mismatchConfirm()->finalizeButton());
    // The pool grows by 200 to 2,200. The suggestion for first place moves to 1,100 while the
    // fixed amounts still add up to 2,050, which leaves +150.
    players().addRebuy(late);
    EXPECT_EQ(pool().valueText(Line::Rebuys), QStringLiteral("1"));
    EXPECT_EQ(row(0).suggestedLabel()->text(), money("1_100$"));
    EXPECT_EQ(row(1).finalLabel()->text(), QStringLiteral("650$"))
        << "finalised amounts do not follow the pool";
    EXPECT_EQ(payouts().totalLabel()->text(), money("2_050$"));
    EXPECT_EQ(payouts().remainderLabel()->text(), money("(Остаток: +150$)"));

    click(payouts().actionButton());  // Edit
    EXPECT_FALSE(tournament().state().payoutFinalization.isFinalized);
    // Half, 30% and 20% of 2,200. Neither the typed 650 nor the amounts fixed earlier come back.
    EXPECT_EQ(inputTexts(), (QStringList{"1100", "660", "440"})) << "Edit starts over from the suggestions";
    EXPECT_TRUE(payouts().placeSelector()->isEnabled());
}

// Calls the function directly and needs neither page nor stores. The pool is 18,600 in each case
// and only the payout total varies; a difference of 1 is already reported, so there is no
// tolerance.
TEST(PayoutMismatchText, NamesTheDifferenceEitherWayAndNothingWhenTheAmountsMatch) {
    const struct {
        const char* lang;
        double total;
        const char* text;  // empty: nothing to confirm
    } cases[] = {
        {"ru", 19'300, "Выплаты на 700₴ больше фонда"},
        {"ru", 17'900, "Выплаты на 700₴ меньше фонда"},
        {"ru", 18'600, ""},
        {"en", 20'600, "Payouts exceed the pool by 2_000₴"},
        {"en", 18'599, "Payouts fall short of the pool by 1₴"},
        {"en", 18'600, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.total));
        const QString lang = QString::fromLatin1(c.lang);
        // The lookup asks the function for the language; the capture by value gives it its own
        // copy.
        const TextLookup texts([lang] { return lang; });
        const std::optional<QString> text = payoutMismatchText(c.total, 18'600, QStringLiteral("₴"), texts);
        // A missing result is turned into an empty text, so the cases can write "nothing to
        // confirm" as "".
        EXPECT_EQ(text.value_or(QString()), money(c.text));
    }
}

// The second and third rows stay at 300 and 200, so the first decides the sum: 1,200 makes 1,700,
// 0 makes 500, and 500 meets the pool of 1,000.
TEST_F(PrizesPageTest, FinalisingAmountsThatMissThePoolAsksFirstAndCancelKeepsThemOpen) {
    seedMainPool(1000);
    const struct {
        const char* typedFirst;
        const char* question;  // empty: finalised at once
    } cases[] = {
        {"1200", "Выплаты на 700$ больше фонда"},
        {"0", "Выплаты на 500$ меньше фонда"},
        {"500", ""},
    };
    // The order of the cases matters. The matching amount comes last because it finalises the
    // prizes, and the inputs are no longer open for typing after that.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typedFirst);
        typeInto(row(0).input(), QString::fromLatin1(c.typedFirst));
        click(payouts().actionButton());
        PayoutMismatchConfirm* confirm = payouts().mismatchConfirm();
        if (*c.question == '\0') {
            EXPECT_EQ(confirm, nullptr);
            EXPECT_TRUE(tournament().state().payoutFinalization.isFinalized);
            continue;
        }
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->mismatchLabel()->text(), QString::fromUtf8(c.question));
        EXPECT_FALSE(tournament().state().payoutFinalization.isFinalized)
            << "nothing fixed before the answer";
        click(confirm->cancelButton());
        // Carries out pending deleteLater calls, which otherwise wait for an event loop that the
        // test does not return to. The local pointer is not used past this point.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(payouts().mismatchConfirm(), nullptr);
        EXPECT_FALSE(tournament().state().payoutFinalization.isFinalized);
        EXPECT_EQ(row(0).input()->text(), QString::fromLatin1(c.typedFirst)) << "the typed amount stays";
    }

    // The operator may still finalise amounts that miss the pool.
    click(payouts().actionButton());  // Edit
    typeInto(row(0).input(), QStringLiteral("1200"));
    click(payouts().actionButton());
    ASSERT_NE(payouts().mismatchConfirm(), nullptr);
    click(payouts().mismatchConfirm()->finalizeButton());
    const PayoutFinalization& finalization = tournament().state().payoutFinalization;
    EXPECT_TRUE(finalization.isFinalized);
    EXPECT_EQ(finalization.finalPayouts.at(0).amount, 1200);
    // The pool is recorded as it stood when the amounts were fixed, 1,000, and not as the payout
    // sum of 1,700. This gives later pool changes something to be measured against.
    EXPECT_EQ(finalization.finalizedMainPool, 1000);
}

// A clock screen and the prizes page share one set of stores, and each has its own notice. The
// clock screen is never shown, which is why both are asked through isVisibleTo.
TEST_F(PrizesPageTest, APoolThatMovesAfterFinalisingIsPointedOutHereAndOnTheClock) {
    TournamentClockScreen clockScreen(services->context());
    // Returns what the page says and on each call also checks that the clock screen agrees, so
    // that one check covers both notices.
    const auto shown = [&] {
        const bool onPage = page->poolChangedNotice()->isVisibleTo(page);
        EXPECT_EQ(clockScreen.poolChangedNotice()->isVisibleTo(&clockScreen), onPage) << "both say the same";
        return onPage;
    };
    seedMainPool(1000);
    // Taken while there is a single player, so front() is that one. The id is copied because the
    // roster changes below.
    const QString solo = players().state().players.front().id;

    // Before finalising, the pool may move freely.
    const QString early = players().addPlayer(QStringLiteral("Early"));
    EXPECT_FALSE(shown());
    players().removePlayer(early);

    click(payouts().actionButton());  // the suggestions split the pool exactly
    ASSERT_TRUE(tournament().state().payoutFinalization.isFinalized);
    EXPECT_FALSE(shown());
    players().eliminatePlayer(solo);
    EXPECT_FALSE(shown()) << "a bust-out leaves the pool as it was";
    players().restorePlayer(solo);

    // Each change after a fresh finalisation at the pool as it then is.
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"late entry", [&] { players().addPlayer(QStringLiteral("Late")); }},
        {"rebuy", [&] { players().addRebuy(solo); }},
        {"add-on", [&] { players().addAddon(solo); }},
    };
    // The first pass starts finalised as well, from the click above. Edit clears the notice, and
    // the second click fixes suggestions for the current pool: 1,000, then 2,000, then 2,200. Each
    // of these splits 50/30/20 into whole amounts, so no confirmation comes between and the
    // assertion below holds.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        if (tournament().state().payoutFinalization.isFinalized) {
            click(payouts().actionButton());  // Edit: the amounts start over from the pool as it is
            EXPECT_FALSE(shown());
            click(payouts().actionButton());
        }
        ASSERT_TRUE(tournament().state().payoutFinalization.isFinalized);
        EXPECT_FALSE(shown());
        // The change comes after a check that no notice is shown, so the notice can only be due to
        // this change.
        c.change();
        EXPECT_TRUE(shown());
        EXPECT_EQ(page->poolChangedNotice()->textLabel()->text(),
                  QStringLiteral("Фонд изменился после фиксации выплат"));
    }
}

}  // namespace
