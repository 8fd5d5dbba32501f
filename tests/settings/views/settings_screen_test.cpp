// The settings screen over the real stores, with a host and an audio platform that answer only what a test
// tells them to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "src/app/windows/AppServices.h"
#include "src/app/windows/Screens.h"
#include "src/host/StoreNotices.h"
#include "tests/support/FakeAudioPlatform.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeHostCommands.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/core/views/ActionMessage.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/NoticeBanner.h"
#include "ui/core/views/ToggleSwitch.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/settings/CustomSoundUpload.h"
#include "ui/settings/views/AccentSwatch.h"
#include "ui/settings/views/ProjectorCard.h"
#include "ui/settings/views/SettingsCard.h"
#include "ui/settings/views/SettingsScreen.h"
#include "ui/settings/views/SoundCard.h"
#include "ui/settings/views/VoiceCard.h"
#include "ui/settings/views/VolumeRow.h"

namespace {

// Each test gets its own started services over a temporary data directory, with every outside
// party faked. The order of the members matters: they are destroyed in reverse, so the window goes
// first and takes the current screen with it, then the services, and only then the recorders, the
// host, the clock and the directory that the services were built on.
class SettingsScreenTest : public ::testing::Test {
protected:
    SettingsScreenTest() {
        AppServices::Options options = testServicesOptions(data, clock);
        // The capture copies the shared pointer, so the platform the services build writes into
        // the same recorders the tests read.
        options.audioPlatform = [recorders = recorders] {
            return std::make_unique<FakeAudioPlatform>(recorders);
        };
        services = std::make_unique<AppServices>(options);
        services->start();
        // Set before the first screen is built, because the screen receives this context.
        services->context().host = &host;
        window.resize(1280, 900);
        // Comes after the resize, since openScreen() copies the window's size to the screen.
        openScreen();
        window.show();
        // Qt gives a widget keyboard focus only while its window is active, and several tests call
        // setFocus() before sending keys.
        QApplication::setActiveWindow(&window);
    }

    // A new screen, as on returning to the tab.
    void openScreen() {
        // Deleting null does nothing, so the constructor's first call needs no special case. On
        // later calls the old screen dies before the new one exists, so any card, list or button
        // pointer taken earlier dangles and has to be fetched again.
        delete screen;
        screen = new SettingsScreen(services->context(), &window);
        screen->resize(window.size());
        // A child added to a window that is already showing stays hidden until it is shown itself.
        // The constructor's call would manage without this, a reopening would not.
        screen->show();
    }

    SettingsStore& settings() { return *services->context().settings; }
    const SettingsState& state() { return settings().state(); }
    TournamentStore& tournament() { return *services->context().tournament; }
    const StoreNotices& notices() { return *services->context().notices; }
    // Both card accessors go through the current screen on each call, so they stay right after
    // openScreen() but must not be used once a test has set the screen to null.
    SoundCard& sound() { return *screen->soundCard(); }
    ProjectorCard& projector() { return *screen->projectorCard(); }

    // Sends a press and a release to the widget, so the button's own mouse handling runs and not
    // just the slot behind it.
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Answers the platform's latest decoding: a second of silence, or a failure.
    void finishDecoding(bool decodes) {
        // A failed ASSERT leaves only this helper, not the test that called it; the check keeps
        // back() from being called on an empty list.
        ASSERT_FALSE(recorders->decodings.empty());
        // The entry is copied out before its callback runs, so the callback stays valid whatever
        // it does to the list of decodings.
        AudioRecorders::Decoding decoding = recorders->decodings.back();
        if (decodes) {
            auto audio = std::make_shared<SampleBuffer>();
            audio->samples.assign(48000, 0.1f);
            decoding.done(DecodedAudio::ok(audio));
        } else {
            decoding.done(DecodedAudio::fail(QStringLiteral("Could not determine type of stream")));
        }
    }

