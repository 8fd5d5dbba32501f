/*
 * Lets tests look at sound and speech requests without playing anything: each is written to one
 * AudioRecorders. The platform and the output and engine it creates hold that record through a
 * shared_ptr, so it stays readable whichever of them is destroyed first. Sounds and phrases are
 * recorded at once, while a decoding is queued with its callback, which the test has to call
 * itself.
 */
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

#include "ui/clock/voice/AudioPlatform.h"
#include "ui/clock/voice/SpeechEngine.h"

// An audio platform that records: its output keeps every sound handed to it, its engine every phrase, and
// decodings wait until the test finishes them. The recorders are shared with the test, which reads them after
// the platform has been handed over.
struct AudioRecorders {
    struct Played {
        std::shared_ptr<SoundSource> source;
        int channel;
    };
    struct Decoding {
        QByteArray bytes;
        // Becomes null when the context object is destroyed, so a test can tell before it calls
        // done.
        QPointer<QObject> context;
        std::function<void(DecodedAudio)> done;
    };

    std::vector<Played> played;
    QStringList spoken;
    std::vector<Decoding> decodings;
    bool outputMade = false;
    bool engineMade = false;
};

class FakeAudioPlatform final : public AudioPlatform {
public:
    explicit FakeAudioPlatform(std::shared_ptr<AudioRecorders> recorders)
        : m_recorders(std::move(recorders)) {}

    std::unique_ptr<SoundOutput> createOutput() override {
        m_recorders->outputMade = true;
        return std::make_unique<Output>(m_recorders);
    }
    std::unique_ptr<SpeechEngine> createSpeechEngine(SoundOutput&, std::function<void()>) override {
        m_recorders->engineMade = true;
        return std::make_unique<Engine>(m_recorders);
    }
    // Neither decodes nor calls done; two requests leave two entries, the earlier one at index 0.
    void decodeAudioFile(QByteArray bytes, int, QObject* context,
                         std::function<void(DecodedAudio)> done) override {
        m_recorders->decodings.push_back({std::move(bytes), context, std::move(done)});
    }

private:
    class Output final : public SoundOutput {
    public:
        explicit Output(std::shared_ptr<AudioRecorders> recorders) : m_recorders(std::move(recorders)) {}
        void play(std::unique_ptr<SoundSource> source, int channel) override {
            // The unique_ptr turns into a shared_ptr here, so the source lives on in the record
            // and a Played can be copied.
            m_recorders->played.push_back({std::move(source), channel});
        }
        void stopChannel(int) override {}

    private:
        std::shared_ptr<AudioRecorders> m_recorders;
    };

    class Engine final : public SpeechEngine {
    public:
        explicit Engine(std::shared_ptr<AudioRecorders> recorders) : m_recorders(std::move(recorders)) {}
        QList<SpeechVoice> voices() const override { return {}; }
        void speak(const Utterance& utterance) override { m_recorders->spoken << utterance.text; }
        // Cancelling removes nothing from spoken, which keeps phrases that were cut short too.
        void cancel() override {}

    private:
        std::shared_ptr<AudioRecorders> m_recorders;
    };

    std::shared_ptr<AudioRecorders> m_recorders;
};
