#include "ui/clock/voice/PickVoice.h"

std::optional<SpeechVoice> pickVoice(const QList<SpeechVoice>& voices) {
    for (const char* prefix : {"uk", "ru"}) {
        for (const SpeechVoice& voice : voices) {
            if (voice.language.startsWith(QLatin1String(prefix))) {
                return voice;
            }
        }
    }
    if (voices.isEmpty()) {
        return std::nullopt;
    }
    return voices.first();
}
