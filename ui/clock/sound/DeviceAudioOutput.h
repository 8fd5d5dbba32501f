#pragma once

#include <QAudioFormat>
#include <QObject>
#include <memory>

#include "ui/clock/sound/Mixer.h"
#include "ui/clock/sound/SoundOutput.h"

class QAudioSink;
class MixerDevice;

// The window's one audio output: a sink on the default device that pulls from a mixer. Opened at the first
// sound and resumed whenever found suspended. Without a device every sound is dropped and one line is
// logged; nothing blocks or fails.
class DeviceAudioOutput final : public QObject, public SoundOutput {
    Q_OBJECT
public:
    explicit DeviceAudioOutput(QObject* parent = nullptr);
    ~DeviceAudioOutput() override;

    void play(std::unique_ptr<SoundSource> source, int channel = CueChannel) override;
    void stopChannel(int channel) override;

private:
    bool ensureOpen();
    void closeSink();

    Mixer m_mixer;
    std::unique_ptr<MixerDevice> m_device;
    std::unique_ptr<QAudioSink> m_sink;
    bool m_reportedUnavailable = false;
};
