// player-database.json as the host reads it (UTF-8 check) and the database store loads it, its leaderboard,
// and the content written back.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/OutsideTextReaders.h"

BLINDCLOCK_FUZZ_READER(readPlayerDatabase)
