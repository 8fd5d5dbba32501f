/*
 * Connects the cue player and the announcer to a deferred output and speech engine at
 * construction, then attaches the real ones when start() brings a platform. decode() follows the
 * same phases: requests are queued before start(), go to the platform's decoder after it, and are
 * answered with a failure if there was no platform.
 */
#include "ui/clock/voice/AudioServices.h"

#include <QDebug>
#include <QMetaObject>

namespace {

// As a decoder reports a failure: later, on the context's thread, and not at all once the context is gone.
void failLater(QObject* context, std::function<void(DecodedAudio)> done) {
    if (!context) {
        return;
    }
    QMetaObject::invokeMethod(
        context, [done = std::move(done)] { done(DecodedAudio::fail(QStringLiteral("no audio decoder"))); },
        Qt::QueuedConnection);
}

}  // namespace

AudioServices::AudioServices(const SettingsStore& settings, EventBus& bus, QObject* parent)
    : QObject(parent),
      m_cues(
          m_output,
          [this](QByteArray bytes, int sampleRate, QObject* context, std::function<void(DecodedAudio)> done) {
              // Must not be called while the members are still being constructed: decode() uses
              // m_waitingDecodings and m_started, which are declared after m_cues.
              decode(std::move(bytes), sampleRate, context, std::move(done));
          }),
      m_cuePlayer(settings, bus, m_cues),
      m_announcer(settings, bus, m_speech) {}

AudioServices::~AudioServices() {
    // The synthesiser's thread stops before the output it plays into goes.
    m_engine.reset();
}

void AudioServices::start(std::unique_ptr<AudioPlatform> platform) {
    // The first call settles it, even one with a null platform: a platform passed later is
    // ignored.
    if (m_started) {
        return;
    }
    // Set before the null check, so that without a platform decode() answers with a failure and
    // does not queue for ever.
    m_started = true;
    m_platform = std::move(platform);
    if (!m_platform) {
        qWarning().noquote() << "[sound] no audio platform; sounds and announcements are not played";
        m_output.markUnavailable();
        m_speech.markUnavailable();
        for (WaitingDecoding& waiting : std::exchange(m_waitingDecodings, {})) {
            failLater(waiting.context, std::move(waiting.done));
        }
        return;
    }
    // The output comes first because the synthesiser is built to play into it.
    m_device = m_platform->createOutput();
    // Forwards the signal through m_speech, so listeners connected before start() need not
    // reconnect.
    m_engine = m_platform->createSpeechEngine(*m_device, [this] { Q_EMIT m_speech.voicesChanged(); });
    m_output.attach(*m_device);
    m_speech.attach(*m_engine);
    for (WaitingDecoding& waiting : std::exchange(m_waitingDecodings, {})) {
        // The QPointer is null if the requester was destroyed while waiting; its decoding is then
        // skipped and its callback never called.
        if (waiting.context) {
            m_platform->decodeAudioFile(std::move(waiting.bytes), waiting.sampleRate, waiting.context,
                                        std::move(waiting.done));
        }
    }
}

void AudioServices::decode(QByteArray bytes, int sampleRate, QObject* context,
                           std::function<void(DecodedAudio)> done) {
    if (m_platform) {
        m_platform->decodeAudioFile(std::move(bytes), sampleRate, context, std::move(done));
    } else if (m_started) {
        failLater(context, std::move(done));
    } else {
        m_waitingDecodings.push_back({std::move(bytes), sampleRate, context, std::move(done)});
    }
}
