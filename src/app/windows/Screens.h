#pragma once

#include "src/app/frame/AppFrame.h"

// The screen of every tab, by game mode.
QWidget* createScreen(const QString& tabId, const AppContext& context, QWidget* parent);
