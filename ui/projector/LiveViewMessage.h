#pragma once

#include <QByteArray>

#include "src/base/Json.h"
#include "ui/projector/ProjectorSnapshot.h"

// What the live view's page receives: the projector's own texts and colours for the snapshot (worked out by
// the projector's content functions, so the page and the projector never disagree), and the running times
// the page counts down by itself between messages. Only what the projector shows to the room: no player's
// name, phone or money.
//
// {"mode", "language" (the room's: "uk", "ru" or "en"), "running", "palette": {name: "#rrggbb"},
//  "times": {"remainingMs", "entryDurationMs", "lateRegRemainingMs", "nextBreakMs", "sessionElapsedMs",
//  "timeToNextBreakMs"}, "tournament": {...} or null, "cash": {...} or null}
Json liveViewMessage(const ProjectorSnapshot& snapshot);
QByteArray liveViewMessageText(const ProjectorSnapshot& snapshot);

// Whether the page would draw `now` differently from `sent` beyond what its own countdown does in `elapsedMs`
// (a new level, a changed figure, a pause, a time adjusted by hand).
bool liveViewPictureChanged(const ProjectorSnapshot& sent, const ProjectorSnapshot& now, qint64 elapsedMs);
