#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ui/clock/sound/Cues.h"
#include "ui/clock/sound/Mixer.h"
#include "ui/clock/sound/ParamAutomation.h"
#include "ui/clock/sound/SoundSource.h"

namespace {

constexpr int kSynthRate = 48000;

std::size_t frameAt(double seconds) {
    return std::size_t(std::llround(seconds * kSynthRate));
}

// Amplitude of a pure tone around sample n, from three neighbouring samples (exact for a steady sine).
double toneAmplitudeAt(const std::vector<float>& x, double seconds, double frequency) {
    const std::size_t n = frameAt(seconds);
    const double w = 2 * std::numbers::pi * frequency / kSynthRate;
    const double energy = double(x[n]) * x[n] - double(x[n - 1]) * x[n + 1];
    return std::sqrt(std::max(0.0, energy)) / std::sin(w);
}

// Largest tone amplitude over a window (the gain's peak, wherever the wave's crests fall). The estimate is
// unreliable right at a corner of the envelope, so the samples next to `corner` are left out.
double peakToneAmplitude(const std::vector<float>& x, double from, double to, double frequency,
                         double corner) {
    double peak = 0;
    for (std::size_t n = std::max<std::size_t>(frameAt(from), 1); n < frameAt(to) && n + 1 < x.size(); ++n) {
        if (n + 2 >= frameAt(corner) && n <= frameAt(corner) + 2) {
            continue;
        }
        peak = std::max(peak, toneAmplitudeAt(x, double(n) / kSynthRate, frequency));
    }
    return peak;
}

// Frequency from the spacing of zero crossings (interpolated) within a window where one tone sounds.
double zeroCrossingFrequency(const std::vector<float>& x, double from, double to) {
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (std::size_t n = frameAt(from) + 1; n < frameAt(to) && n < x.size(); ++n) {
        if ((x[n - 1] < 0) != (x[n] < 0)) {
            const double at = double(n - 1) + x[n - 1] / (x[n - 1] - x[n]);
            if (first < 0) {
                first = at;
            }
            last = at;
            ++crossings;
        }
    }
    if (crossings < 3) {
        return 0;
    }
    return (crossings - 1) / (2 * (last - first) / kSynthRate);
}

// Hann-windowed magnitude of one frequency over [from, to).
double goertzel(const std::vector<float>& x, double from, double to, double frequency) {
    const std::size_t begin = frameAt(from);
    const std::size_t end = std::min(frameAt(to), x.size());
    const std::size_t length = end - begin;
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / kSynthRate);
    double s1 = 0;
    double s2 = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(length - 1));
        const double s0 = x[begin + i] * window + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2)) / double(length);
}

double synthPeak(const std::vector<float>& x, double from, double to) {
    double peak = 0;
    for (std::size_t n = frameAt(from); n < frameAt(to) && n < x.size(); ++n) {
        peak = std::max(peak, double(std::abs(x[n])));
    }
    return peak;
}

}  // namespace

TEST(ParamAutomation, FollowsWebAudioRampRules) {
    struct Case {
        const char* what;
        ParamAutomation automation;
        double time;
        double expected;
    };
    const std::vector<Case> cases{
        {"before any event: initial value", ParamAutomation(5).setValueAtTime(1, 1), 0.5, 5},
        {"linear ramp halfway", ParamAutomation().setValueAtTime(0, 0).linearRampToValueAtTime(2, 1), 0.5, 1},
        {"exponential ramp halfway is the geometric mean",
         ParamAutomation().setValueAtTime(1, 0).exponentialRampToValueAtTime(0.01, 2), 1, 0.1},
        {"exponential ramp from zero holds zero",
         ParamAutomation().setValueAtTime(0, 0).exponentialRampToValueAtTime(1, 1), 0.99, 0},
        {"exponential ramp from zero reaches its value at its end",
         ParamAutomation().setValueAtTime(0, 0).exponentialRampToValueAtTime(1, 1), 1, 1},
        {"ramp starts from the previous event, not from zero",
         ParamAutomation().setValueAtTime(0, 0).linearRampToValueAtTime(4, 1).exponentialRampToValueAtTime(1,
                                                                                                           3),
         2, 2},
        {"after the last event the value holds",
         ParamAutomation().setValueAtTime(0, 0).linearRampToValueAtTime(3, 1), 7, 3},
        {"events scheduled out of order are sorted",
         ParamAutomation().linearRampToValueAtTime(10, 2).setValueAtTime(0, 1), 1.5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.automation.valueAt(c.time), c.expected, 1e-9) << c.what;
    }
}

