/*
 * Checks how typing in the cash settings form becomes stored settings, first through the step that
 * turns text into a patch, then through the real form on real services. Keystrokes are sent to a
 * field, the result is read back from the tournament store, and the field's text and the message
 * are checked beside it. Stored value and shown text may differ while a field has the focus: a
 * refused negative stays visible until the focus leaves.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <limits>

#include "src/app/AppServices.h"
#include "support/FakeClock.h"
#include "support/TempDataDir.h"
#include "support/TestServices.h"
#include "ui/core/SettingsStore.h"
#include "ui/core/TournamentStore.h"
#include "ui/core/views/ActionMessage.h"
#include "ui/setup/CashSettingsInput.h"
#include "ui/setup/views/CashSettingsForm.h"

namespace {

// Leading digits count and what follows is dropped, so 12abc gives 12 and 7.9 gives 7; text with
// no digits gives 0. A number too large for int is held at its maximum. Only a break field with a
// real negative number raises the flag.
TEST(CashFieldEdit, ReadsWholeNumbersAndKeepsBreaksFromGoingNegative) {
    const struct {
        CashField field;
        const char* text;
        double stored;
        bool refused;
    } cases[] = {
        {CashField::SmallBlind, "25", 25, false},
        {CashField::BigBlind, "12abc", 12, false},
        {CashField::MinBuyIn, "7.9", 7, false},
        {CashField::Rake, "", 0, false},
        {CashField::Rake, "abc", 0, false},
        {CashField::SmallBlind, "-5", -5, false},  // money is not checked: the form takes what is typed
        {CashField::BreakInterval, "-30", 0, true},
        {CashField::BreakDuration, "-1", 0, true},
        {CashField::BreakDuration, "-", 0, false},  // nothing typed yet but the sign
        {CashField::BreakInterval, "99999999999", std::numeric_limits<int>::max(), false},
    };
    for (const auto& c : cases) {
        const CashFieldEdit edit = cashFieldEdit(c.field, QString::fromLatin1(c.text));
        EXPECT_EQ(cashFieldValue(edit.patch.appliedTo(CashConfig{}), c.field), c.stored) << c.text;
        EXPECT_EQ(edit.negativeStoredAsZero, c.refused) << c.text;
    }
}

class CashFormTest : public ::testing::Test {
protected:
    // Cash mode is set before the form is built. The form is shown and made the active window
    // because the focus changes that the tests rely on need one.
    CashFormTest() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        services->context().settings->setGameMode(GameMode::Cash);
        form = std::make_unique<CashSettingsForm>(services->context());
        form->resize(1040, 800);
        form->show();
        QApplication::setActiveWindow(form.get());
    }

    const CashConfig& config() { return services->context().tournament->state().cashConfig; }

    // Selects the field's text and types over it, key by key, as the operator does.
    void typeInto(CashField field, const QString& text) {
        QLineEdit* input = form->field(field);
        input->setFocus();
        input->selectAll();
        // Backspace removes the selection, so an empty text leaves an empty field. The keys then
        // arrive singly: for -30 the form sees -, -3 and -30, each an edit of its own.
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClicks(input, text);
    }

    // Members are destroyed from the last up: the form goes first, then the services it was built
    // on, then the clock and the data directory they were given.
    TempDataDir data;
    FakeClock clock;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<CashSettingsForm> form;
};

TEST_F(CashFormTest, ShowsTheStoredSettings) {
    const struct {
        CashField field;
        const char* text;
    } cases[] = {{CashField::SmallBlind, "1"},      {CashField::BigBlind, "2"},
                 {CashField::MinBuyIn, "100"},      {CashField::Rake, "0"},
                 {CashField::BreakInterval, "120"}, {CashField::BreakDuration, "15"}};
    for (const auto& c : cases) {
        EXPECT_EQ(form->field(c.field)->text(), QString::fromLatin1(c.text));
    }
}

TEST_F(CashFormTest, EmptyingAFieldStoresZeroAtOnce) {
    for (const CashField field : {CashField::SmallBlind, CashField::BigBlind, CashField::MinBuyIn,
                                  CashField::BreakInterval, CashField::BreakDuration}) {
        typeInto(field, QString());
        EXPECT_EQ(cashFieldValue(config(), field), 0) << static_cast<int>(field);
        EXPECT_EQ(form->field(field)->text(), QString()) << "the emptied field stays empty while typing";
    }
}

TEST_F(CashFormTest, EachKeystrokeIsStored) {
    typeInto(CashField::BreakInterval, QStringLiteral("90"));
    EXPECT_EQ(config().breakIntervalMin, 90);
    typeInto(CashField::Rake, QStringLiteral("5"));
    EXPECT_EQ(config().rake, 5);
    EXPECT_TRUE(form->message()->isHidden());
}

TEST_F(CashFormTest, NegativeBreakIsStoredAsZeroAndSaysSo) {
    for (const CashField field : {CashField::BreakInterval, CashField::BreakDuration}) {
        typeInto(field, QStringLiteral("-30"));
        EXPECT_EQ(cashFieldValue(config(), field), 0);
        EXPECT_EQ(form->field(field)->text(), QStringLiteral("-30"))
            << "the typing is not rewritten under the hand";
        EXPECT_FALSE(form->message()->isHidden());
        EXPECT_EQ(form->message()->text(),
                  QStringLiteral("Перерыв не может быть отрицательным: сохранено 0"));
        // Moving the focus to another field ends the editing here; only then is -30 replaced by 0.
        form->field(CashField::SmallBlind)->setFocus();
        EXPECT_EQ(form->field(field)->text(), QStringLiteral("0"))
            << "leaving the field shows what was stored";
        EXPECT_FALSE(form->message()->isHidden()) << "the notice stays until the next edit";
    }
    typeInto(CashField::BreakDuration, QStringLiteral("10"));
    EXPECT_EQ(config().breakDurationMin, 10);
    EXPECT_TRUE(form->message()->isHidden()) << "the next accepted edit clears the notice";
}

}  // namespace
