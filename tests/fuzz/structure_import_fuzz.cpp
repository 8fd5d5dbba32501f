// The blind structure file the operator imports (parseStructureFile), then put in place, shown, kept
// and exported.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/OutsideTextReaders.h"

BLINDCLOCK_FUZZ_READER(readStructureImport)