    TempDataDir data;
    FakeClock clock;
    FakeHostCommands host;
    // The default initialiser runs before the constructor's body, so the audio factory there
    // copies a pointer that is already set.
    std::shared_ptr<AudioRecorders> recorders = std::make_shared<AudioRecorders>();
    std::unique_ptr<AppServices> services;
    QWidget window;
    // Owned by the window as its Qt parent. A test may still delete it directly, because a QObject
    // removes itself from its parent, but it must then set the pointer to null.
    SettingsScreen* screen = nullptr;
};

// Only the type of the created screen is checked per mode. The titles are read once after the
// loop, from the fixture's own screen, which was built before the modes were switched and is in
// cash mode by then.
TEST_F(SettingsScreenTest, TheSettingsTabShowsTheCardsInOrderInBothGameModes) {
    for (const GameMode mode : {GameMode::Tournament, GameMode::Cash}) {
        settings().setGameMode(mode);
        QWidget parent;
        // Declared after its parent, so it is deleted first and leaves the parent's child list;
        // the parent then has nothing to delete a second time.
        std::unique_ptr<QWidget> shown(createScreen(Screen::Settings, services->context(), &parent));
        ASSERT_NE(qobject_cast<SettingsScreen*>(shown.get()), nullptr);
    }
    QStringList titles;
    for (const SettingsCard* card : screen->cards()) {
        titles << card->title();
    }
    EXPECT_EQ(titles, QStringList({QStringLiteral("LANGUAGE / ЯЗЫК"), QStringLiteral("ВАЛЮТА"),
                                   QStringLiteral("КЛУБ"), QStringLiteral("ЦВЕТ АКЦЕНТА"),
                                   QStringLiteral("ЗВУК"), QStringLiteral("ГОЛОС"),
                                   QStringLiteral("ПРОЕКТОР"), QStringLiteral("ТРАНСЛЯЦИЯ В СЕТИ КЛУБА")}));
}

TEST_F(SettingsScreenTest, ChoosingACurrencyWritesItEverywhereMoneyIsShown) {
    QComboBox* list = screen->currencyList();
    EXPECT_EQ(list->currentText(), QStringLiteral("$ — Доллар США (USD)"));
    list->setFocus();
    // Down on the closed list moves the choice by one entry without opening the popup, here from
    // the dollar to the euro.
    QTest::keyClick(list, Qt::Key_Down);
    // One choice has to reach three records: the settings, the tournament configuration and the
    // cash configuration each hold a currency of their own.
    EXPECT_EQ(state().currency, QStringLiteral("€"));
    EXPECT_EQ(tournament().state().config.currency, QStringLiteral("€"));
    EXPECT_EQ(tournament().state().cashConfig.currency, QStringLiteral("€"));

    // A currency set elsewhere that the list does not hold shows no option rather than a wrong one.
    settings().setCurrency(QStringLiteral("грн"));
    // An index of -1 is how a combo box says that nothing is selected.
    EXPECT_EQ(list->currentIndex(), -1);
}

TEST_F(SettingsScreenTest, TheCurrencyListIsWordedInTheInterfaceLanguage) {
    services->context().language->setLang(QStringLiteral("en"));
    // The screen is built anew after the language change, so what is checked is the wording a
    // screen gets when it is created.
    openScreen();
    EXPECT_EQ(screen->currencyList()->itemText(2), QStringLiteral("₴ — Ukrainian Hryvnia (UAH)"));
    EXPECT_EQ(screen->languageList()->currentText(), QStringLiteral("English"));
    EXPECT_EQ(screen->cards()[1]->title(), QStringLiteral("CURRENCY"));
}

TEST_F(SettingsScreenTest, ChoosingALanguageSetsIt) {
    QComboBox* list = screen->languageList();
    EXPECT_EQ(list->currentText(), QStringLiteral("Русский"));
    list->setFocus();
    // English stands directly below Russian in this list, so one step is enough.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(services->context().language->lang(), QStringLiteral("en"));
}

// The room's language is its own choice on the projector card: each named in its own language whatever the
// interface's, and independent of it both ways.
TEST_F(SettingsScreenTest, TheRoomLanguageIsChosenOnTheProjectorCardApartFromTheInterfaceLanguage) {
    // Nothing has chosen a room language yet, so both passes expect Ukrainian, whichever language
    // the interface has. The list is fetched inside the loop because openScreen() destroys the one
    // from the pass before.
    for (const QString lang : {QStringLiteral("ru"), QStringLiteral("en")}) {
        SCOPED_TRACE(lang.toStdString());
        services->context().language->setLang(lang);
        openScreen();
        QComboBox* list = projector().roomLanguageList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemText(0), QStringLiteral("Українська"));
        EXPECT_EQ(list->itemText(1), QStringLiteral("Русский"));
        EXPECT_EQ(list->itemText(2), QStringLiteral("English"));
        EXPECT_EQ(list->currentText(), QStringLiteral("Українська"));
    }

