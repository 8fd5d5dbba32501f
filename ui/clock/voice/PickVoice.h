#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "ui/clock/voice/SpeechEngine.h"
#include "ui/game/records/Settings.h"

// The voice for announcements in `language`: a preferred voice of that language when the list has one (plain
// Russian; for English the British, then the American one: the first English voice may well be a regional
// accent), else
// the first whose tag begins with the language; for Ukrainian and Russian else the first of the other (the
// closest to being understood); else the first of all; none for an empty list.
std::optional<SpeechVoice> pickVoice(const QList<SpeechVoice>& voices, RoomLanguage language);

// The language tag an utterance in `language` carries: "uk-UA", "ru-RU", "en-GB".
QString speechLanguageTag(RoomLanguage language);
