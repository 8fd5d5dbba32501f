/*
 * Turns requests for cues into sources on one output. Built-in cues are lists of notes sent at
 * once or by timer, while an uploaded sound is decoded first and then played from a cache that
 * holds one sound. Requests for a file still being decoded wait in m_decoding under its data URL,
 * and a failed decoding ends in the chime for each of them.
 */
#include "ui/clock/sound/SoundCues.h"

#include <QDebug>
#include <QTimer>
#include <algorithm>

#include "ui/clock/sound/DataUrl.h"

SoundCues::SoundCues(SoundOutput& output, AudioFileDecoder decode, QObject* parent)
    : QObject(parent), m_output(output), m_decode(std::move(decode)) {}

void SoundCues::playTone(double frequency, double duration, double volume, Waveform waveform) {
    if (volume <= 0) {
        return;
    }
    m_output.play(std::make_unique<ToneSource>(makeTone(frequency, duration, volume, waveform)));
}

void SoundCues::playCue(const Cue& cue) {
    for (const CueNote& note : cue) {
        // Notes without a delay go out directly instead of waiting for a turn of the event loop.
        if (note.delayMs <= 0) {
            m_output.play(std::make_unique<ToneSource>(note.tone));
            continue;
        }
        // The timer is bound to this object, so notes still pending are dropped when it is
        // destroyed. The tone is copied because the cue may be gone by then.
        QTimer::singleShot(note.delayMs, Qt::PreciseTimer, this,
                           [this, tone = note.tone] { m_output.play(std::make_unique<ToneSource>(tone)); });
    }
}

void SoundCues::playPreset(double volume, const QString& preset, const QString& customDataUrl) {
    if (volume <= 0) {
        return;
    }
    if (preset == QLatin1String("custom") && !customDataUrl.isEmpty()) {
        playCustom(volume, customDataUrl);
        return;
    }
    playCue(presetCue(preset, volume));
}

void SoundCues::previewSound(double volume, const QString& preset, const QString& customDataUrl) {
    playPreset(volume, preset, customDataUrl);
}

void SoundCues::loadCustom(const QString& dataUrl, QByteArray bytes,
                           std::function<void(const DecodedAudio&)> done) {
    m_decode(std::move(bytes), kPreferredSampleRate, this,
             [this, dataUrl, done = std::move(done)](DecodedAudio result) {
                 // A failed result leaves the earlier cached sound in place. The cache is filled
                 // before `done` runs, so a playback started from there already finds it.
                 if (result) {
                     m_cachedUrl = dataUrl;
                     m_cachedAudio = result.value();
                 }
                 done(result);
             });
}

void SoundCues::playWarning60(double volume) {
    if (volume <= 0) {
        return;
    }
    playCue(warning60Cue(volume));
}

void SoundCues::playWarning30(double volume) {
    if (volume <= 0) {
        return;
    }
    playCue(warning30Cue(volume));
}

void SoundCues::breakMelody(double volume) {
    if (volume <= 0) {
        return;
    }
    playCue(breakMelodyCue(volume));
}

void SoundCues::playCustom(double volume, const QString& dataUrl) {
    if (m_cachedAudio && dataUrl == m_cachedUrl) {
        m_output.play(std::make_unique<SampleSource>(m_cachedAudio, volume));
        return;
    }
    // When this file is already being decoded, only the volume is noted: requests at 0.5 and 0.8
    // share one decoding and give two playbacks.
    for (Decoding& decoding : m_decoding) {
        if (decoding.dataUrl == dataUrl) {
            decoding.volumes.push_back(volume);
            return;
        }
    }
    Result<QByteArray> bytes = decodeDataUrl(dataUrl);
    if (!bytes) {
        qWarning().noquote() << "[sound] custom sound not playable, chime instead:" << bytes.error();
        playCue(chimeCue(volume));
        return;
    }
    // The entry is added before the decoder is called, so even a result delivered at once would
    // find its volume.
    m_decoding.push_back({dataUrl, {volume}});
    m_decode(std::move(bytes).value(), kPreferredSampleRate, this, [this, dataUrl](DecodedAudio result) {
        if (!result) {
            qWarning().noquote() << "[sound] custom sound not playable, chime instead:" << result.error();
        }
        customDecoded(dataUrl, result ? result.value() : nullptr);
    });
}

void SoundCues::customDecoded(const QString& dataUrl, std::shared_ptr<const SampleBuffer> audio) {
    std::vector<double> volumes;
    const auto it = std::find_if(m_decoding.begin(), m_decoding.end(),
                                 [&](const Decoding& d) { return d.dataUrl == dataUrl; });
    // The entry is removed whether or not decoding succeeded; after a failure, the next request
    // for this file therefore decodes it again.
    if (it != m_decoding.end()) {
        volumes = std::move(it->volumes);
        m_decoding.erase(it);
    }
    if (audio) {
        m_cachedUrl = dataUrl;
        m_cachedAudio = audio;
    }
    // All waiting playbacks share one buffer, while each SampleSource has its own position and
    // gain.
    for (const double volume : volumes) {
        if (audio) {
            m_output.play(std::make_unique<SampleSource>(audio, volume));
        } else {
            playCue(chimeCue(volume));
        }
    }
}
