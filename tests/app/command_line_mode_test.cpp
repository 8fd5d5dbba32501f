/*
 * Runs the command-line mode in-process against a temporary data folder and compares exit code,
 * standard output and standard error. Each test creates its TempDataDir before calling run, which
 * puts the program name in front of the arguments and captures both streams. The first test is one
 * continuous scenario, the second feeds in calls that must fail before anything is stored, and the
 * last checks how the mode is recognised from argv.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <sstream>

#include "src/app/CommandLineMode.h"
#include "tests/support/TempDataDir.h"

using ::testing::StartsWith;

namespace {
struct RunOutcome {
    int exitCode;
    std::string out;
    std::string err;
};

RunOutcome run(const QStringList& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runCommandLineMode(QStringList{"blindclock"} + arguments, out, err);
    return {code, out.str(), err.str()};
}
}  // namespace

TEST(CommandLineModeTest, RunsOneCommandAgainstTheDataFolder) {
    TempDataDir dataDir;
    struct Case {
        QStringList arguments;
        int exitCode;
        std::string out;
        std::string err;
    };
    // The order matters, since all cases share one data folder: the history is empty, then saved,
    // then loaded back, and "Turbo" is listed only because the case before saved it. The two ".."
    // cases differ only in "data": without it the missing argument is reported, with it the
    // template name.
    const Case cases[] = {
        {{"--command", "load_game_history"},
         0,
         R"("{\"sessions\":[]}")"
         "\n",
         ""},
        {{"--command", "save_game_history", R"({"data":"{\"sessions\":[{\"id\":\"Ж\"}]}"})"},
         0,
         "null\n",
         ""},
        {{"--command", "load_game_history", "{}"},
         0,
         R"("{\"sessions\":[{\"id\":\"Ж\"}]}")"
         "\n",
         ""},
        {{"--command", "save_template", R"({"name":"Turbo","data":"{}"})"}, 0, "null\n", ""},
        {{"--command", "list_templates"}, 0, "[\"Turbo\"]\n", ""},
        {{"--command", "load_projector_background"}, 0, "null\n", ""},
        {{"--command", "save_template", R"({"name":".."})"},
         1,
         "",
         "invalid argument \"data\" for command \"save_template\": missing or not text\n"},
        {{"--command", "save_template", R"({"name":"..","data":"{}"})"}, 1, "", "Invalid template name\n"},
        {{"--command", "nope"}, 1, "", "unknown command \"nope\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const RunOutcome r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    // The file holds the inner text with one level of JSON quoting removed, while
    // load_game_history prints that same text as a quoted JSON string.
    QFile history(dataDir.filePath("game-history.json"));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_EQ(history.readAll(), "{\"sessions\":[{\"id\":\"Ж\"}]}");
}

TEST(CommandLineModeTest, MalformedCallsFailWithoutTouchingTheDisk) {
    TempDataDir dataDir;
    const QStringList malformed[] = {
        {"--command", "save_game_history", "{data: 1}"},
        {"--command", "save_game_history", ""},
        {"--command"},
        {"--command", "load_game_history", "{}", "extra"},
    };
    for (const QStringList& arguments : malformed) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const RunOutcome r = run(arguments);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
        // back() needs a non-empty string; the expectation above records a failure but does not
        // stop the test.
        EXPECT_EQ(r.err.back(), '\n');
    }
    EXPECT_FALSE(QFile::exists(dataDir.filePath("game-history.json")));
}

TEST(CommandLineModeTest, RecognisesTheOptionOnlyAsTheFirstArgument) {
    char program[] = "blindclock";
    char option[] = "--command";
    char name[] = "list_templates";
    char* withOption[] = {program, option, name, nullptr};
    char* optionLater[] = {program, name, option, nullptr};
    char* alone[] = {program, nullptr};
    EXPECT_TRUE(isCommandLineMode(3, withOption));
    EXPECT_FALSE(isCommandLineMode(3, optionLater));
    EXPECT_FALSE(isCommandLineMode(1, alone));
}
