#pragma once

#include <cmath>

// Halves go up (toward +infinity), as script rounding does, without the x + 0.5 error just below one half.
inline double roundHalfUp(double x) {
    const double lower = std::floor(x);
    return x - lower >= 0.5 ? lower + 1 : lower;
}

// A duration in seconds as whole minutes, halves up: how every screen and announcement states a length.
inline double roundedMinutes(double seconds) {
    return roundHalfUp(seconds / 60.0);
}
