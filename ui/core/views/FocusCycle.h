#pragma once

class QWidget;

// Moves the keyboard focus to the next (or previous) Tab stop inside `container`, wrapping around at either
// end, so Tab never wanders out of a dialog or pop-up to the page beneath it. Returns true (the key is
// handled) even when the container holds no stop.
bool cycleFocusWithin(QWidget* container, bool next);
