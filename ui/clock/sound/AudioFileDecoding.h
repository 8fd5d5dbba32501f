#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "src/base/Result.h"
#include "ui/clock/sound/DataUrl.h"
#include "ui/clock/sound/SoundSource.h"

class QAudioBuffer;

// Appends the buffer's frames as mono floats (channels averaged), whatever sample format the backend chose.
void appendMonoSamples(const QAudioBuffer& buffer, std::vector<float>& out);

using DecodedAudio = Result<std::shared_ptr<const SampleBuffer>>;

// Decodes an audio file held in memory, asynchronously, asking the platform decoder for mono floats at
// `sampleRate` (it may deliver another rate; the buffer says which). `done` is called once on the thread of
// `context`, and never if `context` is destroyed first.
void decodeAudioFile(QByteArray bytes, int sampleRate, QObject* context,
                     std::function<void(DecodedAudio)> done);
