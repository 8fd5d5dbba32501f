#pragma once

#include <QList>
#include <optional>

#include "ui/clock/voice/SpeechEngine.h"

// The voice for the announcements: the first Ukrainian one, else the first Russian one (closest to being
// understood), else the first of all; none for an empty list.
std::optional<SpeechVoice> pickVoice(const QList<SpeechVoice>& voices);
