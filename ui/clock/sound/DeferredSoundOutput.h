#pragma once

#include <memory>
#include <vector>

#include "ui/clock/sound/SoundOutput.h"

// The cues' output while the real one is not there yet: the audio libraries are loaded after the window's
// first frame. Sounds that come before are kept, in order, and start the moment the device output is
// attached, so a cue fired right after start is late by that much but not lost. Once the platform is known to
// have no output, sounds are dropped (as a device output does without a device).
class DeferredSoundOutput final : public SoundOutput {
public:
    // More than this many waiting sounds means the output is not coming soon: the oldest are dropped.
    static constexpr std::size_t kMaxWaiting = 32;

    void play(std::unique_ptr<SoundSource> source, int channel = CueChannel) override;
    void stopChannel(int channel) override;

    // From now on sounds go to `output` (not owned; it must outlive this), the waiting ones first.
    void attach(SoundOutput& output);
    // There will be no output: the waiting sounds are dropped, and every later one.
    void markUnavailable();

    bool isAttached() const { return m_output != nullptr; }
    std::size_t waitingCount() const { return m_waiting.size(); }

private:
    struct Waiting {
        std::unique_ptr<SoundSource> source;
        int channel;
    };

    SoundOutput* m_output = nullptr;
    bool m_unavailable = false;
    std::vector<Waiting> m_waiting;
};
