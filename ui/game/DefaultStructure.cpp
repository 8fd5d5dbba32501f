/*
 * Turns a constant table of blind levels and breaks into the level records the game works with.
 * The table holds no ids, so defaultStructure() gives each level a new one as it copies the row.
 */
#include "ui/game/DefaultStructure.h"

#include <array>

#include "src/base/Ids.h"

namespace {
struct Row {
    LevelType type;
    double smallBlind;
    double bigBlind;
    double ante;
    double duration;
};

// Durations are in seconds: 17 levels of 900 and 3 breaks of 600 make 17100, or 4 hours 45
// minutes.
constexpr double kLevelSeconds = 900;
constexpr double kBreakSeconds = 600;

// Play order. The big blind is twice the small one in every blind row, and antes start at the
// fourth level. Keep the array size equal to the number of rows: too few rows would still compile
// and leave zeroed ones at the end.
constexpr std::array<Row, 20> kRows{{
    {LevelType::Blind, 25, 50, 0, kLevelSeconds},        {LevelType::Blind, 50, 100, 0, kLevelSeconds},
    {LevelType::Blind, 75, 150, 0, kLevelSeconds},       {LevelType::Blind, 100, 200, 25, kLevelSeconds},
    {LevelType::Break, 0, 0, 0, kBreakSeconds},          {LevelType::Blind, 150, 300, 25, kLevelSeconds},
    {LevelType::Blind, 200, 400, 50, kLevelSeconds},     {LevelType::Blind, 300, 600, 75, kLevelSeconds},
    {LevelType::Blind, 400, 800, 100, kLevelSeconds},    {LevelType::Break, 0, 0, 0, kBreakSeconds},
    {LevelType::Blind, 500, 1000, 100, kLevelSeconds},   {LevelType::Blind, 600, 1200, 200, kLevelSeconds},
    {LevelType::Blind, 800, 1600, 200, kLevelSeconds},   {LevelType::Blind, 1000, 2000, 300, kLevelSeconds},
    {LevelType::Break, 0, 0, 0, kBreakSeconds},          {LevelType::Blind, 1500, 3000, 400, kLevelSeconds},
    {LevelType::Blind, 2000, 4000, 500, kLevelSeconds},  {LevelType::Blind, 3000, 6000, 500, kLevelSeconds},
    {LevelType::Blind, 4000, 8000, 1000, kLevelSeconds}, {LevelType::Blind, 5000, 10000, 1000, kLevelSeconds},
}};
}  // namespace

Levels defaultStructure() {
    Levels levels;
    levels.reserve(kRows.size());
    for (const Row& row : kRows) {
        Level level;
        level.id = newId();
        level.type = row.type;
        level.smallBlind = row.smallBlind;
        level.bigBlind = row.bigBlind;
        level.ante = row.ante;
        level.duration = row.duration;
        if (row.type == LevelType::Break) {
            // The stored label is Ukrainian like the voice; views show their own dictionary text.
            level.label = QStringLiteral("Перерва");
        }
        levels.push_back(std::move(level));
    }
    return levels;
}
