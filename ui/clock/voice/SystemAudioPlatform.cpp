/*
 * Creates the concrete output and speech engine behind the platform interface and forwards
 * decoding to the free function.
 */
#include "ui/clock/voice/SystemAudioPlatform.h"

#include "ui/clock/sound/DeviceAudioOutput.h"
#include "ui/clock/voice/EspeakEngine.h"

std::unique_ptr<SoundOutput> SystemAudioPlatform::createOutput() {
    return std::make_unique<DeviceAudioOutput>();
}

std::unique_ptr<SpeechEngine> SystemAudioPlatform::createSpeechEngine(SoundOutput& output,
                                                                      std::function<void()> voicesChanged) {
    // The engine keeps a reference to the output, so the output must outlive it.
    auto engine = std::make_unique<EspeakEngine>(output);
    // Connected here, inside the module, where the engine's class is known.
    if (voicesChanged) {
        // With the engine as context too, the connection ends when the engine is destroyed.
        QObject::connect(engine.get(), &SpeechEngine::voicesChanged, engine.get(), std::move(voicesChanged));
    }
    return engine;
}

void SystemAudioPlatform::decodeAudioFile(QByteArray bytes, int sampleRate, QObject* context,
                                          std::function<void(DecodedAudio)> done) {
    ::decodeAudioFile(std::move(bytes), sampleRate, context, std::move(done));
}
