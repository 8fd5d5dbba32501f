/*
 * Pins down the arithmetic behind editing a blind structure: which level follows the last one,
 * what breaks and markers contain, and how typed text becomes a stored value. A typed cell passes
 * through two steps, first accepted or refused as a whole number within its field's bound, then
 * turned into a patch for one field. Durations are stored in seconds but shown and typed in
 * minutes, so several checks guard that conversion.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ui/setup/LevelRules.h"

namespace {

// The id is built from the small blind, b100 for 100, so two rows with different small blinds also
// differ in their id.
Level rulesBlind(double sb, double bb, double ante, double duration) {
    Level level;
    level.id = QStringLiteral("b%1").arg(sb);
    level.smallBlind = sb;
    level.bigBlind = bb;
    level.ante = ante;
    level.duration = duration;
    return level;
}

Level pause(LevelType type) {
    Level level;
    level.id = QStringLiteral("p");
    level.type = type;
    level.duration = 600;
    return level;
}

// The last blind row sets the next one: its big blind becomes the small blind, and twice that the
// big blind. So 300/500 leads to 500/1000, not 600/1000. Ante and duration are copied, and a list
// without any blind row starts at 100/200 with no ante and 900 seconds.
TEST(LevelRulesTest, AddLevelFollowsTheLastBlindRow) {
    const struct {
        const char* what;
        Levels before;
        double sb, bb, ante, duration;
    } cases[] = {
        {"empty list", {}, 100, 200, 0, 900},
        {"only breaks and markers",
         {pause(LevelType::Break), pause(LevelType::RegistrationClose)},
         100,
         200,
         0,
         900},
        {"last row is a blind", {rulesBlind(200, 400, 50, 900), rulesBlind(400, 800, 100, 900)}, 800, 1600, 100, 900},
        {"breaks and a marker after the last blind are skipped",
         {rulesBlind(400, 800, 100, 900), pause(LevelType::Break), pause(LevelType::RegistrationClose)},
         800,
         1600,
         100,
         900},
        {"the ante is kept, never raised", {rulesBlind(100, 200, 25, 1200)}, 200, 400, 25, 1200},
        {"the big blind is doubled, not the small one", {rulesBlind(300, 500, 0, 600)}, 500, 1000, 0, 600},
    };
    for (const auto& c : cases) {
        const Level next = nextBlindLevel(c.before, QStringLiteral("new-id"));
        EXPECT_EQ(next.id, QStringLiteral("new-id")) << c.what;
        EXPECT_EQ(next.type, LevelType::Blind) << c.what;
        EXPECT_EQ(next.smallBlind, c.sb) << c.what;
        EXPECT_EQ(next.bigBlind, c.bb) << c.what;
        EXPECT_EQ(next.ante, c.ante) << c.what;
        EXPECT_EQ(next.duration, c.duration) << c.what;
        EXPECT_FALSE(next.label.has_value()) << c.what;
    }
}

TEST(LevelRulesTest, BreaksAndMarkersCarryTheirLabelAndLength) {
    const Level pauseEntry = newBreakLevel(QStringLiteral("x"), QStringLiteral("Break"));
    EXPECT_EQ(pauseEntry.type, LevelType::Break);
    EXPECT_EQ(pauseEntry.duration, 600);
    EXPECT_EQ(pauseEntry.label, QStringLiteral("Break"));
    EXPECT_EQ(pauseEntry.smallBlind + pauseEntry.bigBlind + pauseEntry.ante, 0);

    const Level marker =
        newRegistrationCloseLevel(QStringLiteral("y"), QStringLiteral("Закрытие регистрации"));
    EXPECT_EQ(marker.type, LevelType::RegistrationClose);
    EXPECT_EQ(marker.duration, 60);
    EXPECT_EQ(marker.label, QStringLiteral("Закрытие регистрации"));
    EXPECT_EQ(marker.smallBlind + marker.bigBlind + marker.ante, 0);
}

TEST(LevelRulesTest, DurationsShowAsWholeMinutesWithHalvesUp) {
    // The pairs sit on both sides of each half minute: 89 seconds is still 1 minute, 90 is 1.5 and
    // goes up to 2.
    const struct {
        double seconds;
        qint64 minutes;
    } cases[] = {{0, 0}, {29, 0}, {30, 1}, {89, 1}, {90, 2}, {900, 15}, {929, 15}, {930, 16}, {600.4, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(wholeMinutes(c.seconds), c.minutes) << c.seconds;
    }
}

TEST(LevelRulesTest, TypedCellNumbers) {
    // An empty optional means the text is refused. Otherwise the leading whole number counts and
    // the rest is dropped, so 7.9 gives 7 and 1e6 gives 1, while .5 has no leading digit and is
    // refused. The upper bound itself is still accepted.
    const struct {
        const char* typed;
        std::optional<qint64> accepted;
    } cases[] = {
        {"15", 15}, {"7.9", 7}, {"12abc", 12}, {" 40", 40}, {"0", 0},
        {"-0", 0},  {"-5", {}}, {"abc", {}},   {"", {}},    {".5", {}},
        {"1e6", 1}, {"1000000000000", 1000000000000}, {"1000000000001", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(acceptedCellNumber(QString::fromUtf8(c.typed), cellQuantity(LevelField::BigBlind)), c.accepted)
            << c.typed;
    }
    // Minutes have the smaller bound of a duration: a million minutes is the longest level.
    EXPECT_EQ(acceptedCellNumber(u"1000000", cellQuantity(LevelField::Duration)), 1000000);
    // One above the bound is refused, not cut down to it.
    EXPECT_EQ(acceptedCellNumber(u"1000001", cellQuantity(LevelField::Duration)), std::nullopt);
}

TEST(LevelRulesTest, CellPatchTouchesOnlyItsFieldAndStoresMinutesAsSeconds) {
    const Level before = rulesBlind(100, 200, 25, 900);
    const struct {
        LevelField field;
        qint64 typed;
        Level after;
    } cases[] = {
        {LevelField::SmallBlind, 150, rulesBlind(150, 200, 25, 900)},
        {LevelField::BigBlind, 0, rulesBlind(100, 0, 25, 900)},
        {LevelField::Ante, 50, rulesBlind(100, 200, 50, 900)},
        {LevelField::Duration, 7, rulesBlind(100, 200, 25, 420)},
        {LevelField::Duration, 0, rulesBlind(100, 200, 25, 0)},
    };
    for (const auto& c : cases) {
        Level expected = c.after;
        // The helper derives the id from the small blind, so the row for 150 would carry b150. A
        // patch must keep the id, hence the original one is put back before comparing.
        expected.id = before.id;
        EXPECT_EQ(cellPatch(c.field, c.typed).appliedTo(before), expected) << c.typed;
    }
    // An absurdly long number saturates when typed and must not wrap negative as seconds.
    EXPECT_GT(*cellPatch(LevelField::Duration, std::numeric_limits<qint64>::max()).duration, 0);
}

}  // namespace