TEST(SoundCueRender, ChimePeaksAtVolumeTimesPointThreeWithNotesAtTheirTimesAndPitches) {
    const std::vector<float> chime = renderCue(chimeCue(0.7), kSynthRate);
    EXPECT_EQ(chime.size(), frameAt(1.0));  // the last note starts at 0.4 s and lasts 0.6 s

    // The first note sounds alone until the second begins: its gain peaks at 0.7 x 0.3 when its attack ends.
    EXPECT_NEAR(peakToneAmplitude(chime, 0.002, 0.19, 523.25, 0.02), 0.21, 0.21 * 0.01);
    // Overlapping notes add: a new note's peak over the fading tail of the one before, no more.
    EXPECT_LT(synthPeak(chime, 0, 1.0), 0.21 + 0.025);

    struct Note {
        double start;
        double frequency;
        double aloneFrom;  // a stretch where this note sounds alone
        double aloneTo;
    };
    for (const Note& note :
         {Note{0.0, 523.25, 0.0, 0.2}, Note{0.2, 659.25, 0.3, 0.4}, Note{0.4, 783.99, 0.7, 1.0}}) {
        EXPECT_NEAR(zeroCrossingFrequency(chime, note.aloneFrom, note.aloneTo), note.frequency,
                    note.frequency * 0.01)
            << "note at " << note.start;
        if (note.start > 0) {
            const double before = goertzel(chime, note.start - 0.022, note.start - 0.002, note.frequency);
            const double after = goertzel(chime, note.start + 0.003, note.start + 0.023, note.frequency);
            EXPECT_LT(before, after * 0.05) << "note at " << note.start << " began early";
        }
    }
}

TEST(SoundCueRender, EveryCueHasItsNotesAtTheirPitches) {
    struct Note {
        double start;
        double frequency;
        double aloneFrom;
        double aloneTo;
    };
    struct Case {
        const char* name;
        Cue cue;
        double duration;
        std::vector<Note> notes;
    };
    const std::vector<Case> cases{
        {"horn", hornCue(0.7), 0.8, {{0, 349.23, 0, 0.15}, {0.15, 440, 0.15, 0.3}, {0.3, 523.25, 0.3, 0.8}}},
        {"ding", dingCue(0.7), 0.8, {{0, 1046.5, 0, 0.8}}},
        {"60-second warning", warning60Cue(0.7), 0.4, {{0, 440, 0, 0.4}}},
        {"30-second warning", warning30Cue(0.7), 0.5, {{0, 587.33, 0, 0.2}, {0.3, 587.33, 0.3, 0.5}}},
        {"break melody",
         breakMelodyCue(0.7),
         0.9,
         {{0, 783.99, 0, 0.2}, {0.2, 659.25, 0.3, 0.4}, {0.4, 523.25, 0.5, 0.9}}},
    };
    for (const Case& c : cases) {
        const std::vector<float> x = renderCue(c.cue, kSynthRate);
        EXPECT_EQ(x.size(), frameAt(c.duration)) << c.name;
        for (const Note& note : c.notes) {
            EXPECT_NEAR(zeroCrossingFrequency(x, note.aloneFrom, note.aloneTo), note.frequency,
                        note.frequency * 0.01)
                << c.name << " note at " << note.start;
            if (note.start > 0) {
                EXPECT_LT(goertzel(x, note.start - 0.022, note.start - 0.002, note.frequency),
                          goertzel(x, note.start + 0.003, note.start + 0.023, note.frequency) * 0.05)
                    << c.name << " note at " << note.start << " began early";
            }
        }
    }
    // The two beeps of the 30-second warning are apart: silence between 0.2 s and 0.3 s.
    const std::vector<float> warning30 = renderCue(warning30Cue(0.7), kSynthRate);
    EXPECT_EQ(synthPeak(warning30, 0.2, 0.3), 0);
}

TEST(SoundCueRender, ToneEnvelopeRisesLinearlyThenFallsExponentially) {
    // The 60-second warning is one plain 440 Hz tone of 0.4 s.
    const std::vector<float> tone = renderCue(warning60Cue(0.7), kSynthRate);
    struct Point {
        double time;
        double amplitude;
    };
    const double peak = 0.21;
    for (const Point& p :
         {Point{0.005, peak / 4}, Point{0.01, peak / 2}, Point{0.02 - 2.0 / kSynthRate, peak * 0.998},
          Point{0.21, std::sqrt(peak * 0.001)}, Point{0.395, peak * std::pow(0.001 / peak, 0.375 / 0.38)}}) {
        EXPECT_NEAR(toneAmplitudeAt(tone, p.time, 440), p.amplitude, p.amplitude * 0.02) << "at " << p.time;
    }
}

TEST(SoundCueRender, BellPartialsHaveTheirLevels) {
    const std::vector<float> bell = renderCue(bellCue(0.7), kSynthRate);
    EXPECT_EQ(bell.size(), frameAt(1.5));
    // The fundamental alone: 0.7 x 0.2 when its 10 ms attack ends.
    EXPECT_NEAR(peakToneAmplitude(renderCue({bellCue(0.7).front()}, kSynthRate), 0.002, 0.1, 440, 0.01), 0.14,
                0.14 * 0.01);
    // Every partial falls to the same 0.001 at 1.5 s, so the quieter ones fade more slowly and their share
    // grows: level^(1 - (t - 0.01) / 1.49) at time t.
    const double from = 0.012;
    const double to = 0.112;
    const double fundamental = goertzel(bell, from, to, 440);
    struct Partial {
        double frequency;
        double level;
    };
    for (const Partial& p : {Partial{880, 0.5}, Partial{1320, 0.25}, Partial{1760, 0.12}}) {
        const double expected = std::pow(p.level, 1 - ((from + to) / 2 - 0.01) / 1.49);
        EXPECT_NEAR(goertzel(bell, from, to, p.frequency) / fundamental, expected, expected * 0.01)
            << p.frequency;
    }
}

