// A saved template's text read as a template (StructureTemplate::fromJson), shown, loaded and
// written again.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/OutsideTextReaders.h"

BLINDCLOCK_FUZZ_READER(readTemplateFile)
