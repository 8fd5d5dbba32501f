#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

// The fixed Ukrainian texts of the voice and of the projector. They never follow the interface language.
// An unknown key gives the key itself, so a typo shows up instead of silence.
QString speechPhrase(const char* key);

// Replaces the first "{name}" of each pair with the number in plain decimal digits (no grouping, no
// currency): 1000 stays "1000", 2.5 is "2.5".
QString fillPhrase(QString phrase, std::initializer_list<std::pair<const char*, double>> values);
