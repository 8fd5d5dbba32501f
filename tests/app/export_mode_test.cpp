// `blindclock --export-xlsx` run in-process over a temporary data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <sstream>

#include "src/app/ExportMode.h"
#include "src/app/KeptStores.h"
#include "src/host/LocalStorage.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HistorySessions.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorkbookReader.h"
#include "ui/club/HistoryStore.h"

using ::testing::HasSubstr;

namespace {
struct ExportOutcome {
    int exitCode;
    std::string out;
    std::string err;
};

// Calls the mode as main would, with the program name and the option in front of `arguments`.
// `input` stands for standard input and is empty unless a test passes "-" to have the arguments
// read from there. The fake clock keeps the result independent of the real time.
ExportOutcome exportXlsx(const QStringList& arguments, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const FakeClock clock;
    const int code = runExportMode(QStringList{"blindclock", "--export-xlsx"} + arguments, in, out, err,
                                   &renderXlsx, &clock);
    return {code, out.str(), err.str()};
}

// The assertion ends this helper, not the test that called it. The bytes reach the disk when
// `file` is destroyed on return, so the export must run after this function has ended.
void writeHistory(const TempDataDir& data, const std::vector<Session>& sessions) {
    HistoryState state;
    state.sessions = sessions;
    QFile file(data.filePath(QStringLiteral("game-history.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(toJsonText(HistoryStore::stateToJson(state))));
}

// Keeps the club name setting and the interface language as the window would.
void keepClubName(const TempDataDir& data, const QString& name, const char* lang = "ru") {
    LocalStorage storage(data.filePath(kLocalStorageFileName));
    // The value is JSON text kept as a string item, shaped like {"state":{"clubName":"Ace
    // Club"},"version":0}; the language below has the same wrapper with "lang" in its state.
    storage.setItem(kSettingsStorageKey,
                    QString::fromStdString(
                        toJsonText(Json{{"state", {{"clubName", name.toStdString()}}}, {"version", 0}})));
    storage.setItem(kLanguageStorageKey,
                    QString::fromStdString(toJsonText(Json{{"state", {{"lang", lang}}}, {"version", 0}})));
}  // written as the storage ends

// Every file below `folder` with its size and time.
QStringList folderListing(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The time is there as well as the size because a file rewritten with the same bytes would
        // keep its size and otherwise look untouched.
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // The iterator promises no order, so two listings can be compared only once sorted.
    entries.sort();
    return entries;
}

// Building the object through Json escapes quotes and backslashes in the path. argumentsFor("s1",
// "/t/b.xlsx") gives an object with "session" set to "s1" and "file" set to "/t/b.xlsx".
std::string argumentsFor(const char* session, const QString& file) {
    return toJsonText(Json{{"session", session}, {"file", file.toStdString()}});
}

TEST(ExportModeTest, WritesTheStoredGamesWorkbookWithTheKeptClubName) {
    TempDataDir data;
    writeHistory(data, {threePlayerSession("older"), threePlayerSession("wanted")});
    keepClubName(data, QStringLiteral("Клуб «Туз»"));
    // Taken after the history and settings are in place, so that a later difference can come only
    // from the export.
    const QStringList before = folderListing(data.path());
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("friday.xlsx"));

    const ExportOutcome run = exportXlsx({QString::fromStdString(argumentsFor("wanted", file))});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Json::parse(run.out), (Json{{"file", file.toStdString()}}));
    // Reading the history and the settings must leave no trace in the data folder: no new file, no
    // rewritten one, not even a changed time.
    EXPECT_EQ(folderListing(data.path()), before) << "only the named file is written";

    const Json book = readWorkbookBack(file);
    // Stops here when the file did not read back as a workbook, since the cell lookups below need
    // one.
    ASSERT_FALSE(book.is_null());
    const Json report = workbookSheet(book, "Отчёт");
    EXPECT_EQ(workbookCell(report, "A1").at("value"), "Клуб «Туз»");
    // Row 1 of this sheet holds the headings, so B2 is the name in the first player's row.
    EXPECT_EQ(workbookCell(workbookSheet(book, "Игроки"), "B2").at("value"), "Иван");
}

TEST(ExportModeTest, ReadsTheArgumentsFromStandardInputAndFallsBackToTheGamesName) {
    TempDataDir data;
    writeHistory(data, {threePlayerSession("s1")});
    // A name of spaces alone has to count as no club name, which is why A1 is expected to show the
    // game's own name below.
    keepClubName(data, QStringLiteral("   "));
    QTemporaryDir out;
    // A relative file name is taken from the working folder and reported in full.
    const QString previous = QDir::currentPath();
    // The working folder belongs to the whole process. It is put back right after the run, before
    // any assertion can return early and leave later tests in a temporary folder that is about to
    // be removed.
    ASSERT_TRUE(QDir::setCurrent(out.path()));
    const ExportOutcome run = exportXlsx({"-"}, argumentsFor("s1", QStringLiteral("book.xlsx")));
    QDir::setCurrent(previous);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QString written = out.filePath(QStringLiteral("book.xlsx"));
    // The argument was just "book.xlsx", so a full path here shows that the name was resolved
    // against the working folder.
    EXPECT_EQ(Json::parse(run.out).at("file"), QFileInfo(written).absoluteFilePath().toStdString());
    const Json book = readWorkbookBack(written);
    ASSERT_FALSE(book.is_null());
    EXPECT_EQ(workbookCell(workbookSheet(book, "Отчёт"), "A1").at("value"),
              threePlayerSession("s1").config.name.toStdString());
}

TEST(ExportModeTest, WritesTheWorkbookInTheKeptInterfaceLanguage) {
    TempDataDir data;
    writeHistory(data, {threePlayerSession("s1")});
    // Only the kept language differs from the Russian tests; the sheet names, the section title
    // and the column headings must all follow it.
    keepClubName(data, QStringLiteral("Ace Club"), "en");
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("book.xlsx"));
    const ExportOutcome run = exportXlsx({QString::fromStdString(argumentsFor("s1", file))});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json book = readWorkbookBack(file);
    ASSERT_FALSE(book.is_null());
    const Json report = workbookSheet(book, "Report");
    EXPECT_EQ(workbookCell(report, "A1").at("value"), "Ace Club");
    EXPECT_EQ(workbookCell(report, "A4").at("value"), "FINANCIAL SUMMARY");
    EXPECT_EQ(workbookCell(workbookSheet(book, "Players"), "B1").at("value"), "Name");
}

// Every refusal has the same shape: exit code 1, nothing on standard output and exactly one line
// on standard error. The cases cover the argument count, the JSON itself, each member's presence
// and type, the game's id and the destination.
TEST(ExportModeTest, RefusesWithOneLineAndWritesNothing) {
    TempDataDir data;
    writeHistory(data, {threePlayerSession("s1")});
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("book.xlsx"));
    // The path already quoted and escaped as a JSON string, ready to be joined into the
    // hand-written argument texts below.
    const std::string fileJson = toJsonText(Json(file.toStdString()));
    // A plain file where the "unwritable" case needs a folder: not-a-folder/book.xlsx has no
    // parent folder it could be written into. It is also the one file expected in `out` at the
    // end.
    QFile blocker(out.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const struct {
        const char* name;
        QStringList arguments;
        const char* error;
    } cases[] = {
        {"unknown game", {QString::fromStdString(argumentsFor("nope", file))}, "no game with id \"nope\""},
        {"no session",
         {QString::fromStdString(R"({"file":)" + fileJson + "}")},
         "missing argument \"session\""},
        {"session not text",
         {QString::fromStdString(R"({"session":5,"file":)" + fileJson + "}")},
         "argument \"session\" must be a non-empty string"},
        {"no file", {R"({"session":"s1"})"}, "missing argument \"file\""},
        {"empty file", {R"({"session":"s1","file":""})"}, "argument \"file\" must be a non-empty string"},
        {"not JSON", {"{session"}, "not valid JSON"},
        {"not an object", {"[1]"}, "must be a JSON object"},
        {"no arguments", {}, "usage: blindclock --export-xlsx"},
        {"too many", {R"({"session":"s1"})", "extra"}, "usage: blindclock --export-xlsx"},
        {"unwritable",
         {QString::fromStdString(argumentsFor("s1", out.filePath(QStringLiteral("not-a-folder/book.xlsx"))))},
         "does not exist"},
    };
    const QStringList before = folderListing(data.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExportOutcome run = exportXlsx(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, HasSubstr(c.error));
        // Counting newlines catches both a missing line end and a message that spreads over
        // several lines.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(folderListing(data.path()), before);
    // Hidden files are listed too, so a dot-named file left behind by a refused export would show
    // up.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("not-a-folder")});
}

TEST(ExportModeTest, NeverWritesOverARecordAndReplacesAnExistingFileOnlyWhenItIsAWorkbookOrWhenAsked) {
    TempDataDir data;
    writeHistory(data, {threePlayerSession("s1")});
    // The lambda runs at once and keeps the history's bytes as they were before any export, for
    // the comparison at the end of the test.
    const QByteArray history = [&] {
        QFile file(data.filePath("game-history.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QTemporaryDir out;
    const auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    writeFile(out.filePath("notes.xlsx"), "the club's notes, not a workbook");
    // The link's own name ends in .xlsx, but it leads to game-history.json. Its case asks for
    // overwriting and still expects a refusal, so the flag must not open a way to a record.
    ASSERT_TRUE(QFile::link(data.filePath("game-history.json"), out.filePath("history-link.xlsx")));
    // A second way into the data folder. With `out` at /tmp/x the case's path is
    // /tmp/x/../x/data-link/book.xlsx: nothing in that spelling names the data folder, so it is
    // found only by resolving the ".." and the link.
    ASSERT_TRUE(QFile::link(data.path(), out.filePath("data-link")));
    const QString outName = QFileInfo(out.path()).fileName();

    // The order matters, since the cases share `out`. new.xlsx is first created and then replaced
    // without asking, because by then it is a workbook. notes.xlsx must survive two refusals
    // before the last case replaces it, so a case that changes it has to come after those.
    const struct {
        const char* name;
        QString file;
        const char* overwrite;  // the member's JSON, or null for none
        const char* error;      // null: written
    } cases[] = {
        {"a record's own name", data.filePath("game-history.json"), nullptr, "must end in .xlsx"},
        {"a workbook inside the data folder", data.filePath("book.xlsx"), nullptr, "inside the data folder"},
        {"the data folder spelt through ..", out.filePath("../" + outName + "/data-link/book.xlsx"), nullptr,
         "inside the data folder"},
        {"a link to a record", out.filePath("history-link.xlsx"), "true", "does not end in .xlsx"},
        {"a file that is not a workbook", out.filePath("notes.xlsx"), nullptr, "not a workbook"},
        {"overwrite that is not a flag", out.filePath("notes.xlsx"), R"("yes")", "must be true or false"},
        {"a folder", out.path() + "/sub.xlsx", "true", "not a regular file"},
        {"a new file", out.filePath("new.xlsx"), nullptr, nullptr},
        {"a workbook written before", out.filePath("new.xlsx"), nullptr, nullptr},
        {"a file replaced when asked", out.filePath("notes.xlsx"), "true", nullptr},
    };
    // A folder whose name passes the .xlsx check, so the refusal has to come from what the path
    // is. Overwriting is asked for in that case and must not help.
    ASSERT_TRUE(QDir(out.path()).mkdir("sub.xlsx"));
    const QStringList before = folderListing(data.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json args = Json::parse(argumentsFor("s1", c.file));
        // Without a value the member is left out altogether, which tests the default; "true"
        // parses to a JSON flag, while the quoted "yes" parses to a text and must be refused.
        if (c.overwrite != nullptr) {
            args["overwrite"] = Json::parse(c.overwrite);
        }
        const ExportOutcome run = exportXlsx({QString::fromStdString(toJsonText(args))});
        if (c.error == nullptr) {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            // Exit code 0 alone would not show that the old content is gone: notes.xlsx starts as
            // plain text and must read back as a workbook here.
            EXPECT_FALSE(readWorkbookBack(c.file).is_null());
        } else {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_THAT(run.err, HasSubstr(c.error));
        }
    }
    EXPECT_EQ(folderListing(data.path()), before);
    QFile kept(data.filePath("game-history.json"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The listing compares sizes and times only, so the history's content is compared byte by byte
    // as well.
    EXPECT_EQ(kept.readAll(), history);
}

// A damaged history must be reported as such. Treated as an empty one, it would lead to the
// misleading answer that there is no game with this id.
TEST(ExportModeTest, AHistoryFileThatCannotBeReadIsAnError) {
    TempDataDir data;
    QFile file(data.filePath(QStringLiteral("game-history.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    // Closing flushes the bytes, so the export reads the damaged text and not an empty file.
    file.close();
    QTemporaryDir out;
    const ExportOutcome run = exportXlsx({QString::fromStdString(argumentsFor("s1", out.filePath("b.xlsx")))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("game history"));
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

// The other tests call runExportMode directly; this one starts the built program and so also
// checks that its start-up leads to the export mode.
TEST(ExportModeTest, TheProgramWritesTheWorkbookWithoutOpeningAWindow) {
    TempDataDir data;  // the program inherits it as BLINDCLOCK_DATA_DIR
    writeHistory(data, {threePlayerSession("s1")});
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("book.xlsx"));
    QProcess program;
    program.start(QStringLiteral(BLINDCLOCK_BINARY_DIR "/blindclock"),
                  {QStringLiteral("--export-xlsx"), QString::fromStdString(argumentsFor("s1", file))});
    // An open window would keep the event loop running, so reaching the time limit is the sign
    // that the option was not recognised.
    ASSERT_TRUE(program.waitForFinished(20'000)) << "the program did not end: did it open a window?";
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // The whole of standard output has to be this one JSON object; any other text printed there
    // would make the parse fail.
    EXPECT_EQ(Json::parse(program.readAllStandardOutput().toStdString()),
              (Json{{"file", file.toStdString()}}));
    EXPECT_TRUE(QFileInfo(file).size() > 0);
}

}  // namespace
