#pragma once

#include <QSize>

// The fixed configuration built into the program.
struct AppConfig {
    static constexpr const char* productName = "Blindclock";
    static constexpr const char* version = "1.0.0";
    // Names the application's folder in the per-user data directory: changing it loses the club's data.
    static constexpr const char* applicationId = "com.blindclock.app";

    static constexpr const char* mainWindowLabel = "main";
    static constexpr const char* mainWindowTitle = "Blindclock";
    static constexpr QSize mainWindowSize{1280, 800};
    static constexpr QSize mainWindowMinimumSize{1024, 700};
};