    QComboBox* list = projector().roomLanguageList();
    list->setFocus();
    // Two steps from the first entry, Ukrainian at index 0, pass Russian and reach English at
    // index 2.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(state().roomLanguage, RoomLanguage::English);
    EXPECT_EQ(services->context().language->lang(), QStringLiteral("en"));

    // Now the other direction: a new interface language must leave the room's choice alone, both
    // in the store and in the list of a rebuilt screen.
    services->context().language->setLang(QStringLiteral("ru"));
    openScreen();
    EXPECT_EQ(state().roomLanguage, RoomLanguage::English);
    EXPECT_EQ(projector().roomLanguageList()->currentText(), QStringLiteral("English"));
    // A change made elsewhere shows at once.
    settings().setRoomLanguage(RoomLanguage::Russian);
    EXPECT_EQ(projector().roomLanguageList()->currentText(), QStringLiteral("Русский"));
}

TEST_F(SettingsScreenTest, ClickingASwatchAppliesThatAccent) {
    EXPECT_TRUE(screen->accentSwatch(QStringLiteral("green"))->isChosen());
    // The tooltip is the English word although the interface starts in Russian.
    EXPECT_EQ(screen->accentSwatch(QStringLiteral("purple"))->toolTip(), QStringLiteral("Purple"));
    click(screen->accentSwatch(QStringLiteral("purple")));
    EXPECT_EQ(state().accentColor, QStringLiteral("purple"));
    // The click changes one value in the store, and both swatches have to follow it: the new one
    // becomes chosen and the old one gives way.
    EXPECT_TRUE(screen->accentSwatch(QStringLiteral("purple"))->isChosen());
    EXPECT_FALSE(screen->accentSwatch(QStringLiteral("green"))->isChosen());
}

TEST_F(SettingsScreenTest, VolumesShowAsPercentagesAndTheSliderMovesInTenths) {
    EXPECT_EQ(sound().volumeRow()->valueText(), QStringLiteral("70%"));
    EXPECT_EQ(screen->voiceCard()->volumeRow()->valueText(), QStringLiteral("80%"));
    QSlider* slider = sound().volumeRow()->slider();
    slider->setFocus();
    // One key step is a tenth of the range: 0.7 becomes 0.8, shown as 80%. Home then jumps to the
    // lower end.
    QTest::keyClick(slider, Qt::Key_Right);
    // The comparison allows for the last bits of a double, which matters because 0.7 + 0.1 is not
    // exactly the same double as 0.8.
    EXPECT_DOUBLE_EQ(state().sound.volume, 0.8);
    EXPECT_EQ(sound().volumeRow()->valueText(), QStringLiteral("80%"));
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(state().sound.volume, 0.0);
    EXPECT_EQ(sound().volumeRow()->valueText(), QStringLiteral("0%"));
}

