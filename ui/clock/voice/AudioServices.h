#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "ui/clock/sound/DeferredSoundOutput.h"
#include "ui/clock/sound/SoundCuePlayer.h"
#include "ui/clock/sound/SoundCues.h"
#include "ui/clock/voice/AudioPlatform.h"
#include "ui/clock/voice/DeferredSpeechEngine.h"
#include "ui/clock/voice/VoiceAnnouncer.h"

class EventBus;
class SettingsStore;

// Everything that sounds in the main window: the cue player and the announcer listening to the clock's
// events, the cues (the settings screen previews presets through cues()) and one audio output shared by the
// cues and the voice. They listen from the start; the platform's output, synthesiser and decoder come with
// start(), after the window's first frame. A cue, a phrase or a decoding asked for before then waits for
// them.
class AudioServices final : public QObject {
    Q_OBJECT
public:
    AudioServices(const SettingsStore& settings, EventBus& bus, QObject* parent = nullptr);
    ~AudioServices() override;

    // Hands over the platform: what waited is played, spoken and decoded now. Without one (it could not be
    // loaded) everything that waited and everything later is dropped, and the application runs silent.
    void start(std::unique_ptr<AudioPlatform> platform);
    bool isStarted() const { return m_started; }

    SoundCues& cues() { return m_cues; }
    SpeechEngine& speechEngine() { return m_speech; }

private:
    struct WaitingDecoding {
        QByteArray bytes;
        int sampleRate;
        QPointer<QObject> context;
        std::function<void(DecodedAudio)> done;
    };
    void decode(QByteArray bytes, int sampleRate, QObject* context, std::function<void(DecodedAudio)> done);

    // Declared first so that they go last: the deferred pieces below point at them.
    std::unique_ptr<AudioPlatform> m_platform;
    std::unique_ptr<SoundOutput> m_device;
    std::unique_ptr<SpeechEngine> m_engine;

    DeferredSoundOutput m_output;
    DeferredSpeechEngine m_speech;
    SoundCues m_cues;
    SoundCuePlayer m_cuePlayer;
    VoiceAnnouncer m_announcer;
    std::vector<WaitingDecoding> m_waitingDecodings;
    bool m_started = false;
};
