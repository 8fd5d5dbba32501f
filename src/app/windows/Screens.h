#pragma once

#include "src/app/frame/AppFrame.h"

// The screen of every tab, by game mode.
QWidget* createScreen(Screen screen, const AppContext& context, QWidget* parent);
