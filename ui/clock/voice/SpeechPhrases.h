#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "ui/game/records/Settings.h"

// The fixed texts the room sees and hears, in the room's language: the voice, the projector and the live
// view. They never follow the interface language. Every language has the same keys. An unknown key gives the
// key itself, so a typo shows up instead of silence.
QString speechPhrase(RoomLanguage language, const char* key);

// Every key of `language`'s table, sorted.
QStringList speechPhraseKeys(RoomLanguage language);

// Replaces the first "{name}" of each pair with the number in plain decimal digits (no grouping, no
// currency): 1000 stays "1000", 2.5 is "2.5".
QString fillPhrase(QString phrase, std::initializer_list<std::pair<const char*, double>> values);
