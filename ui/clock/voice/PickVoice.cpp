/*
 * Chooses the voice and the language tag for a room language. preferenceFor() turns the language
 * into two ordered lists, and pickVoice() scans the offered voices against them, exact tags before
 * prefixes, falling back to the first voice offered.
 */
#include "ui/clock/voice/PickVoice.h"

#include <vector>

namespace {

struct VoicePreference {
    std::vector<const char*> exactTags;  // tried first, in order, compared without regard to case
    std::vector<const char*> prefixes;   // then the first voice whose tag begins with one, in order
};

VoicePreference preferenceFor(RoomLanguage language) {
    switch (language) {
        case RoomLanguage::Russian:
            return {{"ru"}, {"ru", "uk"}};
        case RoomLanguage::English:
            return {{"en-gb", "en-us"}, {"en"}};
        case RoomLanguage::Ukrainian:
            break;
    }
    // Ukrainian has no exact tags, so the first search is skipped and "uk" is matched as a prefix.
    // Standing after the switch, this return also serves a value outside the enumerators.
    return {{}, {"uk", "ru"}};
}

}  // namespace

std::optional<SpeechVoice> pickVoice(const QList<SpeechVoice>& voices, RoomLanguage language) {
    const VoicePreference preference = preferenceFor(language);
    // Preferences are the outer loop, so their order beats the list's: with "en-us" listed before
    // "en-gb", English still gets "en-gb".
    for (const char* tag : preference.exactTags) {
        for (const SpeechVoice& voice : voices) {
            if (voice.language.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0) {
                return voice;
            }
        }
    }
    for (const char* prefix : preference.prefixes) {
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

QString speechLanguageTag(RoomLanguage language) {
    switch (language) {
        case RoomLanguage::Russian:
            return QStringLiteral("ru-RU");
        case RoomLanguage::English:
            return QStringLiteral("en-GB");
        case RoomLanguage::Ukrainian:
            break;
    }
    return QStringLiteral("uk-UA");
}
