/*
 * Turns a projector snapshot into the JSON message for the live page, and decides whether a new
 * message is due. The content functions supply the texts, and the helpers here rename enums and
 * colours into strings and gather rows into arrays. liveViewPictureChanged() works on snapshots,
 * not on JSON: it compares everything except the running times directly, then checks each time the
 * page receives against where the page's own count should stand.
 */
#include "ui/projector/LiveViewMessage.h"

#include <cstdlib>

#include "ui/projector/ProjectorColors.h"
#include "ui/projector/ProjectorContent.h"

namespace {

// A time the page counts by itself may differ from its prediction by this much before a message is due.
constexpr qint64 kTimeToleranceMs = 300;

// HexRgb writes "#rrggbb", so an alpha value would be dropped.
Json colour(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

// The accent is the one colour that varies with the snapshot; the others are the projector's
// constants.
Json palette(const QColor& accent) {
    using namespace ProjectorColors;
    return {{"accent", colour(accent)}, {"ground", colour(ground)},   {"emptyGround", colour(emptyGround)},
            {"red", colour(red)},       {"yellow", colour(yellow)},   {"lightYellow", colour(lightYellow)},
            {"orange", colour(orange)}, {"blue", colour(blue)},       {"lightBlue", colour(lightBlue)},
            {"green", colour(green)},   {"gold", colour(gold)},       {"lightGrey", colour(lightGrey)},
            {"grey", colour(grey)},     {"dimGrey", colour(dimGrey)}, {"white", colour(white)}};
}

Json tile(const ProjectorTile& tile) {
    return {{"label", tile.label}, {"value", tile.value}};
}

Json tiles(const std::vector<ProjectorTile>& tiles) {
    // Starts as an array, so that no tiles gives [] and not null.
    Json list = Json::array();
    for (const ProjectorTile& each : tiles) {
        list.push_back(tile(each));
    }
    return list;
}

const char* centreId(ProjectorCentre centre) {
    switch (centre) {
        case ProjectorCentre::Break:
            return "break";
        case ProjectorCentre::RegistrationClose:
            return "registrationClose";
        case ProjectorCentre::Blinds:
            // Blinds leaves the switch for the shared return, which also gives a value outside the
            // enum a valid id.
            break;
    }
    return "blinds";
}

const char* nextId(ProjectorNext next) {
    switch (next) {
        case ProjectorNext::Blinds:
            return "blinds";
        case ProjectorNext::Break:
            return "break";
        case ProjectorNext::RegistrationClose:
            return "registrationClose";
        case ProjectorNext::None:
            break;
    }
    return "none";
}

Json tournamentView(const ProjectorSnapshot& snapshot) {
    const TournamentProjectorContent c = tournamentProjectorContent(snapshot);
    Json rebuys = Json::array();
    for (const ProjectorRebuyRow& row : c.rebuyRows) {
        rebuys.push_back(
            {{"addon", row.isAddon}, {"name", row.name}, {"price", row.price}, {"chips", row.chips}});
    }
    Json prizes = Json::array();
    for (const ProjectorPrizeRow& row : c.prizes) {
        prizes.push_back(
            {{"placeText", row.placeText}, {"amount", row.amount}, {"color", colour(row.placeColor)}});
    }
    // The tag goes on by position: the content function has to keep the next break first among the
    // right tiles. front() needs a non-empty array, hence the check.
    Json right = tiles(c.rightTiles);
    if (!right.empty()) {
        // The first of the running figures is the time to the next break, which the page counts down.
        right.front()["countdown"] = "nextBreak";
    }
    return {{"title", c.title},
            {"paused", c.paused},
            {"showsEmptyScreen", c.showsEmptyScreen},
            {"emptyText", c.emptyText},
            {"leftTiles", tiles(c.leftTiles)},
            {"lateRegLabel", c.lateRegLabel},
            {"registrationClosed", c.registrationClosed},
            {"rebuyRows", rebuys},
            {"centre", centreId(c.centre)},
            {"centreLabel", c.centreLabel},
            {"centreValue", c.centreValue},
            {"centreAnte", c.centreAnte},
            {"next", nextId(c.next)},
            {"nextText", c.nextText},
            {"nextAnte", c.nextAnte},
            {"prizesHeading", c.prizesHeading},
            {"prizes", prizes},
            {"rightTiles", right},
            {"potTile", tile(c.potTile)}};
}

Json cashView(const ProjectorSnapshot& snapshot) {
    const CashProjectorContent c = cashProjectorContent(snapshot);
    return {{"title", c.title},
            {"breakBanner", c.breakBanner},
            {"paused", c.paused},
            {"sessionLabel", c.sessionLabel},
            {"blindsLabel", c.blindsLabel},
            {"blinds", c.blinds},
            {"players", tile(c.players)},
            {"breakTile", c.breakTile.label.isEmpty() ? Json(nullptr) : tile(c.breakTile)},
            {"breakTileIsBreak", c.breakTileIsBreak}};
}

qint64 entryDurationMs(const ProjectorSnapshot& snapshot) {
    const Level* level = snapshot.currentLevel();
    // Level durations are in seconds: 1200 gives 1200000 ms. Without a current level the length is
    // 0.
    return level == nullptr ? 0 : static_cast<qint64>(level->duration * 1000.0);
}

// The snapshot with every time the page counts by itself set aside.
ProjectorSnapshot withoutRunningTimes(ProjectorSnapshot snapshot) {
    // Works on a copy, so the caller's snapshot keeps its times. Zeroing them on both sides leaves
    // the comparison with everything that does not run. totalElapsedMs is neither sent nor
    // compared later, so a change in it alone brings no message.
    snapshot.timeRemainingMs = 0;
    snapshot.totalElapsedMs = 0;
    snapshot.nextBreakMs = 0;
    snapshot.lateRegRemainingMs = 0;
    snapshot.sessionElapsedMs = 0;
    snapshot.timeToNextBreakMs = 0;
    return snapshot;
}

// Whether `now` is where a countdown from `sent` would be after `elapsedMs` (a time of 0 stays 0).
bool countedDownTo(qint64 sent, qint64 now, qint64 elapsedMs) {
    // With 10000 sent and 4000 elapsed, 6000 is expected: 5800 passes, 5600 is 400 off and does
    // not. The floor at 0 matters at the end of a count, where 2000 sent and 3000 elapsed gives 0
    // and not -1000.
    const qint64 expected = sent > 0 ? std::max<qint64>(0, sent - elapsedMs) : 0;
    return std::llabs(now - expected) <= kTimeToleranceMs;
}

}  // namespace

// One of "tournament" and "cash" is filled and the other is null, as "mode" says. The times stand
// outside both, under the same keys in either mode.
Json liveViewMessage(const ProjectorSnapshot& snapshot) {
    const bool cash = snapshot.isCash();
    return {{"mode", cash ? "cash" : "tournament"},
            {"language", roomLanguageId(snapshot.language)},
            {"running", snapshot.isRunning},
            {"palette", palette(projectorAccentColor(snapshot.accentColor))},
            {"times",
             {{"remainingMs", snapshot.timeRemainingMs},
              {"entryDurationMs", entryDurationMs(snapshot)},
              {"lateRegRemainingMs", snapshot.lateRegRemainingMs},
              {"nextBreakMs", snapshot.nextBreakMs},
              {"sessionElapsedMs", snapshot.sessionElapsedMs},
              {"timeToNextBreakMs", snapshot.timeToNextBreakMs}}},
            {"tournament", cash ? Json(nullptr) : tournamentView(snapshot)},
            {"cash", cash ? cashView(snapshot) : Json(nullptr)}};
}

QByteArray liveViewMessageText(const ProjectorSnapshot& snapshot) {
    return QByteArray::fromStdString(liveViewMessage(snapshot).dump());
}

bool liveViewPictureChanged(const ProjectorSnapshot& sent, const ProjectorSnapshot& now, qint64 elapsedMs) {
    // Any difference outside the running times settles it, whatever the clocks say.
    if (!(withoutRunningTimes(sent) == withoutRunningTimes(now))) {
        return true;
    }
    // While paused the page's count stands still, so the times are expected exactly where they
    // were sent. A time adjusted during a pause therefore shows up as a difference.
    const qint64 counted = sent.isRunning ? elapsedMs : 0;
    // Only a cash game's session time counts up.
    const qint64 sessionExpected = sent.sessionElapsedMs + (sent.isCash() ? counted : 0);
    return !countedDownTo(sent.timeRemainingMs, now.timeRemainingMs, counted) ||
           !countedDownTo(sent.lateRegRemainingMs, now.lateRegRemainingMs, counted) ||
           !countedDownTo(sent.nextBreakMs, now.nextBreakMs, counted) ||
           !countedDownTo(sent.timeToNextBreakMs, now.timeToNextBreakMs, counted) ||
           std::llabs(now.sessionElapsedMs - sessionExpected) > kTimeToleranceMs;
}
