// staff-database.json as the host reads it (UTF-8 check) and the staff store loads it, and the content
// written back.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/OutsideTextReaders.h"

BLINDCLOCK_FUZZ_READER(readStaffDatabase)
