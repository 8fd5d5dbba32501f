#pragma once

#include "src/app/AppLayer.h"

#include "ui/core/views/AppFrame.h"

// The screen of every tab, by game mode.
QWidget* createScreen(const QString& tabId, const AppContext& context, QWidget* parent);