TEST_F(SettingsScreenTest, SwitchingSoundOffHidesItsOptionsAndOnShowsThemAsTheyWere) {
    // The volume and one checkbox are moved off their starting values first (70% to 30%, checked
    // to unchecked), so options that come back as they were can be told from options reset to
    // defaults.
    settings().setSoundVolume(0.3);
    click(sound().checkBox(SoundCard::Warning60));
    EXPECT_FALSE(state().sound.warning60s);

    click(sound().headerSwitch());
    EXPECT_FALSE(state().sound.enabled);
    // isVisibleTo() asks whether the row would show if the card did, so the answer does not depend
    // on the window really being on the screen.
    EXPECT_FALSE(sound().volumeRow()->isVisibleTo(&sound()));
    EXPECT_FALSE(sound().checkBox(SoundCard::LevelChange)->isVisibleTo(&sound()));
    EXPECT_FALSE(sound().presetButton(QStringLiteral("bell"))->isVisibleTo(&sound()));

    click(sound().headerSwitch());
    EXPECT_TRUE(state().sound.enabled);
    EXPECT_TRUE(sound().volumeRow()->isVisibleTo(&sound()));
    EXPECT_EQ(sound().volumeRow()->valueText(), QStringLiteral("30%"));
    EXPECT_FALSE(sound().checkBox(SoundCard::Warning60)->isChecked());
    EXPECT_TRUE(sound().checkBox(SoundCard::Warning30)->isChecked());
}

TEST_F(SettingsScreenTest, VoiceOffHidesItsOptions) {
    VoiceCard& voice = *screen->voiceCard();
    click(voice.checkBox(VoiceCard::AnnounceBreaks));
    EXPECT_FALSE(state().speech.announceBreaks);
    click(voice.headerSwitch());
    EXPECT_FALSE(state().speech.enabled);
    EXPECT_FALSE(voice.volumeRow()->isVisibleTo(&voice));
    // The switch's label switches it too.
    QLabel* label = voice.findChild<QLabel*>(QStringLiteral("settingsSwitchLabel"));
    ASSERT_NE(label, nullptr);
    // The header switch has just turned speech off, so this click on the label turns it on again.
    // The breaks box is still unchecked afterwards, because switching off hides the options and
    // does not reset them.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(state().speech.enabled);
    EXPECT_TRUE(voice.checkBox(VoiceCard::AnnounceLevels)->isChecked());
    EXPECT_FALSE(voice.checkBox(VoiceCard::AnnounceBreaks)->isChecked());
}

TEST_F(SettingsScreenTest, PresetsShowOnlyWhileTheLevelChangeCueIsOnAndPlayWhenChosen) {
    EXPECT_EQ(sound().presetButton(QStringLiteral("chime"))->property("selected"), QVariant(true));
    // The cue starts out on, so the first click hides the presets and the second brings them back.
    click(sound().checkBox(SoundCard::LevelChange));
    EXPECT_FALSE(sound().presetSection()->isVisibleTo(&sound()));
    click(sound().checkBox(SoundCard::LevelChange));
    EXPECT_TRUE(sound().presetSection()->isVisibleTo(&sound()));

    click(sound().presetButton(QStringLiteral("bell")));
    EXPECT_EQ(state().sound.levelChangeSoundPreset, QStringLiteral("bell"));
    EXPECT_EQ(sound().presetButton(QStringLiteral("bell"))->property("selected"), QVariant(true));
    EXPECT_EQ(sound().presetButton(QStringLiteral("chime"))->property("selected"), QVariant(false));
    // The preview has to reach the platform during the click itself, as no events are processed in
    // between.
    EXPECT_FALSE(recorders->played.empty()) << "the preset is played as a preview";
    EXPECT_FALSE(sound().uploadButton()->isVisibleTo(&sound()));
}

