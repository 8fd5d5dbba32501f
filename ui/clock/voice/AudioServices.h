#pragma once

#include <QObject>

#include "ui/clock/sound/DeviceAudioOutput.h"
#include "ui/clock/sound/SoundCuePlayer.h"
#include "ui/clock/sound/SoundCues.h"
#include "ui/clock/voice/EspeakEngine.h"
#include "ui/clock/voice/VoiceAnnouncer.h"

class EventBus;
class SettingsStore;

// Everything that sounds in the main window, alive as long as its frame: one audio output shared by the cues
// and the voice, the cue player and the announcer listening to the clock's events. The settings screen
// previews presets through cues().
class AudioServices final : public QObject {
    Q_OBJECT
public:
    AudioServices(const SettingsStore& settings, EventBus& bus, QObject* parent = nullptr);

    SoundCues& cues() { return m_cues; }
    SpeechEngine& speechEngine() { return m_engine; }

private:
    DeviceAudioOutput m_output;
    SoundCues m_cues;
    EspeakEngine m_engine;
    SoundCuePlayer m_cuePlayer;
    VoiceAnnouncer m_announcer;
};
