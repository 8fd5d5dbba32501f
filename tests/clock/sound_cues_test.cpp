/*
 * Checks the clock's sounds in two layers: the cues played on request, and the player that turns
 * events from the bus and the current settings into such requests. Both play into a recording
 * output that keeps each sound and its time instead of sounding it. Tests render the recorded
 * sources to samples and compare them with cues rendered the same way, or measure their peak and
 * length. Later notes and decoded files arrive through the event loop, so a test must let it run
 * before it looks for them, while immediate notes can be checked straight away.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <cmath>
#include <numbers>

#include "src/host/EventBus.h"
#include "ui/clock/sound/Cues.h"
#include "ui/clock/sound/SoundCuePlayer.h"
#include "ui/clock/sound/SoundCues.h"
#include "ui/game/SettingsStore.h"

namespace {

constexpr int kCueRate = 48000;

// Keeps what was handed over, with when, so tests can render each sound alone.
class RecordingOutput final : public SoundOutput {
public:
    struct Played {
        std::shared_ptr<SoundSource> source;
        int channel;
        qint64 atMs;
    };

    // Times count from construction or the last clear(), so a test that checks delays must trigger
    // the sound right after one of them.
    RecordingOutput() { m_clock.start(); }

    void play(std::unique_ptr<SoundSource> source, int channel) override {
        played.push_back({std::move(source), channel, m_clock.elapsed()});
    }
    // Stopping is ignored, so what was recorded stays in the list until clear().
    void stopChannel(int) override {}

    std::vector<float> render(std::size_t index) const {
        return renderSource(*played.at(index).source, kCueRate);
    }
    void clear() {
        played.clear();
        m_clock.restart();
    }

    std::vector<Played> played;

private:
    QElapsedTimer m_clock;
};

double cuePeak(const std::vector<float>& x) {
    double peak = 0;
    for (const float v : x) {
        peak = std::max(peak, double(std::abs(v)));
    }
    return peak;
}

// The first notes of a cue (those that start at once), rendered together.
std::vector<float> immediateNotes(const Cue& cue) {
    Cue first;
    for (const CueNote& note : cue) {
        if (note.delayMs == 0) {
            first.push_back(note);
        }
    }
    return renderCue(first, kCueRate);
}

std::vector<float> renderImmediate(const RecordingOutput& output) {
    // Notes that start together are recorded as separate sources. They are added sample by sample,
    // and resize() pads with zeros when a longer one comes, so the sum can be compared with a cue
    // rendered whole.
    std::vector<float> mix;
    for (const auto& played : output.played) {
        const std::vector<float> x = renderSource(*played.source, kCueRate);
        mix.resize(std::max(mix.size(), x.size()));
        for (std::size_t n = 0; n < x.size(); ++n) {
            mix[n] += x[n];
        }
    }
    return mix;
}

// Builds a 16-bit mono WAV file in memory. A sample of 0.25 becomes 8192; input must stay below
// 1.0, which would give 32768, one more than qint16 holds. For 9'600 samples the data is 19'200
// bytes and the RIFF size 19'236, as it also counts the 36 header bytes that follow it.
QByteArray wavBytes(const std::vector<float>& samples, int rate) {
    QByteArray data;
    for (const float v : samples) {
        const auto s = qint16(std::lround(v * 32768.0f));
        data.append(reinterpret_cast<const char*>(&s), 2);
    }
    QByteArray wav;
    auto put32 = [&](quint32 v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](quint16 v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    wav.append("RIFF");
    put32(quint32(36 + data.size()));
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(quint32(rate));
    put32(quint32(rate * 2));
    put16(2);
    put16(16);
    wav.append("data");
    put32(quint32(data.size()));
    return wav + data;
}

QString dataUrl(const QByteArray& bytes) {
    return QStringLiteral("data:audio/wav;base64,") + QString::fromLatin1(bytes.toBase64());
}

QString fixtureDataUrl() {
    QFile file(QStringLiteral(BLINDCLOCK_FIXTURES_DIR "/sound/sine500-half.wav"));
    // EXPECT and not ASSERT, since a fatal assertion cannot stand in a function that returns a
    // value. A file that fails to open is reported here and the test goes on.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return dataUrl(file.readAll());
}

bool waitForPlayed(const RecordingOutput& output, std::size_t count) {
    // qWaitFor runs the event loop while it waits, which lets note timers fire and decoded files
    // arrive, and it returns once the count is reached. The full ten seconds pass only on failure.
    return QTest::qWaitFor([&] { return output.played.size() >= count; }, 10'000);
}

}  // namespace

TEST(SoundCues, LaterNotesWaitForTheirTimersNeverEarly) {
    RecordingOutput output;
    SoundCues cues(output);
    cues.playPreset(0.7, QStringLiteral("chime"), {});
    ASSERT_EQ(output.played.size(), 1u);  // only the first note starts at once
    ASSERT_TRUE(waitForPlayed(output, 3));
    // Lower bounds only: a busy machine may run a timer late, and that must not fail the test.
    EXPECT_GE(output.played[1].atMs, 199);
    EXPECT_GE(output.played[2].atMs, 399);
    // The notes are the chime's, in order.
    const Cue chime = chimeCue(0.7);
    for (std::size_t i = 0; i < 3; ++i) {
        // Each recorded source holds one tone without the wait before it, so the expected note is
        // built with delay 0.
        EXPECT_EQ(output.render(i), renderCue({CueNote{0, chime[i].tone}}, kCueRate)) << "note " << i;
    }
}

TEST(SoundCues, VolumeZeroPlaysNothing) {
    RecordingOutput output;
    SoundCues cues(output);
    for (const QString& preset : soundPresetIds()) {
        cues.playPreset(0, preset, fixtureDataUrl());
    }
    cues.playWarning60(0);
    cues.playWarning30(0);
    cues.breakMelody(0);
    cues.playTone(440, 0.5, 0);
    QTest::qWait(500);  // past every later note and a decoding
    EXPECT_TRUE(output.played.empty());
}

TEST(SoundCues, CustomFilePlaysAtExactlyTheVolumeAndIsCachedByItsUrl) {
    RecordingOutput output;
    SoundCues cues(output);
    const QString first = fixtureDataUrl();

    cues.playPreset(0.7, QStringLiteral("custom"), first);
    EXPECT_TRUE(output.played.empty());  // decoding runs in the background
    ASSERT_TRUE(waitForPlayed(output, 1));
    std::vector<float> x = output.render(0);
    EXPECT_NEAR(double(x.size()) / kCueRate, 0.1, 0.002);
    EXPECT_NEAR(cuePeak(x), 0.5 * 0.7, 0.35 * 0.01);  // the file's peak is half of full scale

    // The same file again plays at once from the cache, at the new volume.
    output.clear();
    // No event loop runs between this call and the check, so a sound already there can only come
    // from the cache. Its peak is 0.5 * 0.4 = 0.2.
    cues.playPreset(0.4, QStringLiteral("custom"), first);
    ASSERT_EQ(output.played.size(), 1u);
    EXPECT_NEAR(cuePeak(output.render(0)), 0.2, 0.002);

    // Another file replaces the cache at its first playback.
    std::vector<float> quieter;
    // A fifth of a second, 9'600 samples, twice as long as the fixture, so the length tells the
    // two files apart. At a peak of 0.25 and volume 0.8 the result peaks at 0.2.
    for (int i = 0; i < kCueRate / 5; ++i) {
        quieter.push_back(float(0.25 * std::sin(2 * std::numbers::pi * 1000 * i / kCueRate)));
    }
    const QString second = dataUrl(wavBytes(quieter, kCueRate));
    output.clear();
    cues.playPreset(0.8, QStringLiteral("custom"), second);
    ASSERT_TRUE(waitForPlayed(output, 1));
    x = output.render(0);
    EXPECT_NEAR(double(x.size()) / kCueRate, 0.2, 0.002);
    EXPECT_NEAR(cuePeak(x), 0.2, 0.002);

    output.clear();
    cues.playPreset(0.8, QStringLiteral("custom"), second);
    EXPECT_EQ(output.played.size(), 1u);
}

TEST(SoundCues, UnplayableCustomSoundFallsBackToTheChimeAndKeepsTheCache) {
    RecordingOutput output;
    SoundCues cues(output);
    const QString good = fixtureDataUrl();
    cues.playPreset(0.7, QStringLiteral("custom"), good);
    ASSERT_TRUE(waitForPlayed(output, 1));

    const std::vector<float> chimeStart = immediateNotes(chimeCue(0.7));
    // Three kinds of failure: valid base64 that is no audio, a body that is not base64, and a URL
    // that is no data URL.
    const QStringList unplayable{
        QStringLiteral("data:audio/wav;base64,") +
            QString::fromLatin1(QByteArray("not audio at all").toBase64()),
        QStringLiteral("data:audio/wav;base64,%%%"),
        QStringLiteral("file:///etc/hostname"),
    };
    for (const QString& url : unplayable) {
        output.clear();
        cues.playPreset(0.7, QStringLiteral("custom"), url);
        ASSERT_TRUE(waitForPlayed(output, 1)) << url.toStdString();
        EXPECT_EQ(output.render(0), chimeStart) << url.toStdString();
        // Wait for all three chime notes; one still pending could land in a later recording, where
        // the next URL's first sound is expected.
        ASSERT_TRUE(waitForPlayed(output, 3)) << url.toStdString();

        // The file decoded before is still cached: it plays at once.
        output.clear();
        cues.playPreset(0.7, QStringLiteral("custom"), good);
        ASSERT_EQ(output.played.size(), 1u) << url.toStdString();
        EXPECT_NEAR(cuePeak(output.render(0)), 0.35, 0.0035);
    }
}

TEST(SoundCues, RequestsArrivingWhileDecodingEachPlay) {
    RecordingOutput output;
    SoundCues cues(output);
    const QString url = fixtureDataUrl();
    cues.playPreset(0.7, QStringLiteral("custom"), url);
    // Asked for before the event loop runs, so the first decoding has not been delivered yet. The
    // different volumes show that each request keeps its own, in order: peaks of 0.35 and 0.1.
    cues.previewSound(0.2, QStringLiteral("custom"), url);
    ASSERT_TRUE(waitForPlayed(output, 2));
    EXPECT_NEAR(cuePeak(output.render(0)), 0.35, 0.0035);
    EXPECT_NEAR(cuePeak(output.render(1)), 0.1, 0.001);
}

namespace {

// The player between a real settings store and event bus, playing into a recording output.
struct PlayerFixture {
    // The player is declared last because it is built from the settings, the bus and the cues, and
    // so it is destroyed before them.
    SettingsStore settings;
    EventBus bus;
    RecordingOutput output;
    SoundCues cues{output};
    SoundCuePlayer player{settings, bus, cues};

    void setSound(const SoundSettings& sound) {
        SettingsState state = settings.state();
        state.sound = sound;
        settings.replaceState(state);
    }
    void deliver(const char* event, const Json& payload) {
        // send() only queues the event; processEvents() delivers it, so the player has reacted by
        // the time this returns.
        bus.send(QString::fromLatin1(event), payload);
        QCoreApplication::processEvents();
    }
};

Json levelChange(const char* type, double smallBlind = 100, double bigBlind = 200) {
    return Json{{"levelIndex", 3},
                {"level",
                 {{"id", "x"},
                  {"type", type},
                  {"smallBlind", smallBlind},
                  {"bigBlind", bigBlind},
                  {"ante", 0},
                  {"duration", 600}}}};
}

}  // namespace

TEST(SoundCuePlayer, PlaysTheCueTheSettingsAskFor) {
    // Starts from the default sound settings and changes only what a case is about. The cases
    // without a change thus also fix the defaults: the chime at volume 0.7.
    auto sound = [](auto change) {
        SoundSettings s;
        change(s);
        return s;
    };
    struct Case {
        const char* what;
        SoundSettings sound;
        const char* event;
        Json payload;
        std::optional<Cue> expected;  // its immediate notes are compared; nullopt: nothing plays
    };
    const std::vector<Case> cases{
        {"blind level: the chosen preset", sound([](SoundSettings&) {}), "level-change", levelChange("blind"),
         chimeCue(0.7)},
        {"break: the break melody even with level sounds off",
         sound([](SoundSettings& s) { s.levelChangeSound = false; }), "level-change", levelChange("break"),
         breakMelodyCue(0.7)},
        {"blind level with level sounds off: nothing",
         sound([](SoundSettings& s) { s.levelChangeSound = false; }), "level-change", levelChange("blind"),
         std::nullopt},
        {"registration-close marker: the preset like a blind level",
         sound([](SoundSettings& s) { s.levelChangeSoundPreset = QStringLiteral("bell"); }), "level-change",
         levelChange("registration_close"), bellCue(0.7)},
        {"the volume of the settings", sound([](SoundSettings& s) {
             s.volume = 0.3;
             s.levelChangeSoundPreset = QStringLiteral("drum");
         }),
         "level-change", levelChange("blind"), drumCue(0.3)},
        {"custom without a file: the chime",
         sound([](SoundSettings& s) { s.levelChangeSoundPreset = QStringLiteral("custom"); }), "level-change",
         levelChange("blind"), chimeCue(0.7)},
        {"missing preset: the chime", sound([](SoundSettings& s) { s.levelChangeSoundPreset.clear(); }),
         "level-change", levelChange("blind"), chimeCue(0.7)},
        {"level change without a level: nothing", sound([](SoundSettings&) {}), "level-change",
         Json{{"levelIndex", 2}}, std::nullopt},
        {"60 seconds", sound([](SoundSettings&) {}), "timer-warning", Json{{"seconds", 60}},
         warning60Cue(0.7)},
        {"30 seconds", sound([](SoundSettings&) {}), "timer-warning", Json{{"seconds", 30}},
         warning30Cue(0.7)},
        {"60 seconds switched off", sound([](SoundSettings& s) { s.warning60s = false; }), "timer-warning",
         Json{{"seconds", 60}}, std::nullopt},
        {"30 seconds switched off", sound([](SoundSettings& s) { s.warning30s = false; }), "timer-warning",
         Json{{"seconds", 30}}, std::nullopt},
        {"other warnings: nothing", sound([](SoundSettings&) {}), "timer-warning", Json{{"seconds", 45}},
         std::nullopt},
        {"sound off: no break melody", sound([](SoundSettings& s) { s.enabled = false; }), "level-change",
         levelChange("break"), std::nullopt},
        {"sound off: no warning", sound([](SoundSettings& s) { s.enabled = false; }), "timer-warning",
         Json{{"seconds", 60}}, std::nullopt},
    };
    for (const Case& c : cases) {
        PlayerFixture f;
        f.setSound(c.sound);
        f.deliver(c.event, c.payload);
        if (!c.expected) {
            EXPECT_TRUE(f.output.played.empty()) << c.what;
            continue;
        }
        ASSERT_FALSE(f.output.played.empty()) << c.what;
        // Only the notes that start at once are compared, as later ones still wait for their
        // timers; this spares each case the wait through a whole melody.
        EXPECT_EQ(renderImmediate(f.output), immediateNotes(*c.expected)) << c.what;
    }
}

TEST(SoundCuePlayer, ReadsTheSettingsWhenTheEventArrives) {
    PlayerFixture f;
    f.bus.send(QStringLiteral("level-change"), levelChange("blind"));
    // The event is queued but not yet delivered when the settings change, so a player that took
    // them at sending time would give the chime at 0.7 instead of the ding at 0.3.
    f.settings.setSoundVolume(0.3);
    f.settings.setSoundPreset(QStringLiteral("ding"));
    QCoreApplication::processEvents();
    EXPECT_EQ(renderImmediate(f.output), immediateNotes(dingCue(0.3)));
}

TEST(SoundCuePlayer, FollowsTheMasterSwitchDuringAGame) {
    PlayerFixture f;
    ASSERT_TRUE(f.player.isListening());

    // Switched off while an event is on its way: it stays silent.
    f.bus.send(QStringLiteral("timer-warning"), Json{{"seconds", 60}});
    f.settings.setSoundEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.player.isListening());
    EXPECT_TRUE(f.output.played.empty());

    f.settings.setSoundEnabled(true);
    EXPECT_TRUE(f.player.isListening());
    f.deliver("timer-warning", Json{{"seconds", 60}});
    // One sound, from this event: the warning that was on its way when sound went off is dropped,
    // not played later.
    ASSERT_EQ(f.output.played.size(), 1u);

    // Switching on twice must not subscribe twice (each event would then play twice).
    f.settings.setSoundVolume(0.5);
    f.output.clear();
    f.deliver("timer-warning", Json{{"seconds", 60}});
    EXPECT_EQ(f.output.played.size(), 1u);
}
