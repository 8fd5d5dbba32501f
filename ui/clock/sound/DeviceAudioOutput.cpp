#include "ui/clock/sound/DeviceAudioOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QDebug>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>
#include <cstring>

// Renders the mixer on demand, in whatever sample format and channel count the device was opened with.
// It never runs dry (silence when nothing plays), so the sink stays running and a new sound starts at once.
class MixerDevice final : public QIODevice {
public:
    MixerDevice(Mixer& mixer, QAudioFormat format) : m_mixer(mixer), m_format(format) {}

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + (qint64(1) << 20); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const int bytesPerFrame = m_format.bytesPerFrame();
        if (bytesPerFrame <= 0) {
            return 0;
        }
        const auto frames = int(std::min<qint64>(maxSize / bytesPerFrame, 1 << 16));
        m_scratch.resize(std::size_t(frames));
        m_mixer.render(m_scratch.data(), frames);
        const int channels = m_format.channelCount();
        const int bytesPerSample = m_format.bytesPerSample();
        char* out = data;
        for (const float value : m_scratch) {
            const float clipped = std::clamp(value, -1.0f, 1.0f);
            for (int channel = 0; channel < channels; ++channel, out += bytesPerSample) {
                writeSample(clipped, out);
            }
        }
        return qint64(frames) * bytesPerFrame;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void writeSample(float value, char* out) const {
        switch (m_format.sampleFormat()) {
            case QAudioFormat::Float:
                std::memcpy(out, &value, sizeof value);
                break;
            case QAudioFormat::Int16: {
                const auto sample = qint16(std::lround(value * 32767.0f));
                std::memcpy(out, &sample, sizeof sample);
                break;
            }
            case QAudioFormat::Int32: {
                const auto sample = qint32(std::llround(double(value) * 2147483647.0));
                std::memcpy(out, &sample, sizeof sample);
                break;
            }
            case QAudioFormat::UInt8:
                *reinterpret_cast<quint8*>(out) = quint8(std::lround(value * 127.0f + 128.0f));
                break;
            default:
                std::memset(out, 0, std::size_t(m_format.bytesPerSample()));
                break;
        }
    }

    Mixer& m_mixer;
    QAudioFormat m_format;
    std::vector<float> m_scratch;
};

DeviceAudioOutput::DeviceAudioOutput(QObject* parent) : QObject(parent), m_mixer(kPreferredSampleRate) {}

DeviceAudioOutput::~DeviceAudioOutput() {
    closeSink();
}

void DeviceAudioOutput::play(std::unique_ptr<SoundSource> source, int channel) {
    if (!ensureOpen()) {
        return;
    }
    m_mixer.play(std::move(source), channel);
}

void DeviceAudioOutput::stopChannel(int channel) {
    m_mixer.stopChannel(channel);
}

void DeviceAudioOutput::closeSink() {
    if (m_sink) {
        m_sink->stop();
    }
    m_sink.reset();
    m_device.reset();
}

bool DeviceAudioOutput::ensureOpen() {
    if (m_sink) {
        switch (m_sink->state()) {
            case QAudio::SuspendedState:
                m_sink->resume();
                return true;
            case QAudio::StoppedState:
                // The device went away or failed: open the current default again below.
                closeSink();
                break;
            default:
                return true;
        }
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        if (!std::exchange(m_reportedUnavailable, true)) {
            qWarning().noquote() << "[sound] no audio output device; sounds are not played";
        }
        return false;
    }
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Float);
    format.setChannelCount(1);
    format.setSampleRate(kPreferredSampleRate);
    if (!device.isFormatSupported(format)) {
        format = device.preferredFormat();
    }
    m_mixer.setSampleRate(format.sampleRate());
    m_device = std::make_unique<MixerDevice>(m_mixer, format);
    m_device->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    // A short buffer keeps a cue close to the event that started it.
    m_sink->setBufferSize(format.bytesForDuration(80'000));
    m_sink->start(m_device.get());
    if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
        if (!std::exchange(m_reportedUnavailable, true)) {
            qWarning().noquote() << "[sound] the audio output could not be opened (error"
                                 << int(m_sink->error()) << "); sounds are not played";
        }
        closeSink();
        return false;
    }
    return true;
}

// Its meta-object code here rather than in the library's shared one, so that the executable, which
// never makes one, does not pull this file (and its multimedia library) in through it.
#include "moc_DeviceAudioOutput.cpp"
