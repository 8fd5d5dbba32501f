#pragma once

#include "ui/clock/voice/AudioPlatform.h"

// The platform audio on this system: Qt Multimedia's output on the default device and decoder, and the
// libespeak-ng synthesiser. What the audio module holds; tests and tools use it directly.
class SystemAudioPlatform final : public AudioPlatform {
public:
    std::unique_ptr<SoundOutput> createOutput() override;
    std::unique_ptr<SpeechEngine> createSpeechEngine(SoundOutput& output,
                                                     std::function<void()> voicesChanged) override;
    void decodeAudioFile(QByteArray bytes, int sampleRate, QObject* context,
                         std::function<void(DecodedAudio)> done) override;
};
