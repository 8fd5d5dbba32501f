/*
 * Computes the projector's snapshot from plain state values, with no state of its own. One entry
 * point picks the cash or the tournament builder by game mode and then adds the room's language.
 * The tournament builder takes the live remaining time once and feeds it to the helpers for the
 * next break, late registration and the pause, so all these figures belong to the same instant.
 * The cash builder does the same with the session's elapsed time.
 */
#include "ui/projector/SnapshotBuilding.h"

#include <algorithm>
#include <limits>

#include "src/base/Rounding.h"
#include "ui/clock/CashBreakCycle.h"
#include "ui/clock/ClockView.h"
#include "ui/core/AmountCheck.h"
#include "ui/game/Registration.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/game/UsableConfig.h"
#include "ui/game/records/CashConfig.h"
#include "ui/game/records/Settings.h"
#include "ui/prizes/PrizePool.h"

namespace {
// Sums of a hand-made structure's durations stay inside the clock's range instead of overflowing.
qint64 addDuration(qint64 total, qint64 more) {
    // The added part is capped before the sum and the sum again after it, so a total that starts
    // within the range never leaves it. A negative duration counts as 0 and cannot shorten the
    // total.
    return std::min(kLongestClockMs, total + std::min(kLongestClockMs, std::max<qint64>(0, more)));
}

int clampedCount(qint64 count) {
    // Clamped while still 64 bits wide; casting first could turn a huge count into a negative or
    // unrelated number.
    return static_cast<int>(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max()));
}

int playersStillIn(const Players& players) {
    return clampedCount(
        std::count_if(players.begin(), players.end(), [](const Player& p) { return !p.isEliminated; }));
}

bool isEntryBreak(const Levels& levels, int index) {
    // The range is tested before the list is read, so an index outside the structure simply means
    // no break.
    return index >= 0 && index < static_cast<int>(levels.size()) &&
           levels[static_cast<std::size_t>(index)].isBreak();
}
}  // namespace

// Adds up two kinds of chips: a starting stack plus bonus for each player, eliminated ones
// included since their chips stay on the tables, and the purchases. With no rebuy types set, each
// rebuy or add-on is worth one starting stack, and typed entries are left out.
double chipsInPlay(const Players& players, const TournamentConfig& stored) {
    // The stored configuration goes through usableConfig first, and the players' own figures
    // through usableValue, so the sum does not use raw input.
    const TournamentConfig config = usableConfig(stored);
    double entriesAndBonuses = 0;
    qint64 rebuysAndAddons = 0;
    qint64 typedEntries = 0;
    double typedChips = 0;
    for (const Player& player : players) {
        entriesAndBonuses += config.startingChips + usableValue(player.bonusChips, Quantity::Chips);
        rebuysAndAddons += qint64(player.rebuys) + player.addons;
        typedEntries += static_cast<qint64>(player.rebuyEntries.size());
        for (const RebuyEntry& entry : player.rebuyEntries) {
            typedChips += usableValue(entry.chips, Quantity::Chips);
        }
    }
    if (config.rebuyTypes.empty()) {
        return entriesAndBonuses + static_cast<double>(rebuysAndAddons) * config.startingChips;
    }
    // Purchases counted on the player but taken before types existed are plain stacks.
    const qint64 plain = std::max<qint64>(0, rebuysAndAddons - typedEntries);
    return entriesAndBonuses + typedChips + static_cast<double>(plain) * config.startingChips;
}

// With 5 minutes left of entry 0, a 20-minute entry 1 and a break at entry 2, the result is 5 + 20
// = 25 minutes. Standing on that break, the count starts at entry 3 with full durations, and what
// is left of the break is not included.
qint64 timeToNextBreakMs(const Levels& levels, int index, qint64 remainingMs) {
    const int count = static_cast<int>(levels.size());
    const int start = isEntryBreak(levels, index) ? index + 1 : index;
    qint64 total = 0;
    for (int i = std::max(start, 0); i < count; ++i) {
        const Level& level = levels[static_cast<std::size_t>(i)];
        if (level.isBreak() && i > index) {
            return total;
        }
        total = addDuration(total, i == index ? remainingMs : levelDurationMs(level));
    }
    // The end of the structure came before a break, so the time summed so far is dropped.
    return 0;
}

bool isRegistrationOpenAt(const Levels& levels, int index) {
    const int marker = firstRegistrationCloseIndex(levels);
    // A negative marker means the structure has no registration-close entry.
    return marker < 0 || index < marker;
}

qint64 lateRegistrationRemainingMs(const Levels& levels, int index, qint64 remainingMs,
                                   int lateRegistrationLevels) {
    const int marker = firstRegistrationCloseIndex(levels);
    // A close entry in the structure outranks the configured number of levels, even when that
    // number is smaller.
    const int end = marker >= 0 ? marker : lateRegistrationLevels;
    if (end <= 0 || index >= end) {
        return 0;
    }
    // What is left of the current entry comes first, then each whole entry before the end, breaks
    // included. At entry 1 with 4 minutes left, an end at 3 and a 20-minute entry 2, that makes 24
    // minutes.
    qint64 total = std::max<qint64>(0, remainingMs);
    // The configured number may exceed the length of the structure; the sum then stops at the last
    // entry.
    const int last = std::min(end, static_cast<int>(levels.size()));
    for (int i = std::max(index + 1, 0); i < last; ++i) {
        total = addDuration(total, levelDurationMs(levels[static_cast<std::size_t>(i)]));
    }
    return total;
}

