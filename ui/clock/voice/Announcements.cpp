#include "ui/clock/voice/Announcements.h"

#include <cmath>

#include "src/base/Rounding.h"
#include "ui/clock/voice/SpeechPhrases.h"

std::optional<QString> levelChangeAnnouncement(const Level& level, const SpeechSettings& speech) {
    if (level.isBreak()) {
        if (!speech.announceBreaks) {
            return std::nullopt;
        }
        const double minutes = roundedMinutes(level.duration);
        return fillPhrase(speechPhrase("speech.breakStart"), {{"minutes", minutes}});
    }
    if (!level.isBlind() || !speech.announceLevels) {
        return std::nullopt;
    }
    if (level.ante > 0) {
        return fillPhrase(speechPhrase("speech.newLevel"),
                          {{"sb", level.smallBlind}, {"bb", level.bigBlind}, {"ante", level.ante}});
    }
    return fillPhrase(speechPhrase("speech.newLevelNoAnte"),
                      {{"sb", level.smallBlind}, {"bb", level.bigBlind}});
}

std::optional<QString> warningAnnouncement(int seconds, const SpeechSettings& speech) {
    if (!speech.announceLevels && !speech.announceBreaks) {
        return std::nullopt;
    }
    if (seconds == 60) {
        return speechPhrase("speech.warning60");
    }
    if (seconds == 30) {
        return speechPhrase("speech.warning30");
    }
    return std::nullopt;
}
