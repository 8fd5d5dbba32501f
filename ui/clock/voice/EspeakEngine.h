#pragma once

#include <QThread>
#include <atomic>
#include <memory>

#include "ui/clock/sound/SoundOutput.h"
#include "ui/clock/voice/SpeechEngine.h"

class EspeakWorker;

// Speech by libespeak-ng, synthesised into memory on a worker thread and played through our own sound output
// on its speech channel: a new phrase or cancel() cuts the old one off at once, and the volume is applied
// exactly as a gain. The UI thread never waits for the synthesiser. Without the library's data the engine
// logs once and stays silent.
class EspeakEngine final : public SpeechEngine {
    Q_OBJECT
public:
    explicit EspeakEngine(SoundOutput& output, QObject* parent = nullptr);
    ~EspeakEngine() override;

    QList<SpeechVoice> voices() const override { return m_voices; }
    void speak(const Utterance& utterance) override;
    void cancel() override;

    // espeak's words per minute for a relative rate (1 is espeak's normal 175), within espeak's limits.
    static int wordsPerMinute(double rate);

Q_SIGNALS:
    // A phrase was synthesised and handed to the output, spoken by a voice of `voiceLanguage`.
    void phraseReady(const QString& voiceLanguage, double seconds);

private:
    friend class EspeakWorker;
    void takeVoices(const QList<SpeechVoice>& voices);
    void takePhrase(quint64 generation, const QString& voiceLanguage,
                    std::shared_ptr<const SampleBuffer> audio, double volume);

    SoundOutput& m_output;
    QList<SpeechVoice> m_voices;
    // Bumped by every speak and cancel; synthesis for an older value stops and its result is dropped.
    std::shared_ptr<std::atomic<quint64>> m_generation = std::make_shared<std::atomic<quint64>>(0);
    QThread m_thread;
    EspeakWorker* m_worker = nullptr;  // lives on m_thread, deleted when it finishes
};
