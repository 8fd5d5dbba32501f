#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ui/clock/sound/Tone.h"

// One tone of a cue. `delayMs` is waited for by an ordinary timer before the tone is handed to the output;
// offsets within a note (the drum's beats) are on the audio clock, in the tone's own `startTime`.
struct CueNote {
    int delayMs = 0;
    ToneShape tone;
};
using Cue = std::vector<CueNote>;

// The level-change presets the operator chooses from, in the order the settings screen shows them.
QStringList soundPresetIds();

Cue chimeCue(double volume);
Cue bellCue(double volume);
Cue hornCue(double volume);
Cue drumCue(double volume);
Cue dingCue(double volume);
// The synthesised presets by id; "custom", an unknown id or none gives the chime.
Cue presetCue(const QString& preset, double volume);

Cue warning60Cue(double volume);
Cue warning30Cue(double volume);
Cue breakMelodyCue(double volume);

// Seconds from the call to the end of the cue's last tone.
double cueDurationSeconds(const Cue& cue);

// The whole cue rendered offline, every note placed exactly at its delay; mono samples at `sampleRate`.
std::vector<float> renderCue(const Cue& cue, int sampleRate);
