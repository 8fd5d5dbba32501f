/*
 * Drives the tournament setup page with typed keys, clicks and direct calls to its cards, and
 * checks what lands in the stores, what the widgets show and which commands reach the host. The
 * fixture builds fresh services over a temporary data directory and puts the page in a shown
 * window. Field edits reach the tournament store at once, while a background picture is stored
 * only after the host's answer, which a test gives by call index. Template saves work the other
 * way round: the template is listed first, and a host refusal leaves it listed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "src/app/windows/AppServices.h"
#include "src/app/windows/Screens.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeHostCommands.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/core/views/ActionMessage.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/core/views/ToggleSwitch.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/setup/StructureFile.h"
#include "ui/setup/views/BackgroundCard.h"
#include "ui/setup/views/LoadTemplateConfirm.h"
#include "ui/setup/views/RebuyTypesCard.h"
#include "ui/setup/views/SaveTemplateDialog.h"
#include "ui/setup/views/SetupPage.h"
#include "ui/setup/views/TemplateCard.h"
#include "ui/setup/views/TemplatesPanel.h"
#include "ui/setup/views/TournamentSettingsCard.h"

namespace {

// The setup page over the real stores, with a host that answers only what a test tells it to.
class SetupPageTest : public ::testing::Test {
protected:
    // The host goes into the context before the page is built from it. The window has to be shown
    // and made active, because Qt gives keyboard focus only to a widget of the active window and
    // typeInto depends on focus.
    SetupPageTest() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        services->context().host = &host;
        window.resize(1280, 900);
        // The window owns the page as its child. A test may still delete the page early: Qt then
        // takes it off the child list, so it is not deleted twice.
        page = new SetupPage(services->context(), &window);
        page->resize(window.size());
        window.show();
        QApplication::setActiveWindow(&window);
    }

    TournamentStore& tournament() { return *services->context().tournament; }
    const TournamentConfig& config() { return tournament().state().config; }

    // Replaces the field's text by typing, as the operator would.
    static void typeInto(QLineEdit* field, const QString& text) {
        // The old text is removed first, so the field passes through empty, and each character is
        // then an edit of its own: 150.75 goes through 1, 15, 150 and so on. Checks after the call
        // see only the last state.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // The QFile closes as it goes out of scope, so the bytes are on disk before the page reads
    // them. EXPECT_TRUE is used because an ASSERT macro cannot stand in a function that returns a
    // value.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = data.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Members are destroyed from the last to the first, so the order matters: the window goes with
    // its page, then the services the page uses, then the host, the clock and the data directory.
    TempDataDir data;
    FakeClock clock;
    FakeHostCommands host;
    std::unique_ptr<AppServices> services;
    QWidget window;
    SetupPage* page = nullptr;
};

// The screen is chosen when it is made, so the mode is switched before the second createScreen
// call. Each unique_ptr is declared after `parent` and deletes its screen first, which avoids a
// double delete.
TEST_F(SetupPageTest, TheBlindsTabShowsThePageInTournamentModeOnly) {
    QWidget parent;
    std::unique_ptr<QWidget> screen(createScreen(Screen::Blinds, services->context(), &parent));
    EXPECT_NE(qobject_cast<SetupPage*>(screen.get()), nullptr);
    services->context().settings->setGameMode(GameMode::Cash);
    std::unique_ptr<QWidget> cash(createScreen(Screen::Blinds, services->context(), &parent));
    EXPECT_EQ(qobject_cast<SetupPage*>(cash.get()), nullptr);
}

TEST_F(SetupPageTest, NumbersAreReadFromTheirLeadingDigitsAndTheTypedTextStays) {
    TournamentSettingsCard* card = page->settingsCard();
    // The cases run in order on one field that keeps the focus, so they form a single stretch of
    // editing. That is why -30 ends at 200 and not at the 150 of the case before it: the value put
    // back is the buy-in from before the first case.
    const struct {
        const char* typed;
        double stored;
    } cases[] = {{"", 0}, {"150.75", 150}, {"-30", 200}, {"abc", 0}, {"12abc", 12}, {"1000000", 1000000}};
    for (const auto& c : cases) {
        // Reading stops at the first character that is no digit, so 12abc gives 12. Empty text and
        // abc have no leading digits and are stored as 0, not refused.
        typeInto(card->field(TournamentSettingsCard::BuyIn), QString::fromLatin1(c.typed));
        EXPECT_EQ(config().buyIn, c.stored)
            << c.typed << ": a negative buy-in is refused and the one from before the typing put back";
        EXPECT_EQ(card->field(TournamentSettingsCard::BuyIn)->text(), QString::fromLatin1(c.typed))
            << "the field keeps what was typed";
    }
    // Eleven nines do not fit a 32-bit int, whose top is 2147483647, so a wrapped or cut-off count
    // would show up here as something other than 6.
    typeInto(card->field(TournamentSettingsCard::LateRegistrationLevels), QStringLiteral("99999999999"));
    EXPECT_EQ(config().lateRegistrationLevels, 6) << "beyond any count of levels: refused";
    EXPECT_FALSE(card->refusal(TournamentSettingsCard::LateRegistrationLevels)->isHidden());
    typeInto(card->field(TournamentSettingsCard::Guarantee), QStringLiteral("5000"));
    EXPECT_EQ(config().guarantee, 5000);
    typeInto(card->field(TournamentSettingsCard::Name), QStringLiteral("  Friday  "));
    EXPECT_EQ(config().name, QStringLiteral("  Friday  ")) << "the name is kept untrimmed";
}

TEST_F(SetupPageTest, FieldsFollowChangesMadeElsewhere) {
    TournamentSettingsCard* card = page->settingsCard();
    TournamentConfigPatch patch;
    patch.startingChips = 30000;
    patch.clubPercent = 10;
    tournament().updateConfig(patch);
    EXPECT_EQ(card->field(TournamentSettingsCard::StartingChips)->text(), QStringLiteral("30000"));
    EXPECT_EQ(card->field(TournamentSettingsCard::ClubPercent)->text(), QStringLiteral("10"));
    EXPECT_EQ(card->field(TournamentSettingsCard::Guarantee)->text(), QStringLiteral("0"));
}

TEST_F(SetupPageTest, TheBountySwitchShowsTheAmountAndKeepsItWhenOff) {
    TournamentSettingsCard* card = page->settingsCard();
    EXPECT_TRUE(card->bountyAmountRow()->isHidden());
    QTest::mouseClick(card->bountySwitch(), Qt::LeftButton);
    EXPECT_TRUE(config().bountyEnabled);
    EXPECT_FALSE(card->bountyAmountRow()->isHidden());
    EXPECT_EQ(card->bountyAmountLabel()->text(), QStringLiteral("Баунти ($)"));
    typeInto(card->field(TournamentSettingsCard::BountyAmount), QStringLiteral("75"));

    // Switching off hides the row but leaves 75 in the config, so switching on again brings back
    // the typed amount rather than a default.
    QTest::mouseClick(card->bountySwitch(), Qt::LeftButton);
    EXPECT_FALSE(config().bountyEnabled);
    EXPECT_TRUE(card->bountyAmountRow()->isHidden());
    EXPECT_EQ(config().bountyAmount, 75);
    QTest::mouseClick(card->bountySwitch(), Qt::LeftButton);
    EXPECT_EQ(card->field(TournamentSettingsCard::BountyAmount)->text(), QStringLiteral("75"));
}

TEST_F(SetupPageTest, RebuyTypesAreAddedNamedEditedFlippedAndRemoved) {
    RebuyTypesCard* card = page->rebuyTypesCard();
    EXPECT_FALSE(card->emptyText()->isHidden());
    EXPECT_TRUE(card->emptyText()->text().startsWith(QStringLiteral("Стандартные: ребай 200$")));

    // Set before any type is added, because a new type takes its starting price and chips from the
    // config: 300 and 20000 here.
    TournamentConfigPatch prices;
    prices.rebuyAmount = 300;
    prices.startingChips = 20000;
    tournament().updateConfig(prices);
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(card->addButton(), Qt::LeftButton);
    }
    EXPECT_TRUE(card->emptyText()->isHidden());
    ASSERT_EQ(card->rows().size(), 3u);
    EXPECT_EQ(config().rebuyTypes[2].name, QStringLiteral("Ребай 3"));
    EXPECT_EQ(config().rebuyTypes[0].price, 300);
    EXPECT_EQ(card->rows()[0].chips->text(), QStringLiteral("20000"));

    typeInto(card->rows()[0].price, QStringLiteral("450"));
    QLineEdit* priceField = card->rows()[0].price;
    EXPECT_EQ(config().rebuyTypes[0].price, 450);
    EXPECT_EQ(card->rows()[0].price, priceField) << "an edit keeps the row, so typing goes on";
    QTest::mouseClick(card->rows()[0].kind, Qt::LeftButton);
    EXPECT_TRUE(config().rebuyTypes[0].isAddon);
    EXPECT_EQ(card->rows()[0].kind->text(), QStringLiteral("Адд-он"));

    // Taking out the middle of three moves the third to index 1 with its name intact. A new type
    // is numbered by the list size plus one, so with two left the next is 3 again and the name
    // repeats.
    QTest::mouseClick(card->rows()[1].remove, Qt::LeftButton);
    ASSERT_EQ(config().rebuyTypes.size(), 2u);
    EXPECT_EQ(config().rebuyTypes[1].name, QStringLiteral("Ребай 3"));
    QTest::mouseClick(card->addButton(), Qt::LeftButton);
    EXPECT_EQ(config().rebuyTypes[2].name, QStringLiteral("Ребай 3"));
}

TEST_F(SetupPageTest, AnOversizePictureIsRefusedWithoutAskingTheHost) {
    BackgroundCard* card = page->backgroundCard();
    // 9,000,000 bytes is above 8 MiB, which is 8,388,608. The bytes are no picture either, but the
    // message is about size, and the card does not become busy since nothing was sent.
    const QString path = writeFile(QStringLiteral("huge.png"), QByteArray(9'000'000, 'x'));
    card->useImageFile(path);
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(card->errorLabel()->text(), QStringLiteral("Файл больше 8 МБ — выберите меньше или сожмите"));
    EXPECT_FALSE(card->isBusy());

    // The limit is inclusive. The host gets its call although the file holds nothing but x
    // characters, so the card does not require the content to decode as an image.
    const QString exactly = writeFile(QStringLiteral("edge.png"), QByteArray(kMaxBackgroundFileBytes, 'x'));
    card->useImageFile(exactly);
    EXPECT_EQ(host.callsOf(QStringLiteral("save_projector_background")).size(), 1u)
        << "8 MiB itself is allowed";

    // The page's card is still waiting for the answer to the save above, so the unreadable file
    // goes to a card with no call pending.
    BackgroundCard fresh(services->context());
    fresh.useImageFile(data.filePath(QStringLiteral("missing.png")));
    EXPECT_EQ(fresh.errorLabel()->text(), QStringLiteral("Не удалось прочитать файл"));
}

TEST_F(SetupPageTest, APictureIsSavedThroughTheHostAndHostErrorsShowVerbatim) {
    BackgroundCard* card = page->backgroundCard();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString path = writeFile(QStringLiteral("table.png"), png);

    // The file travels as a data URL: the media type, then the raw bytes in base64. The same
    // string becomes the stored background once the host agrees.
    card->useImageFile(path);
    ASSERT_EQ(host.calls().size(), 1u);
    const QString sent = host.calls()[0].args.at("data").get<QString>();
    EXPECT_EQ(sent, QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    EXPECT_TRUE(card->isBusy());
    EXPECT_FALSE(card->chooseButton()->isEnabled());
    EXPECT_TRUE(config().backgroundImage.isEmpty()) << "nothing changes before the host has saved it";
    // Answers are addressed by the position of the call: the save is 0, the failed clear 1 and the
    // second clear 2. An extra host call in between would shift these numbers.
    host.answer(0, Result<Json>::ok(nullptr));
    EXPECT_EQ(config().backgroundImage, sent);
    EXPECT_FALSE(card->isBusy());
    EXPECT_EQ(card->chooseButton()->text(), QStringLiteral("Заменить"));
    EXPECT_FALSE(card->preview()->isHidden());

    // Clearing waits for the host just as saving does, so the config does not drop a picture the
    // host failed to remove.
    card->clearImage();
    const QString error = QStringLiteral("remove: Permission denied (os error 13)");
    host.answer(1, Result<Json>::fail(error));
    EXPECT_EQ(card->errorLabel()->text(), error);
    EXPECT_FALSE(card->errorLabel()->isHidden());
    EXPECT_EQ(config().backgroundImage, sent) << "a failed clear keeps the picture";

    card->clearImage();
    EXPECT_TRUE(card->errorLabel()->isHidden()) << "the next action clears the old error";
    host.answer(2, Result<Json>::ok(nullptr));
    EXPECT_TRUE(config().backgroundImage.isEmpty());
    EXPECT_TRUE(card->deleteButton()->isHidden());
}

TEST_F(SetupPageTest, ASaveThatEndsAfterThePageClosedStillSetsTheBackground) {
    // The eight bytes are the PNG signature alone, which is enough because the card sends the file
    // without decoding it.
    const QString path = writeFile(QStringLiteral("b.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    page->backgroundCard()->useImageFile(path);
    // The page goes while the save is still unanswered. The answer must then work through the
    // store, which the services keep alive, and must not touch the deleted card.
    delete page;
    host.answer(0, Result<Json>::ok(nullptr));
    EXPECT_FALSE(config().backgroundImage.isEmpty());
}

TEST_F(SetupPageTest, TheSaveDialogTrimsRefusesBlanksAndCancelKeepsTheText) {
    TemplatesPanel* panel = page->templatesPanel();
    panel->openSaveDialog();
    SaveTemplateDialog* dialog = panel->saveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    QTest::keyClicks(dialog->nameInput(), QStringLiteral("   "));
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    // Enter does not go through the disabled button, so the dialog has to check the name on this
    // path too. The three spaces stay, and the next keys are added after them.
    QTest::keyClick(dialog->nameInput(), Qt::Key_Return);
    EXPECT_TRUE(tournament().state().customTemplates.empty()) << "Enter with a blank name does nothing";

    QTest::keyClicks(dialog->nameInput(), QStringLiteral("Turbo  "));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(panel->saveDialog(), nullptr);
    // Cancel closed the first dialog, so the pointer is fetched again. The text comes back with
    // its outer spaces; they are trimmed only on saving.
    panel->openSaveDialog();
    dialog = panel->saveDialog();
    EXPECT_EQ(dialog->nameInput()->text(), QStringLiteral("   Turbo  "));
    EXPECT_TRUE(dialog->saveButton()->isEnabled());

    QTest::keyClick(dialog->nameInput(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(tournament().state().customTemplates.size(), 1u);
    EXPECT_EQ(tournament().state().customTemplates[0].name, QStringLiteral("Turbo"));
    EXPECT_EQ(host.callsOf(QStringLiteral("save_template")).at(0).args.at("name").get<QString>(),
              QStringLiteral("Turbo"));
    panel->openSaveDialog();
    EXPECT_TRUE(panel->saveDialog()->nameInput()->text().isEmpty()) << "a saved name is not offered again";
}

TEST_F(SetupPageTest, ACardClickAsksFirstAndItsButtonsDoNot) {
    TemplatesPanel* panel = page->templatesPanel();
    panel->operations().saveCustomTemplate(QStringLiteral("Deep"));
    panel->operations().saveCustomTemplate(QStringLiteral("Turbo"));
    ASSERT_EQ(panel->cards().size(), 2u);
    TemplateCard* deep = panel->cards()[0];
    // The summary counts 17 levels, while loading the same template gives 20 rows further down, so
    // it does not count each row of the structure.
    EXPECT_EQ(deep->summaryLabel()->text(), QStringLiteral("17 уровней | ~4ч 45мин"));
    EXPECT_EQ(deep->rangeLabel()->text(), QStringLiteral("25/50 → 5000/10000"));
    EXPECT_EQ(deep->buyInLabel()->text(), QStringLiteral("Бай-ин: 200$"));

    QTest::mouseClick(deep->refreshButton(), Qt::LeftButton);
    EXPECT_EQ(panel->loadConfirm(), nullptr) << "refresh is not a click on the card";
    EXPECT_EQ(host.callsOf(QStringLiteral("save_template")).size(), 3u);

    // Emptying the list makes a load visible. It has to come after the refresh, which saves the
    // template again, as the load below must still bring back 20 rows.
    tournament().setLevels({});
    QTest::mouseClick(panel->cards()[0], Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
    LoadTemplateConfirm* confirm = panel->loadConfirm();
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(tournament().state().levels.empty()) << "Cancel changes nothing";

    QTest::mouseClick(panel->cards()[0], Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
    ASSERT_NE(panel->loadConfirm(), nullptr);
    QTest::mouseClick(panel->loadConfirm()->loadButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(tournament().state().levels.size(), 20u);
    EXPECT_EQ(panel->loadConfirm(), nullptr);

    QTest::mouseClick(panel->cards()[1]->deleteButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(panel->loadConfirm(), nullptr);
    ASSERT_EQ(tournament().state().customTemplates.size(), 1u);
    EXPECT_EQ(tournament().state().customTemplates[0].name, QStringLiteral("Deep"));
}

TEST_F(SetupPageTest, ImportReplacesOnlyTheLevelsAndRefusalsChangeNothingButSayWhy) {
    TemplatesPanel* panel = page->templatesPanel();
    ActionMessage* message = panel->message();
    // Index 3 with 42 seconds left is a recognisable state: an import that reset the clock would
    // fail the comparison near the end.
    TimerState clockState;
    clockState.currentLevelIndex = 3;
    clockState.timeRemainingMs = 42'000;
    services->context().timer->replaceState(clockState);
    const TournamentState before = tournament().state();
    EXPECT_TRUE(message->isHidden()) << "nothing to say before anything was done";

    // `logged` is null where the refusal is shown to the operator but must leave the log empty. In
    // the bad file the first element is valid and the second has its small blind as a string: the
    // message counts elements from 1, and the valid one is not taken either.
    const struct {
        const char* name;
        const char* text;
        const char* logged;
        const char* shown;
    } refusals[] = {
        {"broken", "[{", "Invalid JSON file", "Файл не является JSON. Структура не изменена."},
        {"bad", R"([{"type":"break","duration":60},{"type":"blind","smallBlind":"25","duration":60}])",
         "Invalid blind level structure in JSON",
         "Элемент 2: малый блайнд — не число. Структура не изменена."},
        {"object", R"({"a":1})", nullptr, "В файле нет списка уровней. Структура не изменена."},
        {"empty", "[]", nullptr, "Список уровней в файле пуст. Структура не изменена."},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        // A capture per file, so a line logged for one refusal cannot satisfy the check of the
        // next.
        LogCapture log;
        panel->importStructureFrom(writeFile(QString::fromLatin1(r.name) + ".json", r.text));
        EXPECT_EQ(tournament().state(), before);
        if (r.logged != nullptr) {
            EXPECT_TRUE(log.messages().contains(QString::fromLatin1(r.logged)));
        } else {
            EXPECT_TRUE(log.messages().isEmpty());
        }
        EXPECT_TRUE(message->isVisibleTo(panel));
        EXPECT_EQ(message->tone(), ActionMessage::Tone::Error);
        EXPECT_EQ(message->text(), QString::fromUtf8(r.shown));
    }

    {
        LogCapture log;
        panel->importStructureFrom(data.filePath(QStringLiteral("gone.json")));
        EXPECT_EQ(tournament().state(), before);
        EXPECT_TRUE(message->text().startsWith(QStringLiteral("Не удалось прочитать файл: ")))
            << message->text().toStdString();
    }

    // The operator closes the message.
    QTest::mouseClick(message->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(message->isHidden());

    // The export is taken while the list is full; only then are the levels emptied and the buy-in
    // set to 1. An import that brought settings with it would overwrite that 1.
    const QString exported = data.filePath(kStructureFileName);
    ASSERT_TRUE(panel->exportStructureTo(exported));
    tournament().setLevels({});
    TournamentConfigPatch patch;
    patch.buyIn = 1;
    tournament().updateConfig(patch);
    panel->importStructureFrom(exported);
    EXPECT_EQ(tournament().state().levels, before.levels)
        << "the exported file restores the same rows and ids";
    EXPECT_EQ(config().buyIn, 1) << "the settings are not touched";
    EXPECT_EQ(services->context().timer->state(), clockState) << "nor the clock";
    EXPECT_TRUE(message->isVisibleTo(panel));
    EXPECT_EQ(message->tone(), ActionMessage::Tone::Success);
    EXPECT_EQ(message->text(), QStringLiteral("Загружено уровней: %1").arg(before.levels.size()));
}

TEST_F(SetupPageTest, AFailedExportSaysSoAndTheNextGoodOneClearsIt) {
    TemplatesPanel* panel = page->templatesPanel();
    // Opening a file for writing does not create the folder above it, so this export is bound to
    // fail.
    const QString intoMissingFolder = data.filePath(QStringLiteral("no-such-folder/") + kStructureFileName);
    LogCapture log;
    EXPECT_FALSE(panel->exportStructureTo(intoMissingFolder));
    EXPECT_TRUE(panel->message()->isVisibleTo(panel));
    EXPECT_TRUE(panel->message()->text().startsWith(QStringLiteral("Не удалось записать ")));
    EXPECT_TRUE(panel->message()->text().contains(kStructureFileName));

    EXPECT_TRUE(panel->exportStructureTo(data.filePath(kStructureFileName)));
    EXPECT_TRUE(panel->message()->isHidden());
}

// The host refuses the template file: the template stays listed and the operator is told why, in the
// interface language, until a later action succeeds.
TEST_F(SetupPageTest, ATemplateFileTheHostRefusesIsReportedUnderTheToolbar) {
    services->context().language->setLang(QStringLiteral("en"));
    TemplatesPanel* panel = page->templatesPanel();
    // The first two host errors have a wording of their own for the operator; the third has none
    // and is passed on as received.
    const struct {
        const char* name;
        const char* hostError;
        const char* shown;
    } cases[] = {
        {"Sunday..", "Invalid template name",
         "Template “Sunday..” stays in the list, but its file was not written: the name cannot be used as a "
         "file "
         "name."},
        {"Huge", "Template data too large",
         "Template “Huge” stays in the list, but its file was not written: the template is larger than 1 "
         "MB."},
        {"Disk", "No space left on device (os error 28)",
         "Template “Disk” stays in the list, but its file was not written: No space left on device (os error "
         "28)."},
    };
    std::size_t listed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is set up before the save and delivered by settle(). The log capture starts
        // between the two, so it holds only what the answer brings about.
        host.reply(QStringLiteral("save_template"), Result<Json>::fail(QString::fromLatin1(c.hostError)));
        panel->openSaveDialog();
        QTest::keyClicks(panel->saveDialog()->nameInput(), QString::fromLatin1(c.name));
        QTest::keyClick(panel->saveDialog()->nameInput(), Qt::Key_Return);
        LogCapture log;
        FakeHostCommands::settle();
        EXPECT_EQ(tournament().state().customTemplates.size(), ++listed);
        EXPECT_TRUE(panel->message()->isVisibleTo(panel));
        EXPECT_EQ(panel->message()->tone(), ActionMessage::Tone::Error);
        EXPECT_EQ(panel->message()->text(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.hostError)));
    }

    // Refreshing a template is a save too; once the host writes it, the message goes.
    host.reply(QStringLiteral("save_template"), Result<Json>::ok(nullptr));
    // The first card is Sunday.., yet the message on show was last set for Disk: a successful save
    // of one template clears the report about another.
    QTest::mouseClick(panel->cards().at(0)->refreshButton(), Qt::LeftButton);
    FakeHostCommands::settle();
    EXPECT_TRUE(panel->message()->isHidden());
}

TEST_F(SetupPageTest, AnAnswerArrivingAfterThePageClosedReachesNoOne) {
    page->templatesPanel()->operations().saveCustomTemplate(QStringLiteral("Late"));
    const int call = host.indexOf(QStringLiteral("save_template"));
    ASSERT_GE(call, 0);
    delete page;
    page = nullptr;
    LogCapture log;
    // The failure is still logged under the template's name and the template stays listed, so
    // handling the answer must not depend on the deleted page.
    host.answer(call, Result<Json>::fail(QStringLiteral("Invalid template name")));
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to save template Late: Invalid template name")));
    EXPECT_EQ(tournament().state().customTemplates.size(), 1u);
}

}  // namespace
