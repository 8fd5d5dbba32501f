// An uploaded sound's data URL (decodeDataUrl), and the reading of decoded samples in every format.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/OutsideTextReaders.h"

BLINDCLOCK_FUZZ_READER(readCustomSound)