TEST_F(SettingsScreenTest, CustomWithoutAFilePlaysNothingAndOffersOnlyTheUpload) {
    click(sound().presetButton(QStringLiteral("custom")));
    // Runs the event loop for 50 ms, so that a preview started with a delay would show up before
    // the list is checked for being empty.
    QTest::qWait(50);
    EXPECT_EQ(state().sound.levelChangeSoundPreset, QStringLiteral("custom"));
    EXPECT_TRUE(recorders->played.empty());
    EXPECT_TRUE(sound().uploadButton()->isVisibleTo(&sound()));
    EXPECT_FALSE(sound().previewButton()->isVisibleTo(&sound()));
    EXPECT_FALSE(sound().loadedLabel()->isVisibleTo(&sound()));
}

TEST_F(SettingsScreenTest, AnUploadThatDecodesIsStoredAndCanBePreviewedWithoutDecodingAgain) {
    // Starts from a preset other than custom, so the switch to custom after a successful upload is
    // visible.
    settings().setSoundPreset(QStringLiteral("bell"));
    QFile gong(QStringLiteral(BLINDCLOCK_FIXTURES_DIR "/sound/sine500-half.wav"));
    ASSERT_TRUE(gong.open(QIODevice::ReadOnly));
    const QByteArray bytes = gong.readAll();
    sound().useSoundFile(gong.fileName());
    // The platform keeps the decoding open until finishDecoding() answers it, which lets the test
    // look at the card halfway through an upload.
    EXPECT_TRUE(sound().isUploading());
    EXPECT_FALSE(sound().uploadButton()->isEnabled()) << "one upload at a time";
    EXPECT_TRUE(state().sound.customSoundDataUrl.isEmpty()) << "nothing is stored before it decodes";
    ASSERT_EQ(recorders->decodings.size(), 1u);
    // The decoder gets the file's bytes unchanged; the data URL appears only in the store, after
    // the answer.
    EXPECT_EQ(recorders->decodings.back().bytes, bytes);

    finishDecoding(true);
    EXPECT_EQ(state().sound.levelChangeSoundPreset, QStringLiteral("custom"));
    EXPECT_TRUE(state().sound.customSoundDataUrl.startsWith(QStringLiteral("data:")));
    EXPECT_TRUE(sound().uploadButton()->isEnabled());
    EXPECT_TRUE(sound().previewButton()->isVisibleTo(&sound()));
    EXPECT_TRUE(sound().loadedLabel()->isVisibleTo(&sound()));
    EXPECT_EQ(sound().loadedLabel()->text(), QStringLiteral("Загружено"));
    EXPECT_TRUE(sound().uploadMessage()->isHidden());

    // Forgets whatever was played up to here, so the count of one below belongs to the preview
    // button alone.
    recorders->played.clear();
    click(sound().previewButton());
    EXPECT_EQ(recorders->played.size(), 1u);
    EXPECT_EQ(recorders->decodings.size(), 1u) << "the decoded upload is played from the cache";
}

