/*
 * Supplies new rows for the level editor and converts between stored levels and the numbers in its
 * cells. A cell shows cellValue(); typed text passes acceptedCellNumber() and then cellPatch(),
 * which builds the change to store. Durations are stored in seconds but shown and typed in
 * minutes, so both directions convert them.
 */
#include "ui/setup/LevelRules.h"

#include <algorithm>
#include <cmath>

#include "src/base/Rounding.h"

namespace {
constexpr double kFirstSmallBlind = 100;
constexpr double kFirstBigBlind = 200;
constexpr double kDefaultLevelSeconds = 15 * 60;
constexpr double kBreakSeconds = 10 * 60;
constexpr double kRegistrationCloseSeconds = 60;

// Shared by breaks and registration markers; blinds and ante keep the defaults of Level.
Level pauseEntry(const QString& id, LevelType type, double duration, const QString& label) {
    Level level;
    level.id = id;
    level.type = type;
    level.duration = duration;
    level.label = label;
    return level;
}
}  // namespace

Level nextBlindLevel(const Levels& levels, const QString& id) {
    Level level;
    level.id = id;
    level.type = LevelType::Blind;
    // Searching from the back finds the last blind row even when breaks follow it; rend() means
    // there is none.
    const auto last =
        std::find_if(levels.rbegin(), levels.rend(), [](const Level& l) { return l.isBlind(); });
    if (last == levels.rend()) {
        level.smallBlind = kFirstSmallBlind;
        level.bigBlind = kFirstBigBlind;
        level.duration = kDefaultLevelSeconds;
        return level;
    }
    // Only the big blind is carried on: after 200/300 comes 300/600, whatever the small blind was.
    level.smallBlind = last->bigBlind;
    level.bigBlind = 2 * last->bigBlind;
    level.ante = last->ante;
    level.duration = last->duration;
    return level;
}

Level newBreakLevel(const QString& id, const QString& label) {
    return pauseEntry(id, LevelType::Break, kBreakSeconds, label);
}

Level newRegistrationCloseLevel(const QString& id, const QString& label) {
    return pauseEntry(id, LevelType::RegistrationClose, kRegistrationCloseSeconds, label);
}

qint64 wholeMinutes(double seconds) {
    // Converting NaN or infinity to an integer is undefined, so such a duration counts as 0
    // minutes.
    if (!std::isfinite(seconds)) {
        return 0;
    }
    return static_cast<qint64>(roundedMinutes(seconds));
}

double secondsFromMinutes(qint64 minutes) {
    // In double: a saturated typed number must not wrap round when multiplied.
    return static_cast<double>(minutes) * 60.0;
}

Quantity cellQuantity(LevelField field) {
    return field == LevelField::Duration ? Quantity::Duration : Quantity::Chips;
}

std::optional<qint64> acceptedCellNumber(QStringView text, Quantity quantity) {
    const TypedNumber typed = checkTypedNumber(text, quantity);
    // Two cases end here: a number the check refuses and text that holds no number. The cash form
    // stores 0 for the latter, a cell stores nothing.
    if (typed.isRefused() || !typed.value) {
        return std::nullopt;
    }
    return static_cast<qint64>(*typed.value);
}

double cellValue(const Level& level, LevelField field) {
    switch (field) {
        case LevelField::SmallBlind:
            return level.smallBlind;
        case LevelField::BigBlind:
            return level.bigBlind;
        case LevelField::Ante:
            return level.ante;
        case LevelField::Duration:
            // Rounded for display, so 90 seconds shows as 2, and storing that 2 again makes it 120
            // seconds.
            return static_cast<double>(wholeMinutes(level.duration));
    }
    return 0;
}

LevelPatch cellPatch(LevelField field, qint64 typed) {
    LevelPatch patch;
    const auto value = static_cast<double>(typed);
    switch (field) {
        case LevelField::SmallBlind:
            patch.smallBlind = value;
            break;
        case LevelField::BigBlind:
            patch.bigBlind = value;
            break;
        case LevelField::Ante:
            patch.ante = value;
            break;
        case LevelField::Duration:
            // The only field whose unit changes: 15 typed is stored as 900.
            patch.duration = secondsFromMinutes(typed);
            break;
    }
    return patch;
}
