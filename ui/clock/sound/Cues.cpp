/*
 * Describes each sound as a list of timed tones and can render such a list into samples. The cue
 * functions build a fresh list for the given volume, and a preset id selects one of them. Time is
 * counted in two units: a note's delay in milliseconds, and the times inside its tone in seconds
 * from that note's own start. The duration combines both and sets the size of the buffer that
 * rendering mixes into.
 */
#include "ui/clock/sound/Cues.h"

#include <algorithm>
#include <array>
#include <cmath>

QStringList soundPresetIds() {
    return {QStringLiteral("chime"), QStringLiteral("bell"), QStringLiteral("horn"),
            QStringLiteral("drum"),  QStringLiteral("ding"), QStringLiteral("custom")};
}

Cue chimeCue(double volume) {
    return {{0, makeTone(523.25, 0.3, volume)},
            {200, makeTone(659.25, 0.5, volume)},
            {400, makeTone(783.99, 0.6, volume)}};
}

// Four partials start together and decay over the same 1.5 seconds. Their levels add up to 1.87,
// so the gains peak at 1.87 * 0.2 = 0.374 of the volume when summed.
Cue bellCue(double volume) {
    struct Partial {
        double frequency;
        double level;
    };
    constexpr std::array<Partial, 4> kPartials{{{440, 1}, {880, 0.5}, {1320, 0.25}, {1760, 0.12}}};
    Cue cue;
    for (const Partial& partial : kPartials) {
        ToneShape tone;
        tone.frequency.setValueAtTime(partial.frequency, 0);
        // Rises from silence within 10 ms to avoid a click, then decays to 0.001 rather than 0,
        // which an exponential curve cannot reach.
        tone.gain.setValueAtTime(0, 0)
            .linearRampToValueAtTime(volume * 0.2 * partial.level, 0.01)
            .exponentialRampToValueAtTime(0.001, 1.5);
        tone.stopTime = 1.5;
        cue.push_back({0, std::move(tone)});
    }
    return cue;
}

Cue hornCue(double volume) {
    return {{0, makeTone(349.23, 0.15, volume, Waveform::Sawtooth)},
            {150, makeTone(440, 0.15, volume, Waveform::Sawtooth)},
            {300, makeTone(523.25, 0.5, volume, Waveform::Sawtooth)}};
}

Cue drumCue(double volume) {
    Cue cue;
    // The beats share a delay of 0 and are spaced by their start times inside the tone. Each lasts
    // 0.15 s but the next begins after 0.08 s, so neighbours overlap; the last runs from 0.24 to
    // 0.39 s.
    for (const double start : {0.0, 0.08, 0.16, 0.24}) {
        ToneShape beat;
        beat.waveform = Waveform::Triangle;
        // The ramp times are absolute within the tone, not relative to the beat, hence `start` in
        // each of them.
        beat.frequency.setValueAtTime(200, start).exponentialRampToValueAtTime(60, start + 0.1);
        beat.gain.setValueAtTime(0, start)
            .linearRampToValueAtTime(volume * 0.3, start + 0.005)
            .exponentialRampToValueAtTime(0.001, start + 0.12);
        beat.startTime = start;
        beat.stopTime = start + 0.15;
        cue.push_back({0, std::move(beat)});
    }
    return cue;
}

Cue dingCue(double volume) {
    ToneShape tone;
    tone.frequency.setValueAtTime(1046.5, 0);
    tone.gain.setValueAtTime(0, 0)
        .linearRampToValueAtTime(volume * 0.3, 0.005)
        .exponentialRampToValueAtTime(0.001, 0.8);
    tone.stopTime = 0.8;
    return {{0, std::move(tone)}};
}

Cue presetCue(const QString& preset, double volume) {
    if (preset == QLatin1String("bell")) {
        return bellCue(volume);
    }
    if (preset == QLatin1String("horn")) {
        return hornCue(volume);
    }
    if (preset == QLatin1String("drum")) {
        return drumCue(volume);
    }
    if (preset == QLatin1String("ding")) {
        return dingCue(volume);
    }
    // "custom" has no tones of its own here and ends up at this default, like an unknown id.
    return chimeCue(volume);
}

Cue warning60Cue(double volume) {
    return {{0, makeTone(440, 0.4, volume)}};
}

Cue warning30Cue(double volume) {
    return {{0, makeTone(587.33, 0.2, volume, Waveform::Triangle)},
            {300, makeTone(587.33, 0.2, volume, Waveform::Triangle)}};
}

Cue breakMelodyCue(double volume) {
    return {{0, makeTone(783.99, 0.3, volume)},
            {200, makeTone(659.25, 0.3, volume)},
            {400, makeTone(523.25, 0.5, volume)}};
}

double cueDurationSeconds(const Cue& cue) {
    double end = 0;
    for (const CueNote& note : cue) {
        // Takes the latest end over all notes, not that of the last in the list, since notes may
        // overlap. For the drum this is 0 + 0.39 s.
        end = std::max(end, note.delayMs / 1000.0 + note.tone.stopTime);
    }
    return end;
}

std::vector<float> renderCue(const Cue& cue, int sampleRate) {
    // Rounded up so that a partial last sample still has room: 0.39 s at 11025 Hz is 4299.75, so
    // 4300 samples.
    std::vector<float> out(std::size_t(std::ceil(cueDurationSeconds(cue) * sampleRate)), 0.0f);
    for (const CueNote& note : cue) {
        // A delay of 200 ms at 48000 Hz starts at sample 9600.
        const auto offset = std::size_t(std::llround(note.delayMs / 1000.0 * sampleRate));
        // Skips a note that would start at or past the end, which also keeps the unsigned
        // subtraction below from wrapping around.
        if (offset >= out.size()) {
            continue;
        }
        ToneSource source(note.tone);
        source.mixInto(out.data() + offset, int(out.size() - offset), sampleRate);
    }
    return out;
}
