/*
 * Builds the voice settings card and ties its controls to the settings store. A control writes
 * straight to the store through its callback, and the store's changed signal runs refresh(), which
 * shows the stored state again. The context is kept by reference and read on each refresh, so it
 * has to outlive the card.
 */
#include "ui/settings/views/VoiceCard.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "ui/game/SettingsStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/settings/views/VolumeRow.h"

VoiceCard::VoiceCard(const AppContext& context, QWidget* parent)
    : SettingsCard(context.texts->text(u"settings.voice"), parent), m_context(context) {
    const TextLookup& texts = *context.texts;
    SettingsStore* settings = context.settings;
    addSwitch(texts.text(u"settings.voiceEnabled"), [settings](bool on) { settings->setSpeechEnabled(on); });
    m_volume =
        addVolumeRow(texts.text(u"settings.volume"), [settings](double v) { settings->setSpeechVolume(v); });
    m_checks[AnnounceLevels] =
        addCheckBox(texts.text(u"settings.announceLevels"), [settings] { settings->toggleAnnounceLevels(); });
    m_checks[AnnounceBreaks] =
        addCheckBox(texts.text(u"settings.announceBreaks"), [settings] { settings->toggleAnnounceBreaks(); });

    connect(settings, &SettingsStore::changed, this, &VoiceCard::refresh);
    // The signal reports later changes only, so the first fill from the store is made here.
    refresh();
}

void VoiceCard::refresh() {
    const SpeechSettings& speech = m_context.settings->state().speech;
    showSwitched(speech.enabled);
    m_volume->setVolume(speech.volume);
    showChecked(m_checks[AnnounceLevels], speech.announceLevels);
    showChecked(m_checks[AnnounceBreaks], speech.announceBreaks);
}