bool isClockPaused(const TimerState& timer, bool structureRanOut) {
    // Either sign is enough: time already counted, or a recorded start.
    const bool hasRun = timer.totalElapsedMs > 0 || timer.tournamentStartedAt.has_value();
    return !timer.isRunning && hasRun && !structureRanOut;
}

ProjectorSnapshot buildTournamentSnapshot(const TimerState& timer, const TournamentState& tournament,
                                          const Players& players, const QString& accentColor,
                                          qint64 steadyNowMs) {
    const TournamentConfig& config = tournament.config;
    const Levels& levels = tournament.levels;
    const int index = timer.currentLevelIndex;
    const qint64 remaining = liveRemainingMs(timer, steadyNowMs);
    const PrizePoolSummary pool = computePrizePool(config, players, tournament.payoutStructure);

    ProjectorSnapshot s;
    s.gameMode = QStringLiteral("tournament");
    s.currentLevelIndex = index;
    s.timeRemainingMs = remaining;
    s.totalElapsedMs = timer.totalElapsedMs;
    s.isRunning = timer.isRunning;
    s.tournamentName = config.name;
    s.totalEntries = clampedCount(static_cast<qint64>(players.size()));
    s.playersIn = playersStillIn(players);
    s.chipCount = chipsInPlay(players, config);
    // With nobody left in, the average is 0 rather than a division by zero.
    s.avgStack = s.playersIn > 0 ? roundHalfUp(s.chipCount / s.playersIn) : 0;
    s.totalPot = pool.netPool;
    s.currency = config.currency;
    s.nextBreakMs = timeToNextBreakMs(levels, index, remaining);
    s.lateRegistrationLevels = config.lateRegistrationLevels;
    s.accentColor = accentColor;
    s.levels = levels;
    s.prizesFinalized = tournament.payoutFinalization.isFinalized;
    s.finalPayouts = tournament.payoutFinalization.finalPayouts;
    s.clubFee = pool.clubFee;
    s.netPool = pool.netPool;
    s.bountyPool = pool.bountyPool;
    s.registrationOpen = isRegistrationOpenAt(levels, index);
    s.guarantee = config.guarantee;
    s.totalRebuys = clampedCount(pool.totalRebuys);
    s.totalAddons = clampedCount(pool.totalAddons);
    s.rebuyTypes = config.rebuyTypes;
    s.lateRegRemainingMs =
        lateRegistrationRemainingMs(levels, index, remaining, config.lateRegistrationLevels);
    // An earlier entry at 0 only waits for the clock to go on (it ran out while the program was closed).
    s.isPaused = isClockPaused(timer, remaining <= 0 && index >= static_cast<int>(levels.size()) - 1);
    return s;
}

ProjectorSnapshot buildCashSnapshot(const TimerState& timer, const CashConfig& cashConfig,
                                    const Players& players, const QString& accentColor, qint64 steadyNowMs) {
    // One reading serves the total, the session time and the break cycle, so they cannot disagree
    // within a snapshot.
    const qint64 elapsed = cashSessionElapsedMs(timer, steadyNowMs);
    const BreakCyclePosition cycle = breakCycleAt(elapsed, cashConfig);

    // Fields that belong to tournaments, such as the levels, prizes and stacks, are not set and
    // keep their defaults.
    ProjectorSnapshot s;
    s.gameMode = QStringLiteral("cash");
    s.totalElapsedMs = elapsed;
    s.isRunning = timer.isRunning;
    s.totalEntries = clampedCount(static_cast<qint64>(players.size()));
    s.playersIn = playersStillIn(players);
    s.currency = cashConfig.currency;
    s.accentColor = accentColor;
    // Has to be set, because the default is open.
    s.registrationOpen = false;
    s.cashSmallBlind = cashConfig.smallBlind;
    s.cashBigBlind = cashConfig.bigBlind;
    s.sessionElapsedMs = elapsed;
    s.isOnBreak = cycle.isOnBreak;
    s.timeToNextBreakMs = cycle.timeToNextBreakMs;
    // A session has no end of its own: it only stops when the operator stops it.
    s.isPaused = isClockPaused(timer, false);
    return s;
}

ProjectorSnapshot buildProjectorSnapshot(const SettingsState& settings, const TournamentState& tournament,
                                         const TimerState& timer, const Players& players,
                                         qint64 steadyNowMs) {
    ProjectorSnapshot snapshot =
        settings.gameMode == GameMode::Cash
            ? buildCashSnapshot(timer, tournament.cashConfig, players, settings.accentColor, steadyNowMs)
            : buildTournamentSnapshot(timer, tournament, players, settings.accentColor, steadyNowMs);
    // Neither builder sets the language, so a snapshot taken straight from one of them carries the
    // default, Ukrainian.
    snapshot.language = settings.roomLanguage;
    return snapshot;
}

// Returns a reference into one of the two arguments, not a copy: it is good only while that state
// lives and stays unchanged, so a caller that wants to keep the text must copy it.
const QString& effectiveProjectorBackground(const TournamentState& tournament,
                                            const SettingsState& settings) {
    return tournament.config.backgroundImage.isEmpty() ? settings.projectorBackground
                                                       : tournament.config.backgroundImage;
}
