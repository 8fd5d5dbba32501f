// The sound and voice of the main window come up after its first frame: what is asked for before must wait
// for them, not be lost, and nothing may pile up when they never come.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <cmath>

#include "src/host/EventBus.h"
#include "tests/support/FakeAudioPlatform.h"
#include "ui/clock/ClockEvents.h"
#include "ui/clock/sound/DeferredSoundOutput.h"
#include "ui/clock/voice/AudioServices.h"
#include "ui/game/SettingsStore.h"

namespace {

// Builds the payload of a level change. Only the index and the blinds vary, so a test can
// recognise an announcement by its big blind.
Json levelChange(int index, double smallBlind, double bigBlind) {
    return Json{{"levelIndex", index},
                {"level",
                 {{"type", "blind"},
                  {"smallBlind", smallBlind},
                  {"bigBlind", bigBlind},
                  {"ante", 0},
                  {"duration", 1200}}}};
}

// Settings and bus are declared before the audio services built from them, so they are also
// destroyed after them. The recorders are shared with the fake platform, which start() takes over;
// through them a test still sees what was played, spoken and decoded.
struct AudioFixture : ::testing::Test {
    SettingsStore settings;
    EventBus bus;
    AudioServices audio{settings, bus};
    std::shared_ptr<AudioRecorders> recorders = std::make_shared<AudioRecorders>();

