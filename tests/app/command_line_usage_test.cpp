// The window mode refuses a command line it cannot use instead of opening as if nothing had been asked, and
// leaves Qt's own options to Qt.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <sstream>

#include "src/app/CommandLineUsage.h"
#include "tests/support/TempDataDir.h"

namespace {

const QString kUsageProgram = QStringLiteral(BLINDCLOCK_BINARY_DIR "/blindclock");

TEST(WindowArguments, RefuseUnknownDoubleDashOptionsAndLoneWordsBeforeAnyQtStyleOption) {
    const struct {
        const char* name;
        QStringList leftover;  // what Qt left after taking its own options
        const char* error;     // empty: the window opens
    } cases[] = {
        {"nothing", {}, ""},
        {"unknown option", {"--frobnicate"}, "blindclock: unknown option --frobnicate"},
        {"unknown option with a value", {"--data=/tmp"}, "blindclock: unknown option --data=/tmp"},
        {"a lone word", {"tonight"}, "blindclock: unexpected argument \"tonight\""},
        {"a lone dash", {"-"}, "blindclock: unexpected argument \"-\""},
        {"a bare double dash", {"--"}, "blindclock: unknown option --"},
        {"a mode option out of place",
         {"--query", "roster"},
         "blindclock: --query must be the first argument"},
        {"help out of place", {"--help"}, "blindclock: --help must be the first argument"},
        // A one-dash option Qt did not take belongs to a platform plugin (here -display under another
        // platform): its value and everything after it are left alone.
        {"a plugin's option and its value", {"-display", ":0"}, ""},
        {"after a plugin's option", {"-display", ":0", "--frobnicate"}, ""},
        {"before a plugin's option",
         {"--frobnicate", "-display", ":0"},
         "blindclock: unknown option --frobnicate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unexpectedWindowArgument(c.leftover), QString::fromUtf8(c.error));
    }
}

TEST(WindowArguments, ARefusalPrintsTheErrorThenTheUsageAndExitsWithTwo) {
    std::ostringstream err;
    EXPECT_EQ(refuseCommandLine(QStringLiteral("blindclock: unknown option --x"), err), 2);
    const QStringList lines = QString::fromStdString(err.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("blindclock: unknown option --x"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("usage: blindclock ")));
    EXPECT_TRUE(err.str().find("--command NAME") != std::string::npos);
    EXPECT_TRUE(err.str().find("--query NAME") != std::string::npos);
}

struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program in a fresh data folder on the offscreen platform; a window that opens is closed after
// `openForMs` and reported as not finished.
ProgramRun runForUsage(const QStringList& arguments, int openForMs = 20'000) {
    TempDataDir data;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(kUsageProgram, arguments);
    ProgramRun run;
    if (!program.waitForStarted(10'000)) {
        ADD_FAILURE() << "the program did not start: " << kUsageProgram.toStdString();
        return run;
    }
    run.finished = program.waitForFinished(openForMs);
    if (!run.finished) {
        program.kill();
        program.waitForFinished(10'000);
    }
    run.exitCode = program.exitCode();
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

TEST(CommandLine, WhatTheProgramDoesNotKnowEndsItWithTheUsageInsteadOfOpeningTheWindow) {
    const struct {
        const char* name;
        QStringList arguments;
        const char* firstLine;
    } cases[] = {
        {"unknown option", {"--frobnicate"}, "blindclock: unknown option --frobnicate"},
        {"unknown option after Qt's own",
         {"-platform", "offscreen", "--frobnicate"},
         "blindclock: unknown option --frobnicate"},
        {"a word after Qt's options written with two dashes",
         {"--platform", "offscreen", "--style", "fusion", "x"},
         "blindclock: unexpected argument \"x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runForUsage(c.arguments);
        ASSERT_TRUE(run.finished) << "the window opened";
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // Qt may warn on its own lines (a missing runtime folder); ours are the error and the usage.
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.firstLine) + QStringLiteral("\nusage: blindclock ")))
            << run.err.toStdString();
    }
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    const ProgramRun help = runForUsage({QStringLiteral("--help")});
    ASSERT_TRUE(help.finished);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: blindclock "))) << help.out.toStdString();

    const ProgramRun version = runForUsage({QStringLiteral("--version")});
    ASSERT_TRUE(version.finished);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("Blindclock 1.0.0\n"));
}

TEST(CommandLine, QtsOwnOptionsStillOpenTheWindow) {
    const ProgramRun run = runForUsage(
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
         QStringLiteral("fusion"), QStringLiteral("--qwindowgeometry"), QStringLiteral("1100x720+0+0")},
        3'000);
    EXPECT_FALSE(run.finished) << "exit code " << run.exitCode << ": " << run.err.toStdString();
}

}  // namespace
