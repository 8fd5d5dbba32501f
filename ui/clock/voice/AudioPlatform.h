#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

#include "ui/clock/sound/AudioFileDecoding.h"
#include "ui/clock/sound/SoundOutput.h"

class QObject;
class SpeechEngine;

// What the platform's audio and speech libraries give the application: an output on the default device, a
// speech synthesiser and the decoder of an uploaded sound. Those libraries are large, so the application
// loads them as a module of their own after its first frame (src/app/AudioModuleLoader.h); tests and tools
// build SystemAudioPlatform directly. Objects made by a module are used only through these virtual functions.
class AudioPlatform {
public:
    virtual ~AudioPlatform() = default;

    virtual std::unique_ptr<SoundOutput> createOutput() = 0;
    // A synthesiser that plays into `output` (which must outlive it); `voicesChanged` is called on this
    // thread whenever its list of voices changes.
    virtual std::unique_ptr<SpeechEngine> createSpeechEngine(SoundOutput& output,
                                                             std::function<void()> voicesChanged) = 0;
    // As decodeAudioFile() in AudioFileDecoding.h.
    virtual void decodeAudioFile(QByteArray bytes, int sampleRate, QObject* context,
                                 std::function<void(DecodedAudio)> done) = 0;
};

// The one function the audio module exports: `AudioPlatform* blindclock_create_audio_platform()`, a new
// platform the caller owns.
inline constexpr char kAudioModuleEntryPoint[] = "blindclock_create_audio_platform";
using CreateAudioPlatformFunction = AudioPlatform* (*)();
