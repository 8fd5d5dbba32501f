/*
 * Shows the sound settings and sends each change to the settings store, directly or through the
 * preset, preview and upload helpers. The store's changed signal then runs refresh(), which sets
 * the controls and decides which parts are visible, so click handlers don't update the widgets
 * themselves. Uploading is the exception: its progress and refusal message live only in this card,
 * and its answer comes through a callback that may outlive the card.
 */
#include "ui/settings/views/SoundCard.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "ui/core/views/ActionMessage.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/game/SettingsStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/settings/SettingsChoices.h"
#include "ui/settings/SoundPreview.h"
#include "ui/settings/views/VolumeRow.h"

namespace {
// Used both to place the preset buttons and to stretch the grid's columns, so the two stay in
// step.
constexpr int kPresetsPerRow = 3;
// Any audio the platform's decoder may read; the decoder has the last word.
const QString kAudioFileFilter = QStringLiteral(
    "Audio (*.mp3 *.wav *.ogg *.oga *.opus *.flac *.m4a *.aac *.wma *.webm *.aif *.aiff *.mid *.amr);;"
    "All files (*)");
}  // namespace

// The base class is built before m_context is set, so the title is read from the `context`
// parameter. refresh() has to come last, because it uses the volume row, the check boxes and the
// preset widgets without testing for null.
SoundCard::SoundCard(const AppContext& context, QWidget* parent)
    : SettingsCard(context.texts->text(u"settings.sound"), parent), m_context(context) {
    const TextLookup& texts = *context.texts;
    SettingsStore* settings = context.settings;
    addSwitch(texts.text(u"settings.soundEnabled"), [settings](bool on) { settings->setSoundEnabled(on); });
    m_volume =
        addVolumeRow(texts.text(u"settings.volume"), [settings](double v) { settings->setSoundVolume(v); });
    // The Check value is the index into m_checks, while the order of these calls sets the order on
    // screen. refresh() uses the same indexes to show the stored flags.
    m_checks[LevelChange] =
        addCheckBox(texts.text(u"settings.levelChange"), [settings] { settings->toggleLevelChangeSound(); });
    m_checks[Warning60] =
        addCheckBox(texts.text(u"settings.warning60"), [settings] { settings->toggleWarning60(); });
    m_checks[Warning30] =
        addCheckBox(texts.text(u"settings.warning30"), [settings] { settings->toggleWarning30(); });
    m_presetSection = buildPresetSection();
    body()->addWidget(m_presetSection);

    connect(settings, &SettingsStore::changed, this, &SoundCard::refresh);
    refresh();
}

// Creates the preset buttons and the custom-file row and fills the fields that refresh() and the
// upload code use. The caller adds the returned section to the card's body.
QWidget* SoundCard::buildPresetSection() {
    const TextLookup& texts = *m_context.texts;
    auto* section = new QWidget(content());
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(10);
    auto* rule = new QFrame(section);
    setStyleProperty(rule, "separator", true);
    rule->setFixedHeight(1);
    column->addWidget(rule);
    auto* label = new QLabel(texts.text(u"settings.soundPreset"), section);
    setStyleProperty(label, "role", QStringLiteral("label"));
    column->addWidget(label);

    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    const std::vector<SoundPresetChoice>& presets = soundPresetChoices();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        auto* button = new Button(texts.text(presets[i].labelKey), Button::Variant::Secondary,
                                  Button::Size::Small, section);
        button->setObjectName(QStringLiteral("soundPresetButton"));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &Button::clicked, this,
                [this, id = presets[i].id] { chooseSoundPreset(*m_context.settings, m_context.sound, id); });
        // Fills the grid row by row: with three to a row, index 4 gives row 4 / 3 = 1 and column 4
        // % 3 = 1, the middle of the second row.
        grid->addWidget(button, static_cast<int>(i) / kPresetsPerRow, static_cast<int>(i) % kPresetsPerRow);
        // The id is kept beside its button so that refresh() and presetButton() match by id,
        // whatever the order of the choices.
        m_presetButtons.emplace_back(presets[i].id, button);
    }
    // Equal stretch gives the columns equal shares of spare width, even when the last row isn't
    // full.
    for (int c = 0; c < kPresetsPerRow; ++c) {
        grid->setColumnStretch(c, 1);
    }
    column->addLayout(grid);

    // Holds everything about the custom file, the upload message included, so refresh() can show
    // or hide it as one piece.
    m_customRow = new QWidget(section);
    auto* customColumn = new QVBoxLayout(m_customRow);
    customColumn->setContentsMargins(0, 2, 0, 0);
    customColumn->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    m_upload = new Button(texts.text(u"settings.uploadSound"), Button::Variant::Secondary,
                          Button::Size::Small, m_customRow);
    m_upload->setIconName(QStringLiteral("upload"));
    connect(m_upload, &Button::clicked, this, &SoundCard::chooseFile);
    m_preview =
        new Button(texts.text(u"settings.preview"), Button::Variant::Ghost, Button::Size::Small, m_customRow);
    m_preview->setIconName(QStringLiteral("play"));
    connect(m_preview, &Button::clicked, this,
            [this] { previewCustomSound(*m_context.settings, m_context.sound); });
    m_loaded = new QLabel(texts.text(u"settings.customSoundLoaded"), m_customRow);
    m_loaded->setObjectName(QStringLiteral("customSoundLoaded"));
    row->addWidget(m_upload);
    row->addWidget(m_preview);
    row->addWidget(m_loaded);
    row->addStretch(1);
    customColumn->addLayout(row);
    m_message = new ActionMessage(texts, m_customRow);
    customColumn->addWidget(m_message);
    column->addWidget(m_customRow);
    return section;
}

