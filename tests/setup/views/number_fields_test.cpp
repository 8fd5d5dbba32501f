/*
 * Puts number fields from different forms through one script: type a number that must be refused,
 * leave, check that the kept value is unchanged and the reason is shown, then type "1e6" and check
 * that it is taken as 1. A table row knows how to open its form and returns a FieldUnderTest,
 * which hides whether the number is kept in a store, in the form or in an emitted signal. Each row
 * gets new stores and a new page, so no row sees another's changes. The loop at the end holds the
 * checks for all of them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "src/app/windows/AppServices.h"
#include "src/base/Ids.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/core/AmountCheck.h"
#include "ui/core/Format.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/players/views/BulkAddDialog.h"
#include "ui/players/views/RowEditors.h"
#include "ui/prizes/FinalAmounts.h"
#include "ui/prizes/IcmStacks.h"
#include "ui/prizes/PrizePool.h"
#include "ui/prizes/views/IcmDialog.h"
#include "ui/prizes/views/PayoutCard.h"
#include "ui/prizes/views/PayoutRow.h"
#include "ui/setup/views/CashSettingsForm.h"
#include "ui/setup/views/RebuyTypesCard.h"
#include "ui/setup/views/TournamentSettingsCard.h"
#include "ui/staff/views/StaffFormDialog.h"

namespace {

// One number field of a real form, as a case drives it.
struct FieldUnderTest {
    // Both pointers are borrowed from the form, and the functions below may hold such pointers
    // too. They are good only until the next freshStores() destroys the page.
    QLineEdit* field = nullptr;
    FieldRefusal* refusal = nullptr;
    // The value the form keeps (the store's, or what the form last handed on).
    std::function<double()> stored;
    // Leaves the field: Tab out of it, or Enter where the form takes its number on confirming.
    std::function<void()> leave;
};

// The forms over the real stores, each built in a page of its own inside one shown window.
// Public: each case's lambda builds its form through the fixture it is handed.
class NumberFieldsTest : public ::testing::Test {
public:
    NumberFieldsTest() {
        window.resize(1280, 900);
        // The window takes ownership of the layout. newPage() finds it again through
        // window.layout().
        new QVBoxLayout(&window);
        window.show();
        // Needed for real focus changes: a field in an inactive window does not get the focus
        // events that Tab should cause.
        QApplication::setActiveWindow(&window);
    }

    // Each case starts from the defaults, in a data folder of its own.
    void freshStores() {
        // The page goes first because its form is built over the services, and the services go
        // before their data folder is replaced.
        page.reset();
        services.reset();
        data = std::make_unique<TempDataDir>();
        services = std::make_unique<AppServices>(testServicesOptions(*data, clock));
        // Assigns new contents to the same object, so a reference to icmMemory handed to a dialog
        // stays valid. A stack typed in one case would otherwise reappear in another.
        icmMemory = IcmStackMemory();
        handedOn = 0;
    }

    // Looks the services up on each call. A function that goes through here reads the current
    // stores even if it was made before freshStores() replaced them.
    AppContext& context() { return services->context(); }
    TournamentStore& tournament() { return *context().tournament; }

    // A fresh page in the window for one case's form; the page goes with the case.
    QWidget* newPage() {
        page = std::make_unique<QWidget>();
        // The page now has two owners, the window and the unique_ptr. That works because a widget
        // leaves its parent when deleted, and because page is declared after window and so is
        // destroyed before it.
        page->setParent(&window);
        window.layout()->addWidget(page.get());
        page->resize(window.size());
        page->show();
        return page.get();
    }

    template <typename Widget>
    Widget* place(Widget* widget) {
        // Adding the widget to the layout makes it a child of the page, so the returned pointer is
        // borrowed. newPage() must come first, and one call per page is the limit, since a widget
        // can have only one layout.
        auto* layout = new QVBoxLayout(page.get());
        layout->addWidget(widget);
        page->show();
        // Lets the pending show and layout events run, so the form is laid out before any key
        // reaches it.
        QApplication::processEvents();
        return widget;
    }

    static void tabOut(QLineEdit* field) { QTest::keyClick(field, Qt::Key_Tab); }
    static void pressEnter(QLineEdit* field) { QTest::keyClick(field, Qt::Key_Return); }

    FakeClock clock;
    QWidget window;
    std::unique_ptr<TempDataDir> data;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<QWidget> page;
    IcmStackMemory icmMemory;
    double handedOn = 0;  // what a pop-up or dialog last emitted
};

// Selects the field's text and types over it, key by key, as the operator does.
void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

const QString kNegative = QStringLiteral("Не может быть отрицательным");
const QString kPercent = QStringLiteral("Процент — от 0 до 100");
QString tooLarge(const char* bound) {
    // Builds the expected line with non-breaking spaces between the digit groups. They look like
    // plain spaces in source, so the bound is written with underscores: "1_000" becomes 1, U+00A0,
    // 000.
    return QStringLiteral("Слишком большое число: не больше ") +
           QString::fromUtf8(bound).replace(QLatin1Char('_'), QChar(0x00A0));
}

struct FormCase {
    const char* name;
    // Runs after freshStores(), so whatever a form needs beforehand, such as players or a rebuy
    // type, is set up inside it.
    std::function<FieldUnderTest(NumberFieldsTest&)> open;
    const char* refused;  // a number the field must not take
    QString reason;       // the line under the field (Russian interface)
    // What the field shows after the operator leaves the refused text; empty: the typed text stays there
    // for correcting (a dialog or pop-up that takes its number only on confirming).
    const char* shownAfterRefusal;
    // What it shows after taking "1e6"; empty where a pop-up hands the number on and its page closes it.
    const char* shownAfterTaking;
};

TEST_F(NumberFieldsTest, EveryFormRefusesTheSameWayKeepsItsValueAndShowsWhatItTook) {
    using Self = NumberFieldsTest;
    // The table is built before the first freshStores(), while services is still null. The stored
    // function may therefore reach the store only when it is called, never while the row is being
    // made.
    const auto settingsField = [](TournamentSettingsCard::Field field, std::function<double()> stored) {
        return [field, stored](Self& t) {
            t.newPage();
            auto* card = t.place(new TournamentSettingsCard(t.context()));
            QLineEdit* input = card->field(field);
            // Captures the pointer itself, as the local variable is gone by the time the loop
            // leaves the field.
            return FieldUnderTest{input, card->refusal(field), stored, [input] { tabOut(input); }};
        };
    };
    const auto cashField = [](CashField field) {
        return [field](Self& t) {
            t.newPage();
            auto* form = t.place(new CashSettingsForm(t.context()));
            QLineEdit* input = form->field(field);
            // Here the value is read through the fixture, by the same field key that picked the
            // input.
            return FieldUnderTest{
                input, form->refusal(field),
                [&t, field] { return cashFieldValue(t.tournament().state().cashConfig, field); },
                [input] { tabOut(input); }};
        };
    };
    // The last two columns follow from each form's starting value. Buy-in starts at 200, so
    // refusing "-200" brings "200" back. The guarantee of 2000000000000 is above the bound of
    // 1000000000000. The text of 23 digits does not even fit a 64-bit integer, and must be refused
    // as too large, not cut down to some limit and stored.
    const FormCase cases[] = {
        {"settings card, buy-in",
         settingsField(TournamentSettingsCard::BuyIn, [this] { return tournament().state().config.buyIn; }),
         "-200", kNegative, "200", "1"},
        {"settings card, club share",
         settingsField(TournamentSettingsCard::ClubPercent,
                       [this] { return tournament().state().config.clubPercent; }),
         "150", kPercent, "0", "1"},
        {"settings card, guarantee",
         settingsField(TournamentSettingsCard::Guarantee,
                       [this] { return tournament().state().config.guarantee; }),
         "2000000000000", tooLarge("1_000_000_000_000"), "0", "1"},
        {"settings card, a saturating slip",
         settingsField(TournamentSettingsCard::StartingChips,
                       [this] { return tournament().state().config.startingChips; }),
         "99999999999999999999999", tooLarge("1_000_000_000_000"), "15000", "1"},
        {"rebuy type, price",
         [](Self& t) {
             RebuyType type{newId(), QStringLiteral("Ребай"), 300, 20000, false};
             TournamentConfigPatch patch;
             // The list is set before the card is built, so that rows().front() has a row to refer
             // to. Its price of 300 is what the field must show again after the refusal.
             patch.rebuyTypes = std::vector<RebuyType>{type};
             t.tournament().updateConfig(patch);
             t.newPage();
             auto* card = t.place(new RebuyTypesCard(t.context()));
             QLineEdit* input = card->rows().front().price;
             return FieldUnderTest{input, card->rows().front().priceRefusal,
                                   [&t] { return t.tournament().state().config.rebuyTypes.front().price; },
                                   [input] { tabOut(input); }};
         },
         "-300", kNegative, "300", "1"},
        {"cash settings, minimum buy-in", cashField(CashField::MinBuyIn), "-100", kNegative, "100", "1"},
        {"cash settings, rake", cashField(CashField::Rake), "101", kPercent, "0", "1"},
        {"cash settings, break length", cashField(CashField::BreakDuration), "-15", kNegative, "15", "1"},
        {"final amount of a paid place",
         [](Self& t) {
             // Ten players feed the prize pool, from which the first place gets the 1000 that the
             // row expects to see again.
             for (int i = 0; i < 10; ++i) {
                 t.context().players->addPlayer(QStringLiteral("P%1").arg(i));
             }
             t.newPage();
             auto* card = t.place(new PayoutCard(t.context()));
             const TournamentState& state = t.tournament().state();
             // The pool is computed here and handed to the card, from the same state the card
             // receives as its second argument.
             card->showPayouts(
                 computePrizePool(state.config, t.context().players->state().players, state.payoutStructure),
                 state);
             QApplication::processEvents();  // rows added to a shown card appear on the next pass
             QLineEdit* input = card->row(0)->input();
             // An edited amount is read from the card's own final amounts, not from the tournament
             // store.
             return FieldUnderTest{input, card->row(0)->refusal(),
                                   [card] { return card->finalAmounts().amounts().at(0); },
                                   [input] { tabOut(input); }};
         },
         "-1000", kNegative, "1000", "1"},
        {"ICM stack",
         [](Self& t) {
             for (int i = 0; i < 3; ++i) {
                 t.context().players->addPlayer(QStringLiteral("P%1").arg(i));
             }
             t.newPage();
             // The page is the parent, so the dialog is deleted with it. It also receives the
             // fixture's icmMemory, where the typed stacks can be read from outside.
             auto* dialog = new IcmDialog(t.page.get(), t.context(), t.icmMemory);
             dialog->open();
             QApplication::processEvents();
             QLineEdit* input = dialog->stackInput(0);
             return FieldUnderTest{
                 input, dialog->stackRefusal(0),
                 [&t] {
                     // Stacks are remembered as text, so the first player's text is looked up and
                     // then turned into a number. Before any typing it gives the 15000 that the
                     // field shows.
                     const Player& first = t.context().players->state().players.front();
                     return checkStackText(t.icmMemory.textFor(first, t.tournament().state().config))
                         .valueOrZero();
                 },
                 [input] { tabOut(input); }};
         },
         "-300", kNegative, "15000", "1"},
        {"staff rate",
         [](Self& t) {
             t.newPage();
             StaffFormValues initial;
             initial.name = QStringLiteral("Анна");
             initial.rate = QStringLiteral("150");
             // The dialog reports its rate only when submitted, so until then nothing has been
             // handed on. Starting from the same 150 as the field gives the refusal check a value
             // that a wrong submit would change.
             t.handedOn = 150;
             auto* dialog = new StaffFormDialog(t.page.get(), *t.context().texts,
                                                StaffFormDialog::Purpose::Edit, initial);
             // The dialog is also the receiver, so the connection ends with it and the lambda
             // cannot run after the dialog is gone.
             QObject::connect(dialog, &StaffFormDialog::submitted, dialog,
                              [&t](const StaffFormValues& typed) { t.handedOn = typedRate(typed); });
             dialog->open();
             QApplication::processEvents();
             QLineEdit* input = dialog->rateInput();
             return FieldUnderTest{input, dialog->rateRefusal(), [&t] { return t.handedOn; },
                                   [input, dialog] {
                                       // Tab alone makes the field settle its text, and Enter in
                                       // the name field then tries to submit. With "-1000" the
                                       // submit must be held back; with "1e6" the field shows 1
                                       // and 1 is handed on.
                                       tabOut(input);
                                       pressEnter(dialog->nameInput());
                                   }};
         },
         "-1000", kNegative, "", "1"},
        {"extra sale",
         [](Self& t) {
             t.newPage();
             auto* editor = new ExtraSaleEditor(t.page.get(), *t.context().texts);
             // handedOn is 0 after freshStores(), so a confirm that let "-5" through would show as
             // a change.
             QObject::connect(editor, &ExtraSaleEditor::confirmed, editor,
                              [&t](const QString&, double amount) { t.handedOn = amount; });
             editor->showUnder(t.page.get());
             // The kind of sale is chosen before the amount is typed, so that Enter has a complete
             // sale to confirm.
             editor->choose(QStringLiteral("drinks"));
             QLineEdit* input = editor->amountField();
             return FieldUnderTest{input, editor->refusal(), [&t] { return t.handedOn; },
                                   [input] { pressEnter(input); }};
         },
         "-5", kNegative, "", ""},
        {"bonus chips",
         [](Self& t) {
             t.newPage();
             // Matches the "500" the editor opens with, as nothing has been confirmed yet.
             t.handedOn = 500;
             auto* editor = new BonusEditor(t.page.get(), *t.context().texts, QStringLiteral("500"));
             QObject::connect(editor, &BonusEditor::confirmed, editor,
                              [&t](qint64 chips) { t.handedOn = static_cast<double>(chips); });
             editor->showUnder(t.page.get());
             QLineEdit* input = editor->field();
             return FieldUnderTest{input, editor->refusal(), [&t] { return t.handedOn; },
                                   [input] { pressEnter(input); }};
         },
         "-500", kNegative, "", ""},
        {"bulk add count",
         [](Self& t) {
             t.newPage();
             auto* dialog = new BulkAddDialog(t.page.get(), *t.context().texts, 5, 0);
             dialog->openForTyping();
             QApplication::processEvents();
             QLineEdit* input = dialog->countField();
             // The count is read straight from the dialog, which opens with 5, so Tab is enough
             // and nothing has to be confirmed. The bound here is 1000, and 5000 goes over it.
             return FieldUnderTest{input, dialog->refusal(), [dialog] { return double(dialog->count()); },
                                   [input] { tabOut(input); }};
         },
         "5000", tooLarge("1_000"), "5", "1"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshStores();
        const FieldUnderTest f = c.open(*this);
        ASSERT_NE(f.field, nullptr);
        ASSERT_NE(f.refusal, nullptr);
        // Read before the first key, since typing may change the value at once in some forms.
        const double before = f.stored();

        typeInto(f.field, QString::fromLatin1(c.refused));
        f.leave();
        EXPECT_EQ(f.stored(), before) << "a refused number changes nothing";
        // isVisible() is true only if all parents are shown as well, which is why the window, the
        // pages and the dialogs are really opened.
        EXPECT_TRUE(f.refusal->isVisible());
        EXPECT_EQ(f.refusal->text(), c.reason);
        EXPECT_TRUE(f.field->property("invalid").toBool());
        const QString afterRefusal = QString::fromLatin1(c.shownAfterRefusal);
        // An empty column means that the refused text stays: the staff rate still reads "-1000",
        // while the buy-in is back at "200".
        EXPECT_EQ(f.field->text(), afterRefusal.isEmpty() ? QString::fromLatin1(c.refused) : afterRefusal);

        // Typed over a field that has just been refused, so the same step also shows that an
        // accepted number clears the reason and the mark.
        typeInto(f.field, QStringLiteral("1e6"));
        f.leave();
        EXPECT_EQ(f.stored(), 1) << "the leading digits rule: 1e6 is 1";
        EXPECT_FALSE(f.refusal->isVisible());
        EXPECT_FALSE(f.field->property("invalid").toBool());
        // Pop-ups that hand the number on have an empty text here, and what their field shows
        // afterwards is left unchecked.
        if (*c.shownAfterTaking != '\0') {
            EXPECT_EQ(f.field->text(), QString::fromLatin1(c.shownAfterTaking)) << "what it took, not 1e6";
        }
    }
    // Deletes the last form while everything it refers to still exists. Left to the destructor,
    // icmMemory would go before the page, because it is declared after it.
    page.reset();
}

}  // namespace
