/*
 * Scans for the first registration-close entry and compares the current index with its position.
 */
#include "ui/game/Registration.h"

int firstRegistrationCloseIndex(const Levels& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].isRegistrationClose()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool isRegistrationClosed(const Levels& levels, int currentLevelIndex) {
    const int marker = firstRegistrationCloseIndex(levels);
    // With the marker at index 4, index 5 is the first closed one.
    return marker >= 0 && currentLevelIndex > marker;
}
