#pragma once

#include <QString>
#include <optional>

#include "ui/game/records/Level.h"
#include "ui/game/records/Settings.h"

// What the voice says in `language` when an entry begins: the blinds (and ante) of a blind level when levels
// are announced, the length of a break in whole minutes (halves up) when breaks are announced; a
// registration-close marker is never announced.
std::optional<QString> levelChangeAnnouncement(const Level& level, const SpeechSettings& speech,
                                               RoomLanguage language);

// The last-minute and last-thirty-seconds warnings, spoken when either kind of announcement is on.
std::optional<QString> warningAnnouncement(int seconds, const SpeechSettings& speech, RoomLanguage language);