    void startWithPlatform() { audio.start(std::make_unique<FakeAudioPlatform>(recorders)); }
    void send(const QString& name, const Json& payload) {
        bus.send(name, payload);
        // Runs the pending events, so that work queued on the event loop by the send is done
        // before the test looks.
        QCoreApplication::processEvents();
    }
};

TEST_F(AudioFixture, ACueAndAnAnnouncementBeforeStartAreHeardOnceThePlatformIsUp) {
    send(kLevelChangeEvent, levelChange(1, 100, 200));
    // A cue's later notes follow on timers; they wait as well.
    QTest::qWait(700);
    EXPECT_FALSE(recorders->outputMade);
    EXPECT_TRUE(recorders->played.empty());

    startWithPlatform();
    ASSERT_FALSE(recorders->played.empty());
    EXPECT_EQ(recorders->played.front().channel, SoundOutput::CueChannel);
    // Exactly one phrase, so the announcement is neither lost nor repeated when the platform
    // arrives.
    ASSERT_EQ(recorders->spoken.size(), 1);
    EXPECT_TRUE(recorders->spoken.front().contains(QStringLiteral("200")))
        << recorders->spoken.front().toStdString();

    // After start everything goes straight through.
    const std::size_t before = recorders->played.size();
    send(kTimerWarningEvent, Json{{"seconds", 60}});
    // One cue may consist of several sounds, so only growth is checked, not a number.
    EXPECT_GT(recorders->played.size(), before);
    // The total: the phrase that had waited plus the one for this warning.
    EXPECT_EQ(recorders->spoken.size(), 2);
}

TEST_F(AudioFixture, OnlyTheNewestAnnouncementWaits) {
    // Each announcement cuts off the one before: two level changes before start leave one phrase to say.
    send(kLevelChangeEvent, levelChange(1, 100, 200));
    send(kLevelChangeEvent, levelChange(2, 150, 300));
    startWithPlatform();
    ASSERT_EQ(recorders->spoken.size(), 1);
    // 300 occurs only in the second level change; the first has 100 and 200.
    EXPECT_TRUE(recorders->spoken.front().contains(QStringLiteral("300")))
        << recorders->spoken.front().toStdString();
}

TEST_F(AudioFixture, AnUploadedSoundWaitsForTheDecoderAndThenPlays) {
    const QString dataUrl = QStringLiteral("data:audio/wav;base64,UklGRg==");
    // Asked for before start, when there is no decoder yet; the request has to be kept and reach
    // the decoder once the platform is there.
    audio.cues().playPreset(0.5, QStringLiteral("custom"), dataUrl);
    startWithPlatform();
    ASSERT_EQ(recorders->decodings.size(), 1u);
    EXPECT_EQ(recorders->decodings[0].bytes, QByteArray("RIFF"));

    auto decoded = std::make_shared<SampleBuffer>(SampleBuffer{std::vector<float>(4800, 0.25f), 48000});
    // The test finishes the decoding by hand through the recorded callback, and the sound must
    // then play once on the cue channel. The buffer is 4800 samples at 48000 a second, a tenth of
    // a second.
    recorders->decodings[0].done(DecodedAudio::ok(decoded));
    ASSERT_EQ(recorders->played.size(), 1u);
    EXPECT_EQ(recorders->played[0].channel, SoundOutput::CueChannel);
}

// Sources told apart by their length: source(n) lasts n samples.
std::unique_ptr<SoundSource> source(int samples) {
    return std::make_unique<SampleSource>(
        std::make_shared<SampleBuffer>(SampleBuffer{std::vector<float>(std::size_t(samples), 0.1f), 48000}),
        1);
}

// Stands in for the device and notes each sound as its length and channel, which is enough to
// identify what source() made.
struct LengthRecorder final : SoundOutput {
    void play(std::unique_ptr<SoundSource> sound, int channel) override {
        // Rounded, because dividing by the sample rate and multiplying again can land just below
        // the whole number, and a plain cast would then lose a sample.
        played.emplace_back(int(std::lround(sound->durationSeconds() * 48000)), channel);
    }
    void stopChannel(int channel) override { stopped.push_back(channel); }
    std::vector<std::pair<int, int>> played;  // (length, channel)
    std::vector<int> stopped;
};

// Stopping a channel acts on what waits at that moment: sound 2 is dropped, while sound 4, played
// on the same channel afterwards, stays. Sounds 1 and 3 keep their places, so 1, 3, 4 reach the
// device.
TEST(DeferredSoundOutput, KeepsSoundsInOrderUntilAttachedWithoutThoseOfAStoppedChannel) {
    DeferredSoundOutput deferred;
    deferred.play(source(1), SoundOutput::CueChannel);
    deferred.play(source(2), SoundOutput::SpeechChannel);
    deferred.play(source(3), SoundOutput::CueChannel);
    deferred.stopChannel(SoundOutput::SpeechChannel);
    deferred.play(source(4), SoundOutput::SpeechChannel);

    LengthRecorder device;
    // Hands over all that waits, in order, and sends later calls on to the device, which therefore
    // has to remain alive while the deferred output is used.
    deferred.attach(device);
    const std::vector<std::pair<int, int>> expected{
        {1, SoundOutput::CueChannel}, {3, SoundOutput::CueChannel}, {4, SoundOutput::SpeechChannel}};
    EXPECT_EQ(device.played, expected);
    EXPECT_EQ(deferred.waitingCount(), 0u);

    deferred.play(source(5), SoundOutput::CueChannel);
    deferred.stopChannel(SoundOutput::SpeechChannel);
    EXPECT_EQ(device.played.back(), std::make_pair(5, int(SoundOutput::CueChannel)));
    // Only the stop made after attaching appears; the earlier one was settled within the queue and
    // is not replayed to the device.
    EXPECT_EQ(device.stopped, std::vector<int>{SoundOutput::SpeechChannel});
}

TEST(DeferredSoundOutput, KeepsNothingForAnOutputThatWillNotCome) {
    DeferredSoundOutput deferred;
    // Five sounds more than the limit, so the queue has to drop some to stay at its size.
    for (int i = 1; i <= int(DeferredSoundOutput::kMaxWaiting) + 5; ++i) {
        deferred.play(source(i));
    }
    // Only the newest wait when too many pile up.
    EXPECT_EQ(deferred.waitingCount(), DeferredSoundOutput::kMaxWaiting);
    // Ends the waiting for good: it empties the queue, and the sound played next is discarded
    // rather than kept.
    deferred.markUnavailable();
    EXPECT_EQ(deferred.waitingCount(), 0u);
    deferred.play(source(1));
    EXPECT_EQ(deferred.waitingCount(), 0u);
}

}  // namespace
