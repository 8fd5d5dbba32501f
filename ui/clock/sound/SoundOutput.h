#pragma once

#include <memory>

#include "ui/clock/sound/SoundSource.h"

// The rate the output prefers; decoded files are asked for it so that they need no conversion when played.
inline constexpr int kPreferredSampleRate = 48000;

// Where cues and speech are played: every sound starts at once and sounds over whatever already plays.
class SoundOutput {
public:
    // Sounds of one channel can be cut off together; the voice uses its own so a new phrase silences the old.
    enum Channel { CueChannel = 0, SpeechChannel = 1 };

    virtual ~SoundOutput() = default;
    virtual void play(std::unique_ptr<SoundSource> source, int channel = CueChannel) = 0;
    virtual void stopChannel(int channel) = 0;
};
