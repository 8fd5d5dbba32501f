/*
 * Checks that a list of levels survives being written as JSON text and read back, and pins down
 * what the import does with text it cannot take. Good text ends in Outcome::Levels with the rows
 * filled in; a refusal leaves the rows empty and gives a reason, and a bad element adds its number
 * and its fault. Missing or repeated ids are repaired, not refused. No store or widget takes part:
 * text goes in and a StructureImport value comes out.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "ui/setup/StructureFile.h"

namespace {

using Outcome = StructureImport::Outcome;

// Lets a case give its JSON as a literal. QByteArray takes the bytes up to the first NUL, so ""
// acts as a file with no content.
StructureImport parse(const char* text) {
    return parseStructureFile(QByteArray(text));
}

// Three kinds of row make the round trip: a blind level, a break with a Cyrillic label, and a
// registration close with a key that lands in extra. Anything the export dropped or the import
// altered shows up when the two lists are compared.
TEST(StructureFileTest, ExportThenImportRestoresTheSameRowsWithTheSameIds) {
    Level first;
    first.id = QStringLiteral("l1");
    first.smallBlind = 25;
    first.bigBlind = 50;
    first.ante = 0;
    first.duration = 900;
    Level pause;
    pause.id = QStringLiteral("l2");
    pause.type = LevelType::Break;
    pause.duration = 600;
    pause.label = QStringLiteral("Перерва");
    Level marker;
    marker.id = QStringLiteral("l3");
    marker.type = LevelType::RegistrationClose;
    marker.duration = 60;
    marker.extra["colour"] = "blue";
    const Levels levels{first, pause, marker};

    const QByteArray text = structureExportText(levels);
    // The layout is fixed along with the content: two spaces per depth, one key to a line and the
    // id first. Sorted keys would put "ante" ahead of "id" and fail here.
    EXPECT_TRUE(text.startsWith("[\n  {\n    \"id\": \"l1\",")) << text.constData();
    // Blinds may be fractional, such as 12.5, so 25 is held as a floating-point value and must
    // still be written as 25, not 25.0.
    EXPECT_TRUE(text.contains("\"smallBlind\": 25,")) << "whole numbers without a fraction";

    const StructureImport back = parseStructureFile(text);
    ASSERT_EQ(back.outcome, Outcome::Levels);
    EXPECT_EQ(back.levels, levels);
    EXPECT_EQ(back.repairedIds, 0);
}

TEST(StructureFileTest, KeepsUnknownKeysFractionsAndBreaksWithoutBlinds) {
    const StructureImport result = parse(R"([
        {"id":"a","type":"blind","smallBlind":12.5,"bigBlind":25,"ante":0,"duration":90.5,"note":"x"},
        {"id":"b","type":"break","duration":600}])");
    ASSERT_EQ(result.outcome, Outcome::Levels);
    ASSERT_EQ(result.levels.size(), 2u);
    EXPECT_EQ(result.levels[0].smallBlind, 12.5);
    EXPECT_EQ(result.levels[0].duration, 90.5);
    // A key the import does not know is kept in extra under its own name, so a later export can
    // write it again.
    EXPECT_EQ(result.levels[0].extra.at("note"), "x");
    EXPECT_EQ(result.levels[1].type, LevelType::Break);
}

TEST(StructureFileTest, RefusalsSayWhichElementFailedAndWhy) {
    using Problem = LevelElementFault::Problem;
    const struct {
        const char* name;
        const char* text;
        Outcome outcome;
        // Elements are numbered from 1, so 0 means that no single element is to blame. The loop
        // checks this for the whole-file refusals too.
        int elementNumber = 0;
        // Holds the problem, the field and the offending value, in that order. The value is filled
        // only for the unknown type, where it is "pause"; the other faults leave it empty.
        LevelElementFault fault = {};
    } cases[] = {
        {"not JSON", "[{\"type\":", Outcome::InvalidJson},
        {"empty file", "", Outcome::InvalidJson},
        {"an object", R"({"levels":[]})", Outcome::NotAList},
        {"a number", "42", Outcome::NotAList},
        {"an empty array", "[]", Outcome::EmptyList},
        {"null element", R"([null])", Outcome::InvalidStructure, 1, {Problem::NotAnObject, "", ""}},
        {"no type",
         R"([{"id":"a","duration":60}])",
         Outcome::InvalidStructure,
         1,
         {Problem::Missing, "type", ""}},
        {"unknown type",
         R"([{"id":"a","type":"pause","duration":60}])",
         Outcome::InvalidStructure,
         1,
         {Problem::UnknownType, "type", "pause"}},
        {"type not text",
         R"([{"id":"a","type":1,"duration":60}])",
         Outcome::InvalidStructure,
         1,
         {Problem::NotText, "type", ""}},
        {"zero duration",
         R"([{"id":"a","type":"break","duration":0}])",
         Outcome::InvalidStructure,
         1,
         {Problem::NotPositive, "duration", ""}},
        {"duration as text",
         R"([{"id":"a","type":"break","duration":"600"}])",
         Outcome::InvalidStructure,
         1,
         {Problem::NotANumber, "duration", ""}},
        {"blind without ante",
         R"([{"id":"a","type":"blind","smallBlind":25,"bigBlind":50,"duration":600}])",
         Outcome::InvalidStructure,
         1,
         {Problem::Missing, "ante", ""}},
        {"negative ante",
         R"([{"id":"a","type":"blind","smallBlind":25,"bigBlind":50,"ante":-1,"duration":600}])",
         Outcome::InvalidStructure,
         1,
         {Problem::Negative, "ante", ""}},
        {"the third of several, small blind as text",
         R"([{"id":"a","type":"break","duration":600},
             {"id":"b","type":"blind","smallBlind":25,"bigBlind":50,"ante":0,"duration":600},
             {"id":"c","type":"blind","smallBlind":"75","bigBlind":150,"ante":0,"duration":600},
             {"id":"d","type":"blind","duration":600}])",
         Outcome::InvalidStructure,
         3,
         {Problem::NotANumber, "smallBlind", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StructureImport result = parse(c.text);
        EXPECT_EQ(result.outcome, c.outcome);
        // A refusal is all or nothing. In the case with four elements the first two are good, yet
        // neither is handed out; the fourth is bad as well, but the report names the third because
        // it comes first.
        EXPECT_TRUE(result.levels.empty());
        EXPECT_EQ(result.elementNumber, c.elementNumber);
        if (c.outcome == Outcome::InvalidStructure) {
            EXPECT_EQ(result.fault.problem, c.fault.problem);
            EXPECT_EQ(result.fault.field, c.fault.field);
            EXPECT_EQ(result.fault.value, c.fault.value);
        }
    }
}

TEST(StructureFileTest, OnlyBrokenJsonAndBadElementsAreLogged) {
    EXPECT_EQ(structureImportLogText(Outcome::InvalidJson), QStringLiteral("Invalid JSON file"));
    EXPECT_EQ(structureImportLogText(Outcome::InvalidStructure),
              QStringLiteral("Invalid blind level structure in JSON"));
    EXPECT_TRUE(structureImportLogText(Outcome::NotAList).isEmpty());
    EXPECT_TRUE(structureImportLogText(Outcome::EmptyList).isEmpty());
}

// Rows 2, 3, 4 and 6 need a new id: one has none, one repeats "a", one has a number and one an
// empty text. That makes repairedIds 4, while rows 1 and 5 keep "a" and "b".
TEST(StructureFileTest, MissingAndRepeatedIdsGetFreshOnesAndTheRestStay) {
    const StructureImport result = parse(R"([
        {"id":"a","type":"break","duration":60},
        {"type":"break","duration":120},
        {"id":"a","type":"break","duration":180},
        {"id":7,"type":"break","duration":240},
        {"id":"b","type":"break","duration":300},
        {"id":"","type":"break","duration":360}])");
    ASSERT_EQ(result.outcome, Outcome::Levels);
    ASSERT_EQ(result.levels.size(), 6u);
    EXPECT_EQ(result.levels[0].id, QStringLiteral("a")) << "the first occurrence keeps its id";
    EXPECT_EQ(result.levels[4].id, QStringLiteral("b"));
    QSet<QString> ids;
    for (const Level& level : result.levels) {
        EXPECT_FALSE(level.id.isEmpty());
        ids.insert(level.id);
    }
    EXPECT_EQ(ids.size(), 6) << "every row can be addressed on its own";
    EXPECT_EQ(result.repairedIds, 4);
    EXPECT_EQ(result.levels[2].duration, 180) << "only the id is replaced";
}

TEST(StructureFileTest, AcceptsAByteOrderMark) {
    // These three bytes are the UTF-8 byte order mark, which some editors put at the start of a
    // text file. The import has to get past them to reach the list.
    const StructureImport result = parseStructureFile(
        QByteArray("\xEF\xBB\xBF") + QByteArray(R"([{"id":"a","type":"break","duration":60}])"));
    EXPECT_EQ(result.outcome, Outcome::Levels);
}

}  // namespace
