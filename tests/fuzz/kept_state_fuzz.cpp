// One kept store's text (restoreKeptState) under every store's key: restored, shown and written back.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/OutsideTextReaders.h"

BLINDCLOCK_FUZZ_READER(readKeptStateText)
