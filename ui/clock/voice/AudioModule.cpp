// The entry point of the audio module, the only symbol it exports (see AudioPlatform.h). Built into the
// module only; in the static libraries nothing refers to it.
#include <QtGlobal>

#include "ui/clock/voice/SystemAudioPlatform.h"

extern "C" Q_DECL_EXPORT AudioPlatform* blindclock_create_audio_platform() {
    return new SystemAudioPlatform;
}
