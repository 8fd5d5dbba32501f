/*
 * Turns the start of an entry, or a number of seconds left, into the sentence to speak, with
 * nullopt meaning silence. Both functions depend only on their arguments: the speech settings can
 * silence them, and the language and a phrase key select the text.
 */
#include "ui/clock/voice/Announcements.h"

#include <cmath>

#include "src/base/Rounding.h"
#include "ui/clock/voice/SpeechPhrases.h"

std::optional<QString> levelChangeAnnouncement(const Level& level, const SpeechSettings& speech,
                                               RoomLanguage language) {
    if (level.isBreak()) {
        if (!speech.announceBreaks) {
            return std::nullopt;
        }
        const double minutes = roundedMinutes(level.duration);
        return fillPhrase(speechPhrase(language, "speech.breakStart"), {{"minutes", minutes}});
    }
    // Breaks have already returned above, so an entry that is not a blind level stays silent here
    // whatever the settings say.
    if (!level.isBlind() || !speech.announceLevels) {
        return std::nullopt;
    }
    // Without an ante a separate phrase is used, so the voice does not read out an ante of zero.
    if (level.ante > 0) {
        return fillPhrase(speechPhrase(language, "speech.newLevel"),
                          {{"sb", level.smallBlind}, {"bb", level.bigBlind}, {"ante", level.ante}});
    }
    return fillPhrase(speechPhrase(language, "speech.newLevelNoAnte"),
                      {{"sb", level.smallBlind}, {"bb", level.bigBlind}});
}

std::optional<QString> warningAnnouncement(int seconds, const SpeechSettings& speech, RoomLanguage language) {
    // Either switch is enough, as the function is not told whether a level or a break is ending.
    if (!speech.announceLevels && !speech.announceBreaks) {
        return std::nullopt;
    }
    // Only exact values match: 60 and 30 give a sentence, 59 gives none.
    if (seconds == 60) {
        return speechPhrase(language, "speech.warning60");
    }
    if (seconds == 30) {
        return speechPhrase(language, "speech.warning30");
    }
    return std::nullopt;
}
