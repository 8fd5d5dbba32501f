#pragma once

#include <QByteArray>

#include "ui/game/records/Settings.h"

// The live view's two pages, in the room's language.

// The live page (live/live-view.html) with `language` as its own: the page shows its connection notices in
// it until the first message names the language.
QByteArray liveViewPage(RoomLanguage language);

// What a link with a wrong or old key answers: one readable sentence telling the viewer to scan the code
// again, in the live view's colours, and nothing of the game.
QByteArray invalidLinkPage(RoomLanguage language);
