/*
 * Decodes audio bytes held in memory into mono float samples through Qt's asynchronous decoder. A
 * job object feeds the decoder, gathers samples whenever buffers are ready, and reports through
 * one callback. Success and failure both end in the same finishing step, which delivers the result
 * once and disposes of the job.
 */
#include "ui/clock/sound/AudioFileDecoding.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QBuffer>

namespace {

// T must match the buffer's sample format, since the raw data is read as T; `convert` scales one
// sample to a float. Samples are interleaved by frame, so a stereo frame of 0.5 and -0.1 yields
// the single value 0.2.
template <typename T, typename Convert>
void appendFrames(const QAudioBuffer& buffer, std::vector<float>& out, Convert convert) {
    // At least 1, so that the average never divides by zero.
    const int channels = std::max(1, buffer.format().channelCount());
    const T* data = buffer.constData<T>();
    const qsizetype frames = buffer.frameCount();
    out.reserve(out.size() + std::size_t(frames));
    for (qsizetype frame = 0; frame < frames; ++frame) {
        float sum = 0;
        for (int channel = 0; channel < channels; ++channel) {
            sum += convert(data[frame * channels + channel]);
        }
        out.push_back(sum / float(channels));
    }
}

// Owns the decoder and the bytes it reads while a decoding runs; deletes itself at the end.
class DecodeJob final : public QObject {
public:
    // The context becomes the job's parent, so destroying it destroys the job and its decoder with
    // it, and `done` is then not called.
    DecodeJob(QByteArray bytes, int sampleRate, QObject* context, std::function<void(DecodedAudio)> done)
        : QObject(context), m_done(std::move(done)) {
        m_bytes.setData(std::move(bytes));
        m_bytes.open(QIODevice::ReadOnly);
        QAudioFormat format;
        format.setSampleFormat(QAudioFormat::Float);
        format.setChannelCount(1);
        format.setSampleRate(sampleRate);
        m_decoder.setAudioFormat(format);
        m_decoder.setSourceDevice(&m_bytes);
        connect(&m_decoder, &QAudioDecoder::bufferReady, this, &DecodeJob::takeBuffer);
        connect(&m_decoder, &QAudioDecoder::finished, this, &DecodeJob::succeed);
        connect(&m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
                [this](QAudioDecoder::Error) { fail(m_decoder.errorString()); });
    }

    void start() { m_decoder.start(); }

private:
    void takeBuffer() {
        while (m_decoder.bufferAvailable()) {
            const QAudioBuffer buffer = m_decoder.read();
            if (!buffer.isValid()) {
                continue;
            }
            // The rate comes from the first buffer that arrives, as the backend need not honour
            // the requested one.
            if (m_result->samples.empty()) {
                m_result->sampleRate = buffer.format().sampleRate();
            }
            appendMonoSamples(buffer, m_result->samples);
        }
    }

    void succeed() {
        // Collects buffers still waiting when the decoder reports its end, before judging whether
        // there was any audio.
        takeBuffer();
        if (m_result->samples.empty() || m_result->sampleRate <= 0) {
            fail(QStringLiteral("no audio in the file"));
            return;
        }
        finish(DecodedAudio::ok(std::move(m_result)));
    }

    void fail(const QString& error) {
        finish(DecodedAudio::fail(error.isEmpty() ? QStringLiteral("cannot decode the file") : error));
    }

    void finish(DecodedAudio result) {
        if (!m_done) {
            return;
        }
        // Emptying m_done first makes a second call, such as an error signalled after the end,
        // return at the check above. The deletion is deferred because this runs inside one of the
        // decoder's own signals.
        const auto done = std::exchange(m_done, {});
        m_decoder.stop();
        deleteLater();
        done(std::move(result));
    }

    // Declared before the decoder so that it is destroyed after it: the decoder reads from this
    // buffer through a plain pointer.
    QBuffer m_bytes;
    QAudioDecoder m_decoder;
    std::shared_ptr<SampleBuffer> m_result = std::make_shared<SampleBuffer>();
    std::function<void(DecodedAudio)> m_done;
};

}  // namespace

void appendMonoSamples(const QAudioBuffer& buffer, std::vector<float>& out) {
    switch (buffer.format().sampleFormat()) {
        case QAudioFormat::Float:
            appendFrames<float>(buffer, out, [](float v) { return v; });
            break;
        case QAudioFormat::Int16:
            // -32768 becomes exactly -1, and 32767 lands just below 1.
            appendFrames<qint16>(buffer, out, [](qint16 v) { return float(v) / 32768.0f; });
            break;
        case QAudioFormat::Int32:
            // Divides as double, since a float cannot hold every 32-bit integer exactly, and
            // narrows only the result.
            appendFrames<qint32>(buffer, out, [](qint32 v) { return float(double(v) / 2147483648.0); });
            break;
        case QAudioFormat::UInt8:
            // Unsigned samples are silent at 128, so the midpoint is taken off first: 0 gives -1,
            // 128 gives 0.
            appendFrames<quint8>(buffer, out, [](quint8 v) { return (float(v) - 128.0f) / 128.0f; });
            break;
        // An unknown format appends nothing; a file made up only of such buffers ends as "no audio
        // in the file".
        default:
            break;
    }
}

void decodeAudioFile(QByteArray bytes, int sampleRate, QObject* context,
                     std::function<void(DecodedAudio)> done) {
    // The pointer is not kept: the job belongs to `context` and deletes itself when it finishes.
    auto* job = new DecodeJob(std::move(bytes), sampleRate, context, std::move(done));
    job->start();
}
