/*
 * Builds the whole WAV image in memory, a 44-byte header followed by little-endian 16-bit samples,
 * and hands it to writeFileAtomically in a single call.
 */
#include "tools/cues/WavWriter.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "src/host/AtomicFile.h"

namespace {

void put16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

}  // namespace

bool writeMonoWav(const QString& path, const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = quint32(samples.size() * 2);
    QByteArray wav;
    wav.reserve(int(44 + dataBytes));
    wav.append("RIFF");
    // 36 is the 44-byte header less the tag and this size field, eight bytes together: two samples
    // give dataBytes 4 and 40 here.
    put32(wav, 36 + dataBytes);
    wav.append("WAVEfmt ");
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 1);  // mono
    put32(wav, quint32(sampleRate));
    put32(wav, quint32(sampleRate * 2));
    put16(wav, 2);
    put16(wav, 16);
    wav.append("data");
    put32(wav, dataBytes);
    for (const float sample : samples) {
        // Clamping before scaling keeps loud samples from wrapping in 16 bits: 1.5 becomes 32767,
        // and -0.5 rounds to -16384.
        put16(wav, quint16(qint16(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))));
    }
    const auto result = writeFileAtomically(path, wav);
    if (!result) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(result.error()));
        return false;
    }
    return true;
}
