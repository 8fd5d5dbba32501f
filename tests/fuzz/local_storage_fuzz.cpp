// local-storage.json as read at start (LocalStorage::parseItems), every kept store restored from it,
// shown and written back.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/OutsideTextReaders.h"

BLINDCLOCK_FUZZ_READER(readLocalStorageFile)
