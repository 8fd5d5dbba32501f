/*
 * Drives the template operations over real tournament and timer stores, with a fake host standing
 * where the template files are written. Saving and updating change the store and send a
 * save_template command, whose answer arrives later and reaches the file listener. Loading goes
 * the other way: it puts a template's levels, settings and payouts into the tournament, lifts the
 * prize finalisation and resets the clock. The fixture starts in mid-game, so that whatever
 * loading fails to reset is visible. Short table tests of the template texts close the set.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "tests/support/FakeClock.h"
#include "tests/support/FakeHostCommands.h"
#include "tests/support/LogCapture.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/setup/TemplateFile.h"
#include "ui/setup/TemplateOperations.h"

namespace {

// Builds a level from the values the cases care about; the other members keep their defaults. The
// duration is in seconds, and fromLatin1 limits the ids to plain characters.
Level templateBlind(const char* id, double sb, double bb, double duration) {
    Level level;
    level.id = QString::fromLatin1(id);
    level.smallBlind = sb;
    level.bigBlind = bb;
    level.duration = duration;
    return level;
}

// A tournament in the middle of a game: the clock running on level 3, prizes finalised, a background set.
class TemplateTest : public ::testing::Test {
protected:
    // Works on copies of the state and puts them back whole with replaceState, so the game is
    // already under way when a test begins, without playing through it.
    TemplateTest() {
        TournamentState state = tournament.state();
        state.levels = {templateBlind("a", 25, 50, 600), templateBlind("b", 50, 100, 600), templateBlind("c", 100, 200, 600)};
        // A saved template must leave this image out, and a loaded one must not disturb it. Both
        // are checked against this text.
        state.config.backgroundImage = QStringLiteral("data:image/png;base64,AAAA");
        state.config.currency = QStringLiteral("₴");
        state.payoutFinalization.isFinalized = true;
        state.payoutFinalization.finalizedAt = 1'000;
        state.payoutFinalization.finalPayouts = {FinalPayout{1, 700, Json::object()}};
        tournament.replaceState(state);

        TimerState running;
        running.isRunning = true;
        // The index counts from 0, so 2 is the last of the three levels above. A load has to bring
        // it back to 0.
        running.currentLevelIndex = 2;
        running.timeRemainingMs = 123'000;
        running.startedAt = clock.nowMs();
        running.totalElapsedBeforePause = 5'000'000;
        running.tournamentStartedAt = clock.nowMs() - 5'000'000;
        timer.replaceState(running);
        // The answer a save gets unless a test sets another: success with no data.
        host.reply(QStringLiteral("save_template"), Result<Json>::ok(nullptr));
    }

    FakeClock clock;
    // The stores are built over the clock, and the operations over both stores and the host.
    // Members are built in this order and destroyed in reverse, so each one outlives whatever
    // refers to it.
    TournamentStore tournament{clock};
    TimerStore timer{clock};
    FakeHostCommands host;
    TemplateOperations operations{tournament, timer, host};
};

TEST_F(TemplateTest, SavingKeepsATrimmedCopyWithoutTheBackgroundAndSendsItsFile) {
    operations.saveCustomTemplate(QStringLiteral("  Friday deep  "));
    ASSERT_EQ(tournament.state().customTemplates.size(), 1u);
    const StructureTemplate& saved = tournament.state().customTemplates.front();
    EXPECT_EQ(saved.name, QStringLiteral("Friday deep"));
    // Ids may stay the same here because a template is only a stored copy. Fresh ones are made
    // when it is loaded.
    EXPECT_EQ(saved.levels, tournament.state().levels) << "level ids are kept in the template";
    ASSERT_TRUE(saved.config);
    EXPECT_TRUE(saved.config->backgroundImage.isEmpty());

    const auto calls = host.callsOf(QStringLiteral("save_template"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.at("name").get<QString>(), QStringLiteral("Friday deep"));
    // The file travels as one text argument, not as a nested JSON value, so it has to be parsed
    // again before its fields can be read.
    const QString data = calls[0].args.at("data").get<QString>();
    EXPECT_FALSE(data.contains(QLatin1Char('\n'))) << "compact JSON";
    // The key itself must be gone, not just its value: an empty backgroundImage would pass the
    // next check but fail this one.
    EXPECT_FALSE(data.contains(QStringLiteral("backgroundImage")));
    EXPECT_FALSE(data.contains(QStringLiteral("data:image")));
    const Json file = *parseJson(data);
    std::vector<std::string> keys;
    for (auto it = file.begin(); it != file.end(); ++it) {
        keys.push_back(it.key());
    }
    // Comparing the keys as a list fixes their order as well as their presence. A sorted object
    // would begin with "config".
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "levels", "config", "payoutStructure"}));
    EXPECT_EQ(file.at("config").at("currency"), "₴");
    EXPECT_EQ(file.at("levels").at(0).at("smallBlind").dump(), "25") << "numbers as script text writes them";
}

// A save changes the store first and learns about the file afterwards, so a failed write leaves
// the template in the list. The listener then gets the reason, the trimmed name and the host's own
// text.
TEST_F(TemplateTest, AHostFailureKeepsTheTemplateAndTellsTheListenerWhy) {
    using Reason = TemplateFileFailure::Reason;
    std::vector<std::optional<TemplateFileFailure>> heard;
    operations.setFileListener(
        [&](const std::optional<TemplateFileFailure>& failure) { heard.push_back(failure); });
    const struct {
        const char* hostError;
        Reason reason;
    } cases[] = {
        {"Invalid template name", Reason::InvalidName},
        {"Template data too large", Reason::TooLarge},
        {"failed to create templates dir: Not a directory (os error 20)", Reason::Other},
        {"template data too large", Reason::Other},  // only the host's exact text is known
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostError);
        heard.clear();
        // The answer has to be in place before the save that will receive it.
        host.reply(QStringLiteral("save_template"), Result<Json>::fail(QString::fromLatin1(c.hostError)));
        operations.saveCustomTemplate(QStringLiteral(" .. "));
        // Set up after the save but before settle(), because the failure is logged when the answer
        // is delivered, not during the call.
        LogCapture log;
        FakeHostCommands::settle();
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.hostError))) << "the log line stays";
        // One answer gives one report. Since heard is cleared for each case, a second report for
        // the same save would show up here.
        ASSERT_EQ(heard.size(), 1u);
        ASSERT_TRUE(heard[0].has_value());
        EXPECT_EQ(*heard[0],
                  (TemplateFileFailure{c.reason, QStringLiteral(".."), QString::fromLatin1(c.hostError)}));
    }
    // Each failed save left its template behind. All of them are called "..", so equal names do
    // not replace one another.
    EXPECT_EQ(tournament.state().customTemplates.size(), std::size(cases));

    heard.clear();
    host.reply(QStringLiteral("save_template"), Result<Json>::ok(nullptr));
    // An update writes a file too, and an empty optional tells the listener that it worked.
    operations.updateCustomTemplate(tournament.state().customTemplates.front().id);
    FakeHostCommands::settle();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].has_value()) << "a written file is reported as such";
}

TEST_F(TemplateTest, UpdatingRefreshesInPlaceAndDeletingSendsNothing) {
    operations.saveCustomTemplate(QStringLiteral("First"));
    operations.saveCustomTemplate(QStringLiteral("Second"));
    // A copy, not a reference: the update changes this very element, and the checks below need the
    // id it had before.
    const StructureTemplate before = tournament.state().customTemplates.front();

    // The tournament moves away from what "First" was saved with, so the update has something new
    // to pick up: other levels and a buy-in of 999.
    tournament.setLevels({templateBlind("z", 1000, 2000, 1200)});
    TournamentConfigPatch patch;
    patch.buyIn = 999;
    tournament.updateConfig(patch);
    operations.updateCustomTemplate(before.id);

    const StructureTemplates& templates = tournament.state().customTemplates;
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_EQ(templates[0].id, before.id);
    EXPECT_EQ(templates[0].name, QStringLiteral("First"));
    EXPECT_EQ(templates[0].levels, tournament.state().levels);
    EXPECT_EQ(templates[0].config->buyIn, 999);
    EXPECT_EQ(templates[1].name, QStringLiteral("Second"));
    // Two saves and one update make three commands.
    EXPECT_EQ(host.callsOf(QStringLiteral("save_template")).size(), 3u);

    operations.updateCustomTemplate(QStringLiteral("no such id"));
    EXPECT_EQ(host.callsOf(QStringLiteral("save_template")).size(), 3u)
        << "nothing to write for an unknown id";

    operations.deleteCustomTemplate(before.id);
    ASSERT_EQ(tournament.state().customTemplates.size(), 1u);
    EXPECT_EQ(tournament.state().customTemplates[0].name, QStringLiteral("Second"));
    // Counts calls of every kind, so a deletion that sent some other command would be noticed too.
    EXPECT_EQ(host.calls().size(), 3u);
}

TEST_F(TemplateTest, LoadingGivesFreshIdsOverlaysDefaultsKeepsTheBackgroundAndResetsTheClock) {
    // A template as an older version stored it: its config lacks most fields.
    const Json stored = *parseJson(std::string(R"({"id":"t1","name":"Old","levels":[
        {"id":"x","type":"blind","smallBlind":10,"bigBlind":20,"ante":0,"duration":720},
        {"id":"x","type":"break","smallBlind":0,"bigBlind":0,"ante":0,"duration":300,"label":"Перерва"}],
        "config":{"buyIn":150,"currency":"$"},
        "payoutStructure":{"places":2,"percentages":[65,35]}})"));
    // Both stored levels share the id "x". Had loading kept the ids, the set below would hold one
    // entry instead of two.
    const StructureTemplate old = StructureTemplate::fromJson(stored);
    TournamentConfigPatch changed;
    // These two changes are absent from the template's config. After loading they must give way to
    // the defaults, which shows that the template is laid over the defaults and not over the
    // current settings.
    changed.rebuyAmount = 777;
    changed.name = QStringLiteral("Tonight");
    tournament.updateConfig(changed);

    operations.loadTemplate(old);

    const TournamentState& state = tournament.state();
    ASSERT_EQ(state.levels.size(), 2u);
    QSet<QString> ids;
    for (const Level& level : state.levels) {
        EXPECT_NE(level.id, QStringLiteral("x"));
        ids.insert(level.id);
    }
    EXPECT_EQ(ids.size(), 2) << "every loaded level has its own id";
    EXPECT_EQ(state.levels[1].label, QStringLiteral("Перерва"));
    EXPECT_EQ(state.config.buyIn, 150);
    EXPECT_EQ(state.config.currency, QStringLiteral("$"))
        << "the template's currency replaces the current one";
    EXPECT_EQ(state.config.rebuyAmount, 200) << "a field the template lacks takes its default";
    // Neither "Tonight" nor the template's own name "Old" ends up as the tournament's name.
    EXPECT_EQ(state.config.name, defaultTournamentConfig().name);
    EXPECT_EQ(state.config.backgroundImage, QStringLiteral("data:image/png;base64,AAAA"));
    EXPECT_EQ(state.payoutStructure.places, 2);
    EXPECT_FALSE(state.payoutFinalization.isFinalized);
    EXPECT_FALSE(state.payoutFinalization.finalizedAt);
    EXPECT_TRUE(state.payoutFinalization.finalPayouts.empty());

    const TimerState& clockState = timer.state();
    EXPECT_FALSE(clockState.isRunning);
    EXPECT_EQ(clockState.currentLevelIndex, 0);
    // The first loaded level lasts 720 seconds, and the clock counts in milliseconds: 720 * 1000 =
    // 720000.
    EXPECT_EQ(clockState.timeRemainingMs, 720'000);
    EXPECT_EQ(clockState.totalElapsedMs, 0);
    EXPECT_FALSE(clockState.tournamentStartedAt);

    // Copied before the second load, because state refers to the store and would then show the new
    // id.
    const QString firstId = state.levels[0].id;
    operations.loadTemplate(old);
    EXPECT_NE(tournament.state().levels[0].id, firstId) << "loading again gives new ids again";
}

TEST_F(TemplateTest, LoadingAnEmptyTemplateEmptiesTheStructureButLeavesTheClockAlone) {
    StructureTemplate empty;
    empty.id = QStringLiteral("e");
    empty.name = QStringLiteral("Empty");
    const PayoutStructure payoutsBefore = tournament.state().payoutStructure;
    const TournamentConfig configBefore = tournament.state().config;
    // These are copies as well, so they still hold the old values when the store has changed.
    const TimerState clockBefore = timer.state();

    operations.loadTemplate(empty);

    EXPECT_TRUE(tournament.state().levels.empty());
    EXPECT_EQ(tournament.state().config, configBefore) << "no config in the template: the settings stay";
    EXPECT_EQ(tournament.state().payoutStructure, payoutsBefore);
    EXPECT_FALSE(tournament.state().payoutFinalization.isFinalized) << "the finalisation is always lifted";
    // The whole state is compared: the clock still runs at index 2 with 123000 ms left, although
    // there are no levels now.
    EXPECT_EQ(timer.state(), clockBefore);
}

// Hours and minutes come from dividing by 60: 270 gives 4 hours and 30 minutes. A part that is
// zero is dropped, so 300 shows hours alone and 45 minutes alone, but 0 still shows "0мин" and not
// a bare sign.
TEST(TemplateTextTest, DurationAndBuyIn) {
    const struct {
        qint64 minutes;
        const char* text;
    } durations[] = {{270, "~4ч 30мин"}, {300, "~5ч"}, {45, "~45мин"}, {0, "~0мин"}, {60, "~1ч"}};
    for (const auto& c : durations) {
        EXPECT_EQ(templateDurationText(c.minutes, QStringLiteral("ч"), QStringLiteral("мин")),
                  QString::fromUtf8(c.text))
            << c.minutes;
    }
    TournamentConfig config;
    config.buyIn = 200;
    config.currency = QStringLiteral("$");
    EXPECT_EQ(templateBuyInText(config), QStringLiteral("200$"));
    config.currency.clear();
    // With no currency set, the text falls back to the hryvnia sign.
    EXPECT_EQ(templateBuyInText(config), QStringLiteral("200₴"));
}

}  // namespace
