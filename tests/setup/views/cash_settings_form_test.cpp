/*
 * Tests the cash game settings at two levels: first the rule that turns typed text into a change
 * or a refusal, then the form that applies it at each key press. An accepted text is stored at
 * once and clears an earlier refusal. A refused one stays on screen until the operator leaves the
 * field, then gives way to the stored value, while the reason stays below. The form tests run real
 * key events through a shown window over a full set of services.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <optional>

#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/setup/CashSettingsInput.h"
#include "ui/setup/views/CashSettingsForm.h"

namespace {

// Reading takes the leading digits and stops at the first character that does not fit: "12abc"
// gives 12 and "7.9" gives 7. Text with no digits counts as 0, but a lone minus sign is refused.
TEST(CashFieldEdit, ReadsWholeNumbersAndRefusesWhatAFieldCannotHold) {
    const struct {
        CashField field;
        const char* text;
        std::optional<double> stored;  // none: refused, nothing changes
    } cases[] = {
        {CashField::SmallBlind, "25", 25},
        {CashField::BigBlind, "12abc", 12},
        {CashField::MinBuyIn, "7.9", 7},
        {CashField::Rake, "", 0},
        {CashField::Rake, "abc", 0},
        {CashField::SmallBlind, "-5", std::nullopt},
        {CashField::Rake, "101", std::nullopt},
        {CashField::BreakInterval, "-30", std::nullopt},
        {CashField::BreakDuration, "-1", std::nullopt},
        {CashField::BreakDuration, "-", std::nullopt},  // only the sign yet: a negative number begins
        {CashField::BreakInterval, "99999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        const CashFieldEdit edit = cashFieldEdit(c.field, QString::fromLatin1(c.text));
        // A patch and a refusal exclude each other. Every text gives exactly one of them, which
        // these two checks confirm together.
        EXPECT_EQ(edit.patch.has_value(), c.stored.has_value()) << c.text;
        EXPECT_EQ(edit.typed.isRefused(), !c.stored.has_value()) << c.text;
        if (edit.patch && c.stored) {
            // Applies the patch to a default config and reads the same field back, so a patch that
            // set the wrong field would be caught.
            EXPECT_EQ(cashFieldValue(edit.patch->appliedTo(CashConfig{}), c.field), *c.stored) << c.text;
        }
    }
}

class CashFormTest : public ::testing::Test {
protected:
    CashFormTest() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        // Puts the stores in cash mode before the form is built over them.
        services->context().settings->setGameMode(GameMode::Cash);
        form = std::make_unique<CashSettingsForm>(services->context());
        form->resize(1040, 800);
        form->show();
        // Qt gives keyboard focus only inside the active window. Without this, setFocus() would
        // not bring the focus changes that the leaving checks rely on.
        QApplication::setActiveWindow(form.get());
    }

    const CashConfig& config() { return services->context().tournament->state().cashConfig; }

    // Selects the field's text and types over it, key by key, as the operator does.
    void typeInto(CashField field, const QString& text) {
        QLineEdit* input = form->field(field);
        input->setFocus();
        input->selectAll();
        // Empties the field even when there is nothing to type afterwards: keyClicks sends no key
        // at all for an empty text.
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClicks(input, text);
    }

    // The order matters: services use the folder and the clock, and the form uses the services.
    // Members are destroyed in reverse, so the form goes first.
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
    // Rake is not in the list because it already shows 0 by default, so a stored zero would prove
    // nothing.
    for (const CashField field : {CashField::SmallBlind, CashField::BigBlind, CashField::MinBuyIn,
                                  CashField::BreakInterval, CashField::BreakDuration}) {
        typeInto(field, QString());
        EXPECT_EQ(cashFieldValue(config(), field), 0) << static_cast<int>(field);
        EXPECT_EQ(form->field(field)->text(), QString()) << "the emptied field stays empty while typing";
    }
}

TEST_F(CashFormTest, EachKeystrokeIsStored) {
    typeInto(CashField::BreakInterval, QStringLiteral("90"));
    // Read without leaving the field, so the value must have been stored by the keys alone.
    EXPECT_EQ(config().breakIntervalMin, 90);
    typeInto(CashField::Rake, QStringLiteral("5"));
    EXPECT_EQ(config().rake, 5);
    EXPECT_TRUE(form->refusal(CashField::Rake)->isHidden());
}

TEST_F(CashFormTest, NegativeBreakIsRefusedAndTheFieldSaysSo) {
    for (const CashField field : {CashField::BreakInterval, CashField::BreakDuration}) {
        const double before = cashFieldValue(config(), field);
        typeInto(field, QStringLiteral("-30"));
        // Emptying a field stores 0 at once, and typeInto begins by emptying it. For the old value
        // to be here, the refusal must bring back what was held before the typing, for instance
        // 120 for the interval.
        EXPECT_EQ(cashFieldValue(config(), field), before) << "nothing is stored";
        EXPECT_EQ(form->field(field)->text(), QStringLiteral("-30"))
            << "the typing is not rewritten under the hand";
        EXPECT_FALSE(form->refusal(field)->isHidden());
        EXPECT_EQ(form->refusal(field)->text(), QStringLiteral("Не может быть отрицательным"));
        // Moving the focus to any other field is what counts as leaving this one.
        form->field(CashField::SmallBlind)->setFocus();
        EXPECT_EQ(form->field(field)->text(), QString::number(before))
            << "leaving the field shows what is kept";
        EXPECT_FALSE(form->refusal(field)->isHidden()) << "the reason stays until the next edit";
    }
    // The refusal from the last round of the loop is still showing on this field, so hiding it
    // must be the work of this edit.
    typeInto(CashField::BreakDuration, QStringLiteral("10"));
    EXPECT_EQ(config().breakDurationMin, 10);
    EXPECT_TRUE(form->refusal(CashField::BreakDuration)->isHidden()) << "the next accepted edit clears it";
}

}  // namespace