TEST(SoundCueRender, DrumHasFourFallingBeats) {
    const std::vector<float> drum = renderCue(drumCue(0.7), kSynthRate);
    EXPECT_EQ(drum.size(), frameAt(0.39));  // the last beat starts at 0.24 s and stops 0.15 s later
    for (const double start : {0.0, 0.08, 0.16, 0.24}) {
        if (start > 0) {
            EXPECT_LT(synthPeak(drum, start - 0.004, start), 0.03) << "beat at " << start;
        }
        // The gain peaks at 0.7 x 0.3 after 5 ms; the wave's crests fall near, not on, that moment.
        EXPECT_GT(synthPeak(drum, start, start + 0.012), 0.18) << "beat at " << start;
        EXPECT_LT(synthPeak(drum, start, start + 0.012), 0.215) << "beat at " << start;
    }
    // The pitch starts at 200 Hz and has fallen to about 60 Hz a tenth of a second in (last beat, alone).
    EXPECT_NEAR(zeroCrossingFrequency(drum, 0.24, 0.2525), 190, 15);
    EXPECT_NEAR(zeroCrossingFrequency(drum, 0.34, 0.39), 60, 3);
}

TEST(SoundCueRender, UnknownPresetsPlayTheChime) {
    const std::vector<float> chime = renderCue(chimeCue(0.5), kSynthRate);
    for (const QString& preset : {QStringLiteral("custom"), QStringLiteral("kazoo"), QString()}) {
        EXPECT_EQ(renderCue(presetCue(preset, 0.5), kSynthRate), chime) << preset.toStdString();
    }
}

TEST(Mixer, OverlappingSoundsAddAndChannelsStopApart) {
    Mixer mixer(kSynthRate);
    const std::vector<float> chime = renderCue({chimeCue(0.7).front()}, kSynthRate);
    const std::vector<float> warning = renderCue(warning60Cue(0.7), kSynthRate);

    mixer.play(std::make_unique<ToneSource>(chimeCue(0.7).front().tone));
    std::vector<float> out = mixer.render(int(frameAt(0.1)));
    // A second cue starting while the first plays sounds over it.
    mixer.play(std::make_unique<ToneSource>(warning60Cue(0.7).front().tone));
    const std::vector<float> overlap = mixer.render(int(frameAt(0.1)));
    out.insert(out.end(), overlap.begin(), overlap.end());
    for (std::size_t n = 0; n < out.size(); ++n) {
        const float expected = chime[n] + (n >= frameAt(0.1) ? warning[n - frameAt(0.1)] : 0.0f);
        ASSERT_NEAR(out[n], expected, 1e-6) << "at frame " << n;
    }

    // Stopping the speech channel leaves the cues playing.
    auto speech = std::make_shared<SampleBuffer>(SampleBuffer{std::vector<float>(kSynthRate, 0.5f), kSynthRate});
    mixer.play(std::make_unique<SampleSource>(speech, 1.0), SoundOutput::SpeechChannel);
    mixer.stopChannel(SoundOutput::SpeechChannel);
    const std::vector<float> after = mixer.render(100);
    for (std::size_t n = 0; n < after.size(); ++n) {
        ASSERT_NEAR(after[n], chime[frameAt(0.2) + n] + warning[frameAt(0.1) + n], 1e-6);
    }
    mixer.render(kSynthRate);
    EXPECT_TRUE(mixer.isIdle());
}

TEST(SampleSource, PlaysAtItsOwnRateAndGain) {
    // Speech arrives at 22050 Hz; played at 48 kHz it must keep its length and pitch.
    constexpr int kSourceRate = 22050;
    auto buffer = std::make_shared<SampleBuffer>();
    buffer->sampleRate = kSourceRate;
    for (int i = 0; i < kSourceRate; ++i) {
        buffer->samples.push_back(float(0.5 * std::sin(2 * std::numbers::pi * 500 * i / kSourceRate)));
    }
    SampleSource source(buffer, 0.8);
    const std::vector<float> x = renderSource(source, kSynthRate);
    EXPECT_EQ(x.size(), std::size_t(kSynthRate));
    EXPECT_NEAR(zeroCrossingFrequency(x, 0.1, 0.9), 500, 1);
    EXPECT_NEAR(synthPeak(x, 0.1, 0.9), 0.4, 0.4 * 0.01);
}