// Returns null when no preset has this id.
Button* SoundCard::presetButton(const QString& id) const {
    for (const auto& [presetId, button] : m_presetButtons) {
        if (presetId == id) {
            return button;
        }
    }
    return nullptr;
}

void SoundCard::chooseFile() {
    const QString path = QFileDialog::getOpenFileName(this, m_context.texts->text(u"settings.uploadSound"),
                                                      QString(), kAudioFileFilter);
    // The path is empty when the dialog is cancelled; the current sound and any earlier message
    // then stay as they are.
    if (!path.isEmpty()) {
        useSoundFile(path);
    }
}

void SoundCard::useSoundFile(const QString& path) {
    // One upload runs at a time, and without a sound object there is nothing to start. The flag is
    // tested here too because this method is public and can be called without the upload button.
    if (m_uploading || m_context.sound == nullptr) {
        return;
    }
    m_message->clear();
    // Set before the upload starts, so that even an answer given during the call would come after
    // it and leave the button enabled.
    setUploading(true);
    // The settings screen is rebuilt when the language changes, so the card may be gone when the
    // answer arrives. QPointer is null by then, and the answer is dropped.
    QPointer<SoundCard> card(this);
    uploadCustomSound(path, *m_context.settings, *m_context.sound,
                      [card](std::optional<SoundUploadRefusal> refusal) {
                          if (card) {
                              card->uploadFinished(refusal);
                          }
                      });
}

// Ends the busy state first, so that another file can be chosen after success or refusal alike. An
// empty `refusal` means success and needs no message: the loaded label depends on the stored sound
// data, which refresh() reads.
void SoundCard::uploadFinished(std::optional<SoundUploadRefusal> refusal) {
    setUploading(false);
    if (!refusal) {
        return;
    }
    const TextLookup& texts = *m_context.texts;
    switch (*refusal) {
        case SoundUploadRefusal::TooLarge:
            m_message->showMessage(ActionMessage::Tone::Error, texts.text(u"settings.uploadTooLarge"));
            break;
        case SoundUploadRefusal::NotAudio:
            m_message->showMessage(ActionMessage::Tone::Error, texts.text(u"settings.uploadNotAudio"));
            break;
        case SoundUploadRefusal::Unreadable:
            m_message->showMessage(ActionMessage::Tone::Error, texts.text(u"ui.fileReadError"));
            break;
    }
}

// Keeps the flag and the button in step: the flag stops a second useSoundFile(), the disabled
// button stops the click that would open the dialog.
void SoundCard::setUploading(bool uploading) {
    m_uploading = uploading;
    m_upload->setEnabled(!uploading);
}

// Visibility is nested: the switch governs all the content, the level-change flag the preset
// section, the custom preset its row, and stored data the preview button and loaded label. The
// inner parts are set even while an outer one is hidden, so they are already right when it shows
// again.
void SoundCard::refresh() {
    const SoundSettings& sound = m_context.settings->state().sound;
    showSwitched(sound.enabled);
    m_volume->setVolume(sound.volume);
    showChecked(m_checks[LevelChange], sound.levelChangeSound);
    showChecked(m_checks[Warning60], sound.warning60s);
    showChecked(m_checks[Warning30], sound.warning30s);
    m_presetSection->setVisible(sound.levelChangeSound);
    const QString preset = currentSoundPreset(*m_context.settings);
    for (const auto& [id, button] : m_presetButtons) {
        // Runs over every button, so the one chosen before loses its mark in the same pass that
        // marks the new one.
        setStyleProperty(button, "selected", id == preset);
    }
    // With the custom preset chosen but no data stored, the row shows the upload button without
    // the preview button or the loaded label.
    m_customRow->setVisible(preset == kCustomSoundPreset);
    const bool loaded = !sound.customSoundDataUrl.isEmpty();
    m_preview->setVisible(loaded);
    m_loaded->setVisible(loaded);
}
