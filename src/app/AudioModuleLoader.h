#pragma once

#include <memory>

#include "ui/clock/voice/AudioPlatform.h"

// The platform audio from the module built with the application (the multimedia and speech libraries stay
// out of the executable, which starts faster without them). Looked for beside the executable (the build
// tree), then in ../lib/blindclock from it (an installation). Null, with one line logged, when
// it cannot be found or loaded: the application then runs silent. The module stays loaded for the process.
std::unique_ptr<AudioPlatform> loadAudioModule();