TEST_F(SettingsScreenTest, ARefusedUploadChangesNothingAndSaysWhyNextToTheButton) {
    // The size cases lie a single byte over the limit, the smallest excess there is, and run in
    // both languages to show that the message follows the interface.
    const struct {
        const char* name;
        const char* lang;
        qint64 size;  // -1: the file does not exist
        // False marks the case that gets as far as the decoder and fails there. The rows with true
        // must be refused earlier, so they never get an answer from the decoder.
        bool decodes;
        const char* message;
    } cases[] = {
        {"too large", "ru", kMaxCustomSoundBytes + 1, true,
         "Файл больше 20 МБ — выберите звук покороче или сожмите его"},
        {"too large", "en", kMaxCustomSoundBytes + 1, true,
         "The file is larger than 20 MB — pick a shorter sound or compress it"},
        {"not audio", "ru", 64, false, "Файл не распознан как звук — выберите аудиофайл (MP3, WAV, OGG…)"},
        {"unreadable", "ru", -1, true, "Не удалось прочитать файл"},
    };
    // With an earlier upload already stored, an unchanged state also proves that a refusal does
    // not wipe the sound in use.
    settings().setCustomSoundDataUrl(QStringLiteral("data:audio/wav;base64,AAAA"));
    // A copy, not a reference: state() returns the live state, which would always equal itself.
    const SettingsState before = state();
    for (const auto& c : cases) {
        services->context().language->setLang(QString::fromLatin1(c.lang));
        // A new screen for each case means that a message found below was raised by this case and
        // not left over from the one before.
        openScreen();
        const QString path = data.filePath(QStringLiteral("upload.bin"));
        // The cases share one path. Without the removal, the unreadable case would find the
        // 64-byte file of the case before it.
        QFile::remove(path);
        if (c.size >= 0) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Gives the file its length without the test having to write over 20 MB of content.
            ASSERT_TRUE(file.resize(c.size));
        }
        // The recorders outlive the screens and keep earlier decodings, so each case counts from
        // where the last one stopped.
        const std::size_t decodingsBefore = recorders->decodings.size();
        sound().useSoundFile(path);
        if (!c.decodes) {
            // Must hold before going on, since finishDecoding() answers the latest decoding, which
            // has to be this case's.
            ASSERT_EQ(recorders->decodings.size(), decodingsBefore + 1) << c.name;
            finishDecoding(false);
        } else {
            EXPECT_EQ(recorders->decodings.size(), decodingsBefore) << c.name << ": refused before decoding";
        }
        EXPECT_EQ(state(), before) << c.name;
        EXPECT_FALSE(sound().uploadMessage()->isHidden()) << c.name;
        EXPECT_EQ(sound().uploadMessage()->text(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_TRUE(sound().uploadButton()->isEnabled()) << c.name;
    }
}

TEST_F(SettingsScreenTest, TheProjectorButtonOpensAndClosesThroughTheHostAndFollowsTheFlag) {
    // These replies are delivered by settle(), not during the click, so the checks before it see a
    // command that is still pending.
    host.reply(QStringLiteral("open_projector"), Result<Json>::ok(Json()));
    host.reply(QStringLiteral("close_projector"), Result<Json>::ok(Json()));
    host.reply(QStringLiteral("set_projector_mode"), Result<Json>::ok(Json()));
    Button* button = projector().toggleButton();
    EXPECT_EQ(button->text(), QStringLiteral("Открыть проектор"));
    EXPECT_EQ(button->variant(), Button::Variant::Primary);

    // Closed: choosing a mode only takes effect at the next opening.
    click(projector().modeButton(QStringLiteral("half")));
    EXPECT_TRUE(host.callsOf(QStringLiteral("set_projector_mode")).empty());
    EXPECT_EQ(projector().modeButton(QStringLiteral("half"))->property("selected"), QVariant(true));

    click(button);
    ASSERT_EQ(host.callsOf(QStringLiteral("open_projector")).size(), 1u);
    // The mode picked while the projector was closed travels with the open command.
    EXPECT_EQ(host.callsOf(QStringLiteral("open_projector"))[0].args, Json({{"mode", "half"}}));
    EXPECT_FALSE(state().projectorOpen) << "set only when the host has opened it";
    click(button);
    // Counts commands of every kind, so it also confirms that the earlier mode click sent nothing.
    EXPECT_EQ(host.calls().size(), 1u) << "a second press waits for the first answer";
    FakeHostCommands::settle();
    EXPECT_TRUE(state().projectorOpen);
    EXPECT_EQ(button->text(), QStringLiteral("Закрыть проектор"));
    EXPECT_EQ(button->variant(), Button::Variant::Danger);

    click(projector().modeButton(QStringLiteral("pip")));
    ASSERT_EQ(host.callsOf(QStringLiteral("set_projector_mode")).size(), 1u);
    EXPECT_EQ(host.callsOf(QStringLiteral("set_projector_mode"))[0].args, Json({{"mode", "pip"}}));

    // Delivers the answer to the mode change first, so the close is pressed with no command
    // outstanding.
    FakeHostCommands::settle();
    click(button);
    ASSERT_EQ(host.callsOf(QStringLiteral("close_projector")).size(), 1u);
    FakeHostCommands::settle();
    EXPECT_FALSE(state().projectorOpen);
    EXPECT_EQ(button->text(), QStringLiteral("Открыть проектор"));
}

TEST_F(SettingsScreenTest, AFailedProjectorCommandIsLoggedAndShownAndTheNextSuccessWithdrawsIt) {
    // Has to exist before the command fails in order to catch its log line.
    LogCapture log;
    host.reply(QStringLiteral("open_projector"), Result<Json>::fail(QStringLiteral("window label exists")));
    click(projector().toggleButton());
    FakeHostCommands::settle();
    EXPECT_FALSE(state().projectorOpen);
    EXPECT_TRUE(log.contains(QStringLiteral("Projector error: window label exists")));
    ASSERT_EQ(notices().notices().size(), 1u);
    const StoreNotice notice = notices().notices().front();
    EXPECT_EQ(notice.kind, StoreNotice::Kind::ProjectorFailed);
    EXPECT_EQ(NoticeBanner::wording(*services->context().texts, notice),
              QStringLiteral("Проектор не выполнил команду: window label exists"));
    EXPECT_TRUE(projector().toggleButton()->isEnabled());

    // Open as far as the store knows (the window was closed by its own frame): a failed mode change.
    settings().setProjectorOpen(true);
    host.reply(QStringLiteral("set_projector_mode"),
               Result<Json>::fail(QStringLiteral("Projector window not found")));
    click(projector().modeButton(QStringLiteral("half")));
    FakeHostCommands::settle();
    EXPECT_TRUE(log.contains(QStringLiteral("Mode change error: Projector window not found")));
    ASSERT_EQ(notices().notices().size(), 1u) << "the latest failure replaces the earlier one";
    EXPECT_EQ(notices().notices().front().error, QStringLiteral("Projector window not found"));
    // A failed mode change says nothing certain about the window, so the flag stays as it was.
    EXPECT_TRUE(state().projectorOpen);

    host.reply(QStringLiteral("close_projector"), Result<Json>::ok(Json()));
    click(projector().toggleButton());
    FakeHostCommands::settle();
    EXPECT_FALSE(state().projectorOpen);
    // The notice came from a mode change, yet a successful close withdraws it: success of one
    // projector command clears the failure of another.
    EXPECT_TRUE(notices().notices().empty());
}

TEST_F(SettingsScreenTest, AnAnswerAfterLeavingTheTabStillSetsTheFlag) {
    // No reply was prepared for this command, so it stays open until the test answers call 0 by
    // hand.
    click(projector().toggleButton());
    ASSERT_EQ(host.calls().size(), 1u);
    delete screen;
    screen = nullptr;
    // The card that sent the command no longer exists, so handling the answer may rely only on
    // what outlives the screen, such as the settings store.
    host.answer(0, Result<Json>::ok(Json()));
    EXPECT_TRUE(state().projectorOpen);
}

TEST_F(SettingsScreenTest, ReturningToTheTabSelectsFullscreenAgain) {
    // The mode command is sent only while the projector counts as open.
    settings().setProjectorOpen(true);
    host.reply(QStringLiteral("set_projector_mode"), Result<Json>::ok(Json()));
    click(projector().modeButton(QStringLiteral("pip")));
    EXPECT_EQ(projector().selectedMode(), QStringLiteral("pip"));
    // The selected mode belongs to the card and is lost with it, while the open flag lives in the
    // store. The new card therefore shows fullscreen again but still offers to close the
    // projector.
    openScreen();
    EXPECT_EQ(projector().selectedMode(), QStringLiteral("fullscreen"));
    EXPECT_EQ(projector().modeButton(QStringLiteral("fullscreen"))->property("selected"), QVariant(true));
    EXPECT_EQ(projector().modeButton(QStringLiteral("pip"))->property("selected"), QVariant(false));
    EXPECT_EQ(projector().toggleButton()->text(), QStringLiteral("Закрыть проектор"));
}

}  // namespace
