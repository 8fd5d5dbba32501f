#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/fuzz/OutsideTextReaders.h"

// The readers of outside text, replayed on what the fuzzers found (tests/fuzz, scripts/fuzz.sh) and on
// nesting far deeper than any record. Each reader must answer: a value, or a refusal that says why.

namespace {

using outside_text::Answer;
using outside_text::kReaders;
using outside_text::Reader;

const Reader& readerNamed(const char* name) {
    for (const Reader& reader : kReaders) {
        if (qstrcmp(reader.name, name) == 0) {
            return reader;
        }
    }
    throw std::invalid_argument(name);
}

QByteArray repeated(const char* part, int times) {
    return QByteArray(part).repeated(times);
}

// A hundred thousand levels of arrays, or of objects ({"a":{"a":...1}}): either overflows the stack when
// the value is copied or written, long after the parser has coped with it.
const int kDeep = 100'000;
const QByteArray kDeepArrays = repeated("[", kDeep) + repeated("]", kDeep);
const QByteArray kDeepObjects = repeated("{\"a\":", kDeep) + "1" + repeated("}", kDeep);

TEST(OutsideTextRegressions, EveryInputAFuzzerFoundIsAnswered) {
    int replayed = 0;
    for (const Reader& reader : kReaders) {
        const QDir folder(QStringLiteral(BLINDCLOCK_FIXTURES_DIR "/fuzz-regressions/") +
                          QLatin1String(reader.name));
        for (const QFileInfo& input : folder.entryInfoList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE(QStringLiteral("%1/%2").arg(reader.name, input.fileName()).toStdString());
            QFile file(input.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const Answer answer = reader.read(file.readAll());
            EXPECT_TRUE(answer.read || !answer.refusal.trimmed().isEmpty()) << "refused without a reason";
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "the regression inputs are missing";
}

TEST(OutsideTextRegressions, DeepNestingIsRefusedAsTooDeep) {
    const struct {
        const char* reader;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"template_file", "{\"name\":\"t\",\"levels\":[{\"type\":\"blind\",\"note\":", "}]}"},
        {"player_database",
         "{\"dbPlayers\":[{\"id\":\"p\",\"name\":\"A\",\"vip\":", "}],\"gameHistory\":{}}"},
        {"game_history", "{\"sessions\":[],\"archive\":", "}"},
        {"staff_database", "{\"staff\":[{\"id\":\"s\",\"name\":\"B\",\"extra\":", "}],\"shifts\":[]}"},
        {"local_storage", "{\"poker-language\":", "}"},
        {"kept_state", "{\"version\":0,\"state\":{\"levels\":", "}}"},
    };
    for (const auto& c : cases) {
        for (const QByteArray& deep : {kDeepArrays, kDeepObjects}) {
            SCOPED_TRACE(c.reader);
            const Answer answer = readerNamed(c.reader).read(c.before + deep + c.after);
            EXPECT_FALSE(answer.read);
            EXPECT_TRUE(answer.refusal.contains(QLatin1String("nesting is too deep")))
                << answer.refusal.left(300).toStdString();
        }
    }
}

TEST(OutsideTextRegressions, DeepNestingInsideTheKeptTextsOrAnImportIsRefused) {
    // The kept texts are JSON inside the storage file's JSON strings: the file reads, the kept store does
    // not, and the store keeps its defaults.
    QByteArray keptTournament = "{\"state\":{\"levels\":" + kDeepArrays + "},\"version\":0}";
    keptTournament.replace("\"", "\\\"");
    const Answer storage =
        readerNamed("local_storage").read("{\"poker-tournament\":\"" + keptTournament + "\"}");
    EXPECT_FALSE(storage.read);
    EXPECT_TRUE(storage.refusal.contains(QLatin1String("nesting is too deep")));

    // The structure import answers with its one fixed text for a file that cannot be read.
    const Answer import = readerNamed("structure_import")
                              .read("[{\"type\":\"break\",\"duration\":60,\"x\":" + kDeepObjects + "}]");
    EXPECT_FALSE(import.read);
    EXPECT_EQ(import.refusal, QStringLiteral("Invalid JSON file"));
}

TEST(OutsideTextRegressions, NumbersBeyondTheClocksRangeAreHeldWithinIt) {
    // What the fuzzers found: kept times at the integer limits overflowed the restore's arithmetic, and a
    // duration of 1e300 seconds overflowed the summary's count of minutes and came out of llround negative.
    const TimerState kept = TimerState::fromKeptJson(Json::parse(R"({
        "currentLevelIndex": -9223372036854775808, "timeRemainingMs": 9223372036854775807,
        "totalElapsedMs": -9223372036854775808, "totalElapsedBeforePause": 9223372036854775807})"));
    EXPECT_EQ(kept.currentLevelIndex, 0);
    EXPECT_EQ(kept.timeRemainingMs, kLongestClockMs);
    EXPECT_EQ(kept.totalElapsedMs, 0);
    EXPECT_EQ(kept.totalElapsedBeforePause, kLongestClockMs);

    Level endless;
    endless.duration = 1e300;
    EXPECT_EQ(levelDurationMs(endless), kLongestClockMs);
    EXPECT_GT(structureSummary(Levels{endless, endless}).totalDurationMinutes, 0);
}

}  // namespace
