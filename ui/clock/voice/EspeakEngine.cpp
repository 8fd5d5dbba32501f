#include "ui/clock/voice/EspeakEngine.h"

#include <espeak-ng/speak_lib.h>

#include <QDebug>
#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// The library keeps global state: one initialisation per process and never two calls at once.
std::mutex g_espeakMutex;
bool g_initialised = false;
int g_sampleRate = 0;  // of the synthesised audio; 0 while unavailable

struct SynthJob {
    const std::atomic<quint64>* generation;
    quint64 mine;
    std::vector<float> samples;
};
// The job being synthesised on this thread; in synchronous mode the callback runs inside espeak_Synth.
thread_local SynthJob* t_job = nullptr;

int collectSamples(short* wav, int count, espeak_EVENT*) {
    SynthJob* job = t_job;
    if (!job) {
        return 0;
    }
    if (job->generation->load() != job->mine) {
        return 1;  // cancelled or superseded: stop synthesising
    }
    for (int i = 0; wav && i < count; ++i) {
        job->samples.push_back(float(wav[i]) / 32768.0f);
    }
    return 0;
}

// Must hold g_espeakMutex.
bool initialiseLocked() {
    if (g_initialised) {
        return g_sampleRate > 0;
    }
    g_initialised = true;
    // DONT_EXIT: without it the library ends the whole process when its data cannot be found.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        qWarning().noquote() << "[voice] espeak-ng could not be initialised; announcements are not spoken";
        return false;
    }
    g_sampleRate = rate;
    espeak_SetSynthCallback(collectSamples);
    return true;
}

// The languages field is a list of (priority byte, zero-terminated name), ended by a zero priority byte.
QString firstLanguage(const espeak_VOICE* voice) {
    if (!voice->languages || voice->languages[0] == 0) {
        return {};
    }
    return QString::fromUtf8(voice->languages + 1);
}

bool selectVoiceLocked(const Utterance& utterance) {
    if (utterance.voice) {
        for (const QString& key : {utterance.voice->id, utterance.voice->name}) {
            if (!key.isEmpty() && espeak_SetVoiceByName(key.toUtf8().constData()) == EE_OK) {
                return true;
            }
        }
    }
    // No voice given (or it is gone): the best one for the language, first the full tag, then its main part.
    const QString tag = utterance.language.toLower();
    for (const QString& language : {tag, tag.section(QLatin1Char('-'), 0, 0)}) {
        if (language.isEmpty()) {
            continue;
        }
        const QByteArray name = language.toUtf8();
        espeak_VOICE wanted{};
        wanted.languages = name.constData();
        if (espeak_SetVoiceByProperties(&wanted) == EE_OK) {
            return true;
        }
    }
    return false;
}

}  // namespace

class EspeakWorker final : public QObject {
public:
    EspeakWorker(EspeakEngine* engine, std::shared_ptr<std::atomic<quint64>> generation)
        : m_engine(engine), m_generation(std::move(generation)) {}

    void initialise() {
        QList<SpeechVoice> voices;
        {
            const std::lock_guard lock(g_espeakMutex);
            if (!initialiseLocked()) {
                return;
            }
            const espeak_VOICE** list = espeak_ListVoices(nullptr);
            for (int i = 0; list && list[i]; ++i) {
                voices.append(SpeechVoice{QString::fromUtf8(list[i]->name), firstLanguage(list[i]),
                                          QString::fromUtf8(list[i]->identifier)});
            }
        }
        QMetaObject::invokeMethod(
            m_engine, [engine = m_engine, voices] { engine->takeVoices(voices); }, Qt::QueuedConnection);
    }

    void synthesise(quint64 generation, const Utterance& utterance) {
        if (m_generation->load() != generation) {
            return;
        }
        SynthJob job{m_generation.get(), generation, {}};
        QString voiceLanguage;
        int sampleRate = 0;
        {
            const std::lock_guard lock(g_espeakMutex);
            if (!initialiseLocked()) {
                return;
            }
            selectVoiceLocked(utterance);
            if (const espeak_VOICE* current = espeak_GetCurrentVoice()) {
                voiceLanguage = firstLanguage(current);
            }
            espeak_SetParameter(espeakRATE, EspeakEngine::wordsPerMinute(utterance.rate), 0);
            // Full loudness here; the utterance's volume is applied exactly as a gain when played.
            espeak_SetParameter(espeakVOLUME, 100, 0);
            const QByteArray text = utterance.text.toUtf8();
            t_job = &job;
            espeak_Synth(text.constData(), std::size_t(text.size()) + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8, nullptr, nullptr);
            t_job = nullptr;
            sampleRate = g_sampleRate;
        }
        if (m_generation->load() != generation || job.samples.empty()) {
            return;
        }
        auto audio = std::make_shared<SampleBuffer>(SampleBuffer{std::move(job.samples), sampleRate});
        QMetaObject::invokeMethod(
            m_engine,
            [engine = m_engine, generation, voiceLanguage, audio, volume = utterance.volume] {
                engine->takePhrase(generation, voiceLanguage, audio, volume);
            },
            Qt::QueuedConnection);
    }

private:
    EspeakEngine* m_engine;
    std::shared_ptr<std::atomic<quint64>> m_generation;
};

EspeakEngine::EspeakEngine(SoundOutput& output, QObject* parent) : SpeechEngine(parent), m_output(output) {
    m_worker = new EspeakWorker(this, m_generation);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("espeak"));
    m_thread.start();
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->initialise(); }, Qt::QueuedConnection);
}

EspeakEngine::~EspeakEngine() {
    m_generation->fetch_add(1);  // a synthesis under way stops at its next block
    m_thread.quit();
    m_thread.wait();
}

int EspeakEngine::wordsPerMinute(double rate) {
    return std::clamp(int(espeakRATE_NORMAL * rate), espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
}

void EspeakEngine::speak(const Utterance& utterance) {
    const quint64 generation = m_generation->fetch_add(1) + 1;
    m_output.stopChannel(SoundOutput::SpeechChannel);
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, generation, utterance] { worker->synthesise(generation, utterance); },
        Qt::QueuedConnection);
}

void EspeakEngine::cancel() {
    m_generation->fetch_add(1);
    m_output.stopChannel(SoundOutput::SpeechChannel);
}

void EspeakEngine::takeVoices(const QList<SpeechVoice>& voices) {
    if (voices == m_voices) {
        return;
    }
    m_voices = voices;
    Q_EMIT voicesChanged();
}

void EspeakEngine::takePhrase(quint64 generation, const QString& voiceLanguage,
                              std::shared_ptr<const SampleBuffer> audio, double volume) {
    if (m_generation->load() != generation) {
        return;
    }
    const double seconds = audio->durationSeconds();
    m_output.play(std::make_unique<SampleSource>(std::move(audio), volume), SoundOutput::SpeechChannel);
    Q_EMIT phraseReady(voiceLanguage, seconds);
}

// Its meta-object code here rather than in the library's shared one, so that the executable, which
// never makes one, does not pull this file (and its multimedia library) in through it.
#include "moc_EspeakEngine.cpp"
