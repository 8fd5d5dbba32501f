#pragma once

#include <functional>

class QWidget;

// Calls `then` once, as soon as `window` has put its first frame on the screen: start-up work the first
// picture does not need waits for it, so the window appears sooner. When the window paints nothing within
// `fallbackMs` (started minimised, on a platform that does not expose it), `then` runs anyway. Nothing runs
// if the window is destroyed first.
void afterFirstFrame(QWidget& window, std::function<void()> then, int fallbackMs = 1000);
