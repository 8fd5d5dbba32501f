// The settings screen: as a fresh installation shows it, a club name refused as too long, the sound card with
// an uploaded level-up sound, a refused upload, the voice switched off, the projector card while the
// projector is open and after one of its commands failed, the room's own language chosen on the projector
// card. The screen scrolls, so each scene scrolls to the card it is about.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "src/app/windows/MainWindow.h"
#include "src/host/StoreNotices.h"
#include "tools/screens/Scenes.h"
#include "ui/core/views/ActionMessage.h"
#include "ui/core/views/Button.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/settings/CurrencyOptions.h"
#include "ui/settings/views/ProjectorCard.h"
#include "ui/settings/views/SettingsScreen.h"
#include "ui/settings/views/SoundCard.h"
#include "ui/settings/views/VoiceCard.h"

namespace {

SettingsScreen* showSettings(SceneStage& stage) {
    stage.showTab(Screen::Settings);
    QWidget* screen = stage.window->frame() ? stage.window->frame()->currentScreen() : nullptr;
    return qobject_cast<SettingsScreen*>(screen);
}

// Shows the screen scrolled to the part `pick` names.
std::function<void(SceneStage&)> scrolledTo(std::function<QWidget*(SettingsScreen&)> pick) {
    return [pick = std::move(pick)](SceneStage& stage) {
        if (SettingsScreen* screen = showSettings(stage)) {
            screen->scrollTo(pick(*screen));
        }
    };
}

void loadCustomSound(SceneStage& stage) {
    // A few bytes stand in for the file: the scene plays nothing.
    stage.context.settings->setCustomSoundDataUrl(
        QStringLiteral("data:audio/mpeg;base64,SUQzBAAAAAAAI1RTU0U="));
}

const SceneRegistration settingsScenes{
    {QStringLiteral("settings-default"), {}, [](SceneStage& stage) { showSettings(stage); }},
    {QStringLiteral("settings-club-name-too-long"),
     {},
     [](SceneStage& stage) {
         SettingsScreen* screen = showSettings(stage);
         if (screen == nullptr) {
             return;
         }
         // Typed one letter at a time, as the operator would: the last ones go past the limit.
         QLineEdit* field = screen->clubNameField();
         for (const QChar letter :
              QStringLiteral("Royal Flush Poker Club of the Riverside Casino and Hotel Resort")) {
             field->setText(field->text() + letter);
             Q_EMIT field->textEdited(field->text());
         }
         screen->scrollTo(field);
     }},
    {QStringLiteral("settings-sound-custom-loaded"),
     [](SceneStage& stage) {
         chooseCurrency(*stage.context.settings, *stage.context.tournament, QStringLiteral("₴"));
         stage.context.settings->setSoundVolume(0.5);
         stage.context.settings->toggleWarning30();
         loadCustomSound(stage);
     },
     scrolledTo([](SettingsScreen& screen) -> QWidget* { return screen.soundCard()->uploadButton(); })},
    {QStringLiteral("settings-sound-upload-refused"),
     [](SceneStage& stage) { stage.context.settings->setSoundPreset(QStringLiteral("custom")); },
     [](SceneStage& stage) {
         SettingsScreen* screen = showSettings(stage);
         if (screen == nullptr) {
             return;
         }
         // A long recording: refused on its size before anything is read (the file is sparse).
         const QString path = QDir::temp().filePath(QStringLiteral("blindclock-scene-long-recording.wav"));
         QFile file(path);
         if (file.open(QIODevice::WriteOnly) && file.resize(25LL * 1024 * 1024)) {
             file.close();
             screen->soundCard()->useSoundFile(path);
         }
         QFile::remove(path);
         screen->scrollTo(screen->soundCard()->uploadMessage());
     }},
    {QStringLiteral("settings-voice-off"),
     [](SceneStage& stage) {
         stage.context.settings->setSpeechEnabled(false);
         stage.context.settings->setAccentColor(QStringLiteral("blue"));
     },
     scrolledTo([](SettingsScreen& screen) -> QWidget* { return screen.voiceCard(); })},
    {QStringLiteral("settings-projector-open"),
     [](SceneStage& stage) {
         stage.context.settings->setProjectorOpen(true);
         stage.context.settings->setAccentColor(QStringLiteral("purple"));
     },
     scrolledTo([](SettingsScreen& screen) -> QWidget* { return screen.projectorCard(); })},
    {QStringLiteral("settings-projector-failed"),
     [](SceneStage& stage) {
         // What the frame shows after a mode change found no window (it was closed by its own frame).
         stage.context.settings->setProjectorOpen(true);
         StoreNotice notice;
         notice.kind = StoreNotice::Kind::ProjectorFailed;
         notice.error = QStringLiteral("Projector window not found");
         stage.context.notices->add(notice);
     },
     scrolledTo([](SettingsScreen& screen) -> QWidget* { return screen.projectorCard(); })},
    // The room's language chosen apart from the interface's: English on the wall, the console in either.
    {QStringLiteral("settings-room-language"),
     [](SceneStage& stage) { stage.context.settings->setRoomLanguage(RoomLanguage::English); },
     scrolledTo(
         [](SettingsScreen& screen) -> QWidget* { return screen.projectorCard()->roomLanguageList(); })},
};

}  // namespace
