#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "src/host/EventBus.h"
#include "ui/clock/sound/Mixer.h"
#include "ui/clock/voice/AudioServices.h"
#include "ui/clock/voice/EspeakEngine.h"
#include "ui/clock/voice/SystemAudioPlatform.h"
#include "ui/clock/voice/VoiceSpeaker.h"
#include "ui/game/SettingsStore.h"

namespace {

constexpr int kRate = 48000;

class RecordingOutput final : public SoundOutput {
public:
    void play(std::unique_ptr<SoundSource> source, int channel) override {
        played.push_back({std::shared_ptr<SoundSource>(std::move(source)), channel});
    }
    void stopChannel(int channel) override { stopped.push_back(channel); }

    std::vector<std::pair<std::shared_ptr<SoundSource>, int>> played;
    std::vector<int> stopped;
};

// Seconds of the rendering in 20 ms blocks whose RMS is above a whisper.
double audibleSeconds(const std::vector<float>& x) {
    constexpr std::size_t kBlock = kRate / 50;
    int audible = 0;
    for (std::size_t start = 0; start + kBlock <= x.size(); start += kBlock) {
        double sum = 0;
        for (std::size_t n = start; n < start + kBlock; ++n) {
            sum += double(x[n]) * x[n];
        }
        if (std::sqrt(sum / kBlock) > 0.01) {
            ++audible;
        }
    }
    return audible * 0.02;
}

double peakAbs(const std::vector<float>& x) {
    double peak = 0;
    for (const float v : x) {
        peak = std::max(peak, double(std::abs(v)));
    }
    return peak;
}

}  // namespace

TEST(EspeakEngine, SpeaksAUkrainianAnnouncementIntoTheOutput) {
    RecordingOutput output;
    EspeakEngine engine(output);
    QSignalSpy voices(&engine, &SpeechEngine::voicesChanged);
    ASSERT_TRUE(voices.wait(10'000));
    VoiceSpeaker speaker(engine);

    QSignalSpy ready(&engine, &EspeakEngine::phraseReady);
    speaker.speak(QStringLiteral("Новий рівень: блайнди 400 на 800, анте 100"), RoomLanguage::Ukrainian, 0.8);
    ASSERT_TRUE(ready.wait(10'000));
    ASSERT_TRUE(speaker.voice());
    EXPECT_TRUE(speaker.voice()->language.startsWith(QStringLiteral("uk")));
    EXPECT_TRUE(ready.front().at(0).toString().startsWith(QStringLiteral("uk")));  // the voice that spoke

    ASSERT_EQ(output.played.size(), 1u);
    EXPECT_EQ(output.played.front().second, SoundOutput::SpeechChannel);
    const std::vector<float> speech = renderSource(*output.played.front().first, kRate);
    const double seconds = double(speech.size()) / kRate;
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 5.0);
    EXPECT_GT(audibleSeconds(speech), 1.5);
    EXPECT_LE(peakAbs(speech), 0.8);  // the volume is a gain on full-scale samples
}

TEST(EspeakEngine, ANewPhraseDropsTheOneBefore) {
    RecordingOutput output;
    EspeakEngine engine(output);
    QSignalSpy ready(&engine, &EspeakEngine::phraseReady);

    Utterance first{QStringLiteral("Новий рівень: блайнди 400 на 800, анте 100"), std::nullopt,
                    QStringLiteral("uk-UA"), 1, 0.9};
    Utterance second{QStringLiteral("Увага! Залишилась одна хвилина"), std::nullopt, QStringLiteral("uk-UA"),
                     1, 0.9};
    engine.speak(first);
    engine.cancel();
    engine.speak(first);
    engine.speak(second);
    ASSERT_TRUE(ready.wait(10'000));
    // The worker handles requests in order, so nothing older can still come after the newest.
    QTest::qWait(200);
    ASSERT_EQ(output.played.size(), 1u);
    EXPECT_EQ(ready.size(), 1);
    const double seconds = ready.front().at(1).toDouble();
    EXPECT_GT(seconds, 0.8);
    EXPECT_LT(seconds, 3.0);  // the short warning, not the level announcement
    // Every speak and cancel silenced whatever was playing.
    EXPECT_EQ(output.stopped.size(), 4u);
}

TEST(EspeakEngine, RateMapsToWordsPerMinute) {
    EXPECT_EQ(EspeakEngine::wordsPerMinute(1), 175);
    EXPECT_EQ(EspeakEngine::wordsPerMinute(0.9), 157);
    EXPECT_EQ(EspeakEngine::wordsPerMinute(0.1), 80);
    EXPECT_EQ(EspeakEngine::wordsPerMinute(10), 450);
}

TEST(AudioServices, RunWithoutAnAudioDevice) {
    // These machines have no sound server: every cue and phrase must be dropped quietly, nothing may block.
    SettingsStore settings;
    EventBus bus;
    AudioServices services(settings, bus);
    services.start(std::make_unique<SystemAudioPlatform>());
    bus.send(
        QStringLiteral("level-change"),
        Json{{"levelIndex", 1},
             {"level",
              {{"type", "blind"}, {"smallBlind", 100}, {"bigBlind", 200}, {"ante", 0}, {"duration", 60}}}});
    bus.send(QStringLiteral("timer-warning"), Json{{"seconds", 60}});
    services.cues().previewSound(0.7, QStringLiteral("horn"), {});
    // Lets the later notes' timers and the synthesis run; the engine keeps working without a device.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !services.speechEngine().voices().isEmpty(); }, 10'000));
    QTest::qWait(600);
}
