/*
 * Runs the data-file commands by name, with JSON arguments, and compares both the answer and the
 * resulting files on disk. Most tests share a fixture that sets the data folder variable to a path
 * which does not exist yet, registers the commands on a dispatcher without a worker, and so has
 * each result in hand when the call returns. Failures are compared as exact text, because prefix
 * and wording are part of the contract. Further tests resolve the folder from the environment
 * alone, queue commands through a worker while the event loop runs, and check file permissions
 * with POSIX calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>

#include <cerrno>

#include "src/host/AtomicFile.h"
#include "src/host/CommandDispatcher.h"
#include "src/host/DataDirectory.h"
#include "src/host/DataFilesService.h"
#include "src/host/IoWorker.h"
#include "src/host/LocalStorage.h"
#include "support/FakeClock.h"
#include "support/TempDataDir.h"

using ::testing::ElementsAre;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

namespace {
// Sets or clears one environment variable for the life of the object.
class EnvOverride {
public:
    // The old state is read in the initialiser list, before the body changes the variable. An
    // empty optional removes the variable, while an optional holding "" leaves it set but empty;
    // the folder lookup tests depend on that difference.
    EnvOverride(const char* name, std::optional<QByteArray> value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name)) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    // Several overrides in one scope are undone in reverse order, so two on the same name would
    // still end at the first saved value.
    ~EnvOverride() {
        if (m_had) {
            qputenv(m_name, m_previous);
        } else {
            qunsetenv(m_name);
        }
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object. String literals, as
    // used here, do.
    const char* m_name;
    // Needed beside the value because qgetenv gives an empty array both for an unset variable and
    // for an empty one.
    bool m_had;
    QByteArray m_previous;
};

// The size is the total length with the prefix included. bytesOf(10'485'760, 'A',
// "data:image/png;base64,") yields the 22 prefix bytes followed by 10'485'738 times 'A'. A size
// below the prefix length would cut the prefix.
std::string bytesOf(qsizetype size, char fill = 'x', const std::string& prefix = {}) {
    std::string s = prefix;
    s.resize(static_cast<size_t>(size), fill);
    return s;
}

// The data folder D is a not yet existing sub-folder of a fresh temporary folder.
class DataFilesTest : public ::testing::Test {
protected:
    // Calling d() in the body relies on m_root and m_dataDir being constructed by then. The
    // variable only names the folder; creating it is left to the commands, and several tests check
    // when that happens.
    DataFilesTest() : m_dataDir(QStringLiteral("club/data")) {
        qputenv("BLINDCLOCK_DATA_DIR", d().toUtf8());
        registerDataFileCommands(dispatcher, std::make_shared<DataFilesService>(clock));
    }

    QString d() const { return m_root.filePath(m_dataDir); }
    QString inD(const QString& name) const { return d() + QLatin1Char('/') + name; }

    // Runs the command to its end before returning, so a test can look at the disk on the very
    // next line.
    Result<Json> call(const QString& command, const Json& args = Json::object()) {
        return dispatcher.invokeNow(command, args);
    }

    // An unopenable file gives a marker instead of an empty array, which keeps "missing" and
    // "empty" apart in a failed comparison.
    static QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Puts bytes in place without going through a command, creating parent folders first. The
    // function must return void because of ASSERT_TRUE, which on failure leaves this helper but
    // not the calling test. The file is closed on return, so a following command sees all the
    // bytes.
    static void write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Every file and folder under the temporary root, relative to it.
    QStringList everything() const {
        QStringList found;
        // Hidden entries are included so that a leftover dot file would also make a comparison
        // fail.
        QDirIterator it(m_root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            found << QDir(m_root.path()).relativeFilePath(it.next());
        }
        // The iterator promises no order, while the tests compare against a fixed list.
        found.sort();
        return found;
    }

    TempDataDir m_root;
    // Two levels deep on purpose: creating the folder must also create its parent, which shows up
    // as "club" and "club/data".
    QString m_dataDir;
    // Tests read the same clock to work out the file names they expect. It is not moved between
    // calls here, so two calls can fall in the same second.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(1'700'000'000'000);
    CommandDispatcher dispatcher{nullptr};
};

// Errors and non-string values, null included, become a marker, so a comparison fails with a
// readable message instead of the JSON access throwing.
std::string text(const Result<Json>& r) {
    return r && r.value().is_string() ? r.value().get<std::string>() : "<not text>";
}

// One row for each record file. The tests loop over the rows, so a new record file gets the
// default, limit and byte-for-byte checks by adding a row.
struct RecordCase {
    const char* save;
    const char* load;
    const char* file;
    // Compared as text, so spacing and key order count.
    const char* defaultText;
    const char* tooLarge;
};
const RecordCase kRecordCases[] = {
    {"save_player_database", "load_player_database", "player-database.json",
     R"({"dbPlayers":[],"gameHistory":{}})", "Database data too large"},
    {"save_game_history", "load_game_history", "game-history.json", R"({"sessions":[]})",
     "History data too large"},
    {"save_staff_database", "load_staff_database", "staff-database.json", R"({"staff":[],"shifts":[]})",
     "Staff data too large"},
};
}  // namespace

// The listing comes after all three loads and contains folders only: a default is answered but not
// written to disk.
TEST_F(DataFilesTest, FirstLoadOfEachRecordFileGivesItsDefaultAndCreatesOnlyTheFolder) {
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.load);
        const Result<Json> loaded = call(c.load);
        ASSERT_TRUE(loaded) << loaded.error().toStdString();
        EXPECT_EQ(text(loaded), c.defaultText);
    }
    EXPECT_EQ(everything(), QStringList({"club", "club/data"}));
}

TEST_F(DataFilesTest, RecordFilesAcceptExactlyTheLimitAndRefuseOneByteMoreBeforeTouchingTheDisk) {
    // This loop must finish before the first successful save, because that save creates the folder
    // whose absence is checked here.
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.save);
        // Refused on a fresh installation: not even the folder appears.
        const Result<Json> early = call(c.save, {{"data", bytesOf(10'485'761)}});
        ASSERT_FALSE(early);
        EXPECT_EQ(early.error().toStdString(), c.tooLarge);
        EXPECT_FALSE(QFileInfo::exists(d()));
    }
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.save);
        // The limit is 10 * 1024 * 1024 = 10'485'760 bytes and is itself accepted.
        const std::string atLimit = bytesOf(10'485'760, 'a');
        const Result<Json> saved = call(c.save, {{"data", atLimit}});
        ASSERT_TRUE(saved) << saved.error().toStdString();
        EXPECT_TRUE(saved.value().is_null());

        // Filled with 'b' where the stored text is 'a', so a refused save that had still written
        // something would show in the load below.
        const Result<Json> refused = call(c.save, {{"data", bytesOf(10'485'761, 'b')}});
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().toStdString(), c.tooLarge);
        EXPECT_EQ(text(call(c.load)), atLimit);
    }
    // Each file holds its own save; nothing else was left behind (no temporary files).
    EXPECT_EQ(QDir(d()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"game-history.json", "player-database.json", "staff-database.json"}));
}

TEST_F(DataFilesTest, TextsAreStoredAndReturnedByteForByteWithoutParsing) {
    // A byte-order mark, CRLF, Cyrillic and text that is not JSON at all: none of it is touched.
    const std::string odd = "\xEF\xBB\xBF{\"name\": \"Іван\",\r\n  not json";
    // The raw file is checked as well as the loaded text; a change made on saving and reversed on
    // loading would otherwise go unnoticed.
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.save);
        ASSERT_TRUE(call(c.save, {{"data", odd}}));
        EXPECT_EQ(contentOf(inD(c.file)).toStdString(), odd);
        EXPECT_EQ(text(call(c.load)), odd);
    }
    // A file edited by hand is returned as it is; judging it is the reader's business.
    write(inD("game-history.json"), "{\"sessions\": [ oops");
    EXPECT_EQ(text(call("load_game_history")), "{\"sessions\": [ oops");
}

// Writes the same bytes to a record file and to the background file, since both loads must decode
// strictly but word the failure differently: the background adds "read: ". The valid rows hold the
// line on the other side, up to U+10FFFF.
TEST_F(DataFilesTest, AFileThatIsNotUtf8FailsToLoad) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool valid;
    };
    const Case cases[] = {
        {"latin-1 byte", "caf\xE9", false},
        {"overlong slash", "\xC0\xAF", false},
        {"encoded surrogate", "\xED\xA0\x80", false},
        {"cut short", "ab\xE2\x82", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"stray continuation", "\x80", false},
        {"four-byte card symbol", "\xF0\x9F\x82\xA1", true},
        {"largest code point", "\xF4\x8F\xBF\xBF", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(inD("game-history.json"), c.bytes);
        // None of these bytes start like an image data URL, yet the valid ones load. The prefix is
        // therefore a condition for saving, not for loading.
        write(inD("projector-bg.dat"), c.bytes);
        const Result<Json> history = call("load_game_history");
        const Result<Json> background = call("load_projector_background");
        if (c.valid) {
            EXPECT_EQ(text(history), c.bytes.toStdString());
            EXPECT_EQ(text(background), c.bytes.toStdString());
        } else {
            ASSERT_FALSE(history);
            EXPECT_EQ(history.error(), "stream did not contain valid UTF-8");
            ASSERT_FALSE(background);
            EXPECT_EQ(background.error(), "read: stream did not contain valid UTF-8");
        }
    }
}

// Both slash and backslash separate components, and trailing separators are dropped before the
// last one is taken: "a\b\" gives "b" and is stored as "b.json". What remains is refused if it is
// empty, "." or "..", ends in two points as "name.." does, is a bare drive such as "C:", or
// contains a NUL.
TEST_F(DataFilesTest, TemplateNamesTakeTheLastPathComponentOrAreRefused) {
    struct Case {
        // A QString rather than a C string, because one row has a NUL in the middle and a C string
        // would end there.
        QString name;
        QString file;  // empty: refused
    };
    const Case cases[] = {
        {"Turbo", "Turbo.json"},
        {"clubs/Turbo", "Turbo.json"},
        {"..\\Turbo", "Turbo.json"},
        {"../../outside/Turbo", "Turbo.json"},
        {"Turbo/", "Turbo.json"},
        {"a\\b\\", "b.json"},
        {"a/b", "b.json"},
        {"Deep Stack 2.0", "Deep Stack 2.0.json"},
        {"Турбо", "Турбо.json"},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"a/..", ""},
        {"name..", ""},
        {"/", ""},
        {"C:", ""},
        {"c:\\", ""},
        {QStringLiteral("Turbo") + QChar(u'\0') + QStringLiteral("x"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString t = inD("templates");
        // Starting each case without the folder means the listing shows just this case's file, and
        // a refused name can be seen to create no folder.
        QDir(t).removeRecursively();
        const Result<Json> saved = call("save_template", {{"name", c.name}, {"data", "{\"levels\":[]}"}});
        // Loading must map the name the same way as saving, otherwise a stored template could not
        // be found again under the name the user typed.
        const Result<Json> loaded = call("load_template", {{"name", c.name}});
        if (c.file.isEmpty()) {
            ASSERT_FALSE(saved);
            EXPECT_EQ(saved.error(), "Invalid template name");
            ASSERT_FALSE(loaded);
            EXPECT_EQ(loaded.error(), "Invalid template name");
            EXPECT_FALSE(QFileInfo::exists(t));
        } else {
            ASSERT_TRUE(saved) << saved.error().toStdString();
            EXPECT_EQ(QDir(t).entryList(QDir::Files), QStringList({c.file}));
            EXPECT_EQ(text(loaded), "{\"levels\":[]}");
        }
    }
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath("outside")));
}

TEST_F(DataFilesTest, TemplateSizeIsCheckedBeforeTheName) {
    // Both arguments are bad here, so the error text reveals which check runs first.
    const Result<Json> big = call("save_template", {{"name", ""}, {"data", bytesOf(2'000'000)}});
    ASSERT_FALSE(big);
    EXPECT_EQ(big.error(), "Template data too large");

    // The template limit is 1024 * 1024 = 1'048'576 bytes; this is one more, under a valid name.
    const Result<Json> overByOne = call("save_template", {{"name", "Turbo"}, {"data", bytesOf(1'048'577)}});
    ASSERT_FALSE(overByOne);
    EXPECT_EQ(overByOne.error(), "Template data too large");
    // Neither refusal above got as far as creating the data folder.
    EXPECT_FALSE(QFileInfo::exists(d()));

    ASSERT_TRUE(call("save_template", {{"name", "Turbo"}, {"data", bytesOf(1'048'576)}}));
    // Saving under an existing name replaces that template.
    ASSERT_TRUE(call("save_template", {{"name", "Turbo"}, {"data", "second"}}));
    EXPECT_EQ(text(call("load_template", {{"name", "Turbo"}})), "second");
}

TEST_F(DataFilesTest, MissingTemplateFailsWithTheFileSystemText) {
    const Result<Json> loaded = call("load_template", {{"name", "Nope"}});
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), fileSystemErrorText(ENOENT));
    // The lookup created the templates folder but no file.
    EXPECT_EQ(everything(), QStringList({"club", "club/data", "club/data/templates"}));
}

TEST_F(DataFilesTest, ListTemplatesKeepsExactlyTheJsonExtension) {
    const Result<Json> fresh = call("list_templates");
    ASSERT_TRUE(fresh);
    // An empty folder gives an empty array, not null or an error, and listing creates the folder
    // as a side effect.
    EXPECT_EQ(fresh.value(), Json::array());
    EXPECT_TRUE(QFileInfo(inD("templates")).isDir());

    // Just "A.json" counts. The match is case-sensitive, which drops "B.JSON"; ".json" has no name
    // before the point; "C.json.bak" has another last extension.
    for (const char* name : {"A.json", "B.JSON", "notes.txt", ".json", "C.json.bak", "noextension"}) {
        write(inD("templates/") + QLatin1String(name), "{}");
    }
    const Result<Json> listed = call("list_templates");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed.value(), Json::array({"A"}));

    // Folders are not told apart from files; a second point keeps the first in the name.
    QDir(inD("templates")).mkdir("Folder.json");
    // Only the last extension is removed, so this is listed as "Deep.v2".
    write(inD("templates/Deep.v2.json"), "{}");
    const Result<Json> more = call("list_templates");
    ASSERT_TRUE(more);
    std::vector<std::string> names;
    for (const Json& n : more.value()) {
        names.push_back(n.get<std::string>());
    }
    // Compared without order, so the listing is free to follow whatever order the folder gives.
    EXPECT_THAT(names, UnorderedElementsAre("A", "Folder", "Deep.v2"));
}

// Size is tested before the prefix, as the last row shows by breaking both rules and getting the
// size error. The prefix "data:image/" is 11 bytes, case-sensitive, and enough on its own; the
// ten-byte row lacks just the slash.
TEST_F(DataFilesTest, ProjectorBackgroundChecksComeInOrder) {
    struct Case {
        const char* what;
        std::string data;
        const char* error;  // nullptr: saved
    };
    const Case cases[] = {
        {"eleven bytes", "data:image/", nullptr},
        {"png", "data:image/png;base64,iVBORw0KGgo=", nullptr},
        {"ten bytes", "data:image", "Ожидается data URL изображения"},
        {"capitals", "DATA:IMAGE/PNG;BASE64,iVBORw0KGgo=", "Ожидается data URL изображения"},
        {"not an image", "data:text/plain;base64,aGk=", "Ожидается data URL изображения"},
        {"empty", "", "Ожидается data URL изображения"},
        {"exactly the limit", bytesOf(10'485'760, 'A', "data:image/png;base64,"), nullptr},
        {"one byte more", bytesOf(10'485'761, 'A', "data:image/png;base64,"),
         "Картинка слишком большая (макс 10 МБ)"},
        {"too large comes first", bytesOf(10'485'761, 'A', "DATA:"), "Картинка слишком большая (макс 10 МБ)"},
    };
    const std::string before = "data:image/gif;base64,R0lGOD";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case begins with a known image stored, so a refused save can be shown to leave the
        // earlier one untouched.
        ASSERT_TRUE(call("save_projector_background", {{"data", before}}));
        const Result<Json> saved = call("save_projector_background", {{"data", c.data}});
        if (c.error == nullptr) {
            ASSERT_TRUE(saved) << saved.error().toStdString();
            EXPECT_EQ(text(call("load_projector_background")), c.data);
        } else {
            ASSERT_FALSE(saved);
            // The expected texts are UTF-8 Cyrillic and are converted explicitly before the
            // comparison.
            EXPECT_EQ(saved.error(), QString::fromUtf8(c.error));
            EXPECT_EQ(text(call("load_projector_background")), before);
        }
    }
}

TEST_F(DataFilesTest, ClearingTheBackgroundWorksWithAndWithoutAnImage) {
    const Result<Json> none = call("load_projector_background");
    ASSERT_TRUE(none);
    // No image is a successful null, which callers can tell from a read failure. The load still
    // creates the data folder.
    EXPECT_TRUE(none.value().is_null());
    EXPECT_TRUE(QFileInfo(d()).isDir());

    // Nothing has been saved yet: clearing a missing image counts as success, so the command can
    // be repeated.
    ASSERT_TRUE(call("clear_projector_background"));
    ASSERT_TRUE(call("save_projector_background", {{"data", "data:image/png;base64,AAAA"}}));
    ASSERT_TRUE(call("clear_projector_background"));
    EXPECT_FALSE(QFileInfo::exists(inD("projector-bg.dat")));
    const Result<Json> after = call("load_projector_background");
    ASSERT_TRUE(after);
    EXPECT_TRUE(after.value().is_null());
}

TEST_F(DataFilesTest, FileSystemFailuresCarryTheirPrefixes) {
    struct Case {
        const char* command;
        Json args;
        QString error;
    };
    // D is a regular file: nothing can be created in it.
    write(d(), "in the way");
    // Shared by two commands. It has to look like an image, or the background save would stop at
    // its prefix check before reaching the folder step.
    const Json data = {{"data", "data:image/png;base64,AAAA"}};
    const QString exists = fileSystemErrorText(EEXIST);
    const QString notDir = fileSystemErrorText(ENOTDIR);
    const Case cases[] = {
        {"load_game_history", Json::object(), "failed to create data dir: " + exists},
        {"save_staff_database", data, "failed to create data dir: " + exists},
        {"save_template", {{"name", "T"}, {"data", "{}"}}, "failed to create templates dir: " + notDir},
        {"load_template", {{"name", "T"}}, "failed to create templates dir: " + notDir},
        {"list_templates", Json::object(), "failed to create templates dir: " + notDir},
        {"save_projector_background", data, "mkdir: " + exists},
        {"load_projector_background", Json::object(), "mkdir: " + exists},
        {"clear_projector_background", Json::object(), "mkdir: " + exists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Result<Json> r = call(c.command, c.args);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), c.error);
    }
    // The blocking file must come through all the failed commands unchanged.
    EXPECT_EQ(contentOf(d()), "in the way");
}

TEST_F(DataFilesTest, ReadWriteAndRemoveFailuresCarryTheirPrefixes) {
    // Folders where the files should be: reading, replacing and removing them all fail.
    for (const char* name : {"game-history.json", "projector-bg.dat/inner", "templates/T.json"}) {
        QDir().mkpath(inD(name));
    }
    // One system error for reading, replacing and removing, so the rows differ only in the prefix.
    // Record files and templates pass the bare text on; the background names the failed step.
    const QString isDir = fileSystemErrorText(EISDIR);
    struct Case {
        const char* command;
        Json args;
        QString error;
    };
    const Case cases[] = {
        {"load_game_history", Json::object(), isDir},
        {"save_game_history", {{"data", "{}"}}, isDir},
        {"load_template", {{"name", "T"}}, isDir},
        {"save_template", {{"name", "T"}, {"data", "{}"}}, isDir},
        {"load_projector_background", Json::object(), "read: " + isDir},
        {"save_projector_background", {{"data", "data:image/png;base64,AAAA"}}, "save: " + isDir},
        {"clear_projector_background", Json::object(), "remove: " + isDir},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Result<Json> r = call(c.command, c.args);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), c.error);
    }
}

// The commands were registered while the variable was set, yet they fail once it is gone: the
// folder is looked up again for each command, not remembered. All three variables must be removed,
// as any usable one would give an answer.
TEST_F(DataFilesTest, AnUndeterminableDataFolderIsReportedWithThePrefixes) {
    const EnvOverride noOverride("BLINDCLOCK_DATA_DIR", std::nullopt);
    const EnvOverride noXdg("XDG_DATA_HOME", std::nullopt);
    const EnvOverride noHome("HOME", std::nullopt);
    EXPECT_THAT(call("load_game_history").error().toStdString(), StartsWith("failed to get app data dir: "));
    EXPECT_THAT(call("list_templates").error().toStdString(), StartsWith("failed to get app data dir: "));
    EXPECT_THAT(call("clear_projector_background").error().toStdString(), StartsWith("app_data_dir: "));
    // Something must follow the prefix, so the user also sees a reason.
    EXPECT_GT(call("load_game_history").error().size(), QString("failed to get app data dir: ").size());
}

// The override wins and loses a trailing slash. An empty override counts as unset. XDG_DATA_HOME
// is used if it is absolute; "relative/xdg" is passed over in favour of HOME with ".local/share"
// added. The application folder name is appended to the last two but not to the override.
TEST(DataDirectoryTest, FollowsTheOverrideThenTheUsersDataFolder) {
    struct Case {
        std::optional<QByteArray> overrideDir, xdg, home;
        QString expected;  // empty: cannot be determined
    };
    const Case cases[] = {
        {"/srv/club", "/x", "/home/u", "/srv/club"},
        {"/srv/club/", std::nullopt, std::nullopt, "/srv/club"},
        {"", "/data/xdg", "/home/u", "/data/xdg/com.blindclock.app"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/com.blindclock.app"},
        {std::nullopt, "relative/xdg", "/home/u", "/home/u/.local/share/com.blindclock.app"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Created inside the loop so that each case's settings are undone before the next one
        // begins.
        const EnvOverride o("BLINDCLOCK_DATA_DIR", c.overrideDir);
        const EnvOverride x("XDG_DATA_HOME", c.xdg);
        const EnvOverride h("HOME", c.home);
        const Result<QString> dir = resolveDataDirectory();
        if (c.expected.isEmpty()) {
            ASSERT_FALSE(dir);
            EXPECT_FALSE(dir.error().isEmpty());
        } else {
            ASSERT_TRUE(dir) << dir.error().toStdString();
            EXPECT_EQ(dir.value(), c.expected);
        }
    }
}

// The file is moved, not copied: its old path is free afterwards, and the answer is the full path
// of the kept file.
TEST_F(DataFilesTest, KeepUnreadableFileMovesTheFileAsideWithoutOverwritingEarlierOnes) {
    // With no file there is nothing to keep, which is a success with null.
    const Result<Json> absent = call("keep_unreadable_file", {{"file", "game-history.json"}});
    ASSERT_TRUE(absent) << absent.error().toStdString();
    EXPECT_TRUE(absent.value().is_null());

    // Taken from the fixture's clock, the same one the service was given, so the expected name
    // matches exactly.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(clock->nowMs());
    const QString first = unreadableFileName(inD("game-history.json"), when);
    write(inD("game-history.json"), "damaged 1");
    const Result<Json> kept = call("keep_unreadable_file", {{"file", "game-history.json"}});
    ASSERT_TRUE(kept) << kept.error().toStdString();
    EXPECT_EQ(text(kept), first.toStdString());
    EXPECT_EQ(contentOf(first), "damaged 1");
    EXPECT_FALSE(QFileInfo::exists(inD("game-history.json")));

    // The same second again: the first kept file must survive.
    write(inD("game-history.json"), "damaged 2");
    const Result<Json> again = call("keep_unreadable_file", {{"file", "game-history.json"}});
    ASSERT_TRUE(again);
    // The time is unchanged, so the name made from it is already taken and another must be chosen.
    EXPECT_NE(text(again), first.toStdString());
    EXPECT_EQ(contentOf(QString::fromStdString(text(again))), "damaged 2");
    EXPECT_EQ(contentOf(first), "damaged 1");

    // A save afterwards starts a fresh file.
    ASSERT_TRUE(call("save_game_history", {{"data", "{\"sessions\":[]}"}}));
    EXPECT_EQ(contentOf(inD("game-history.json")), "{\"sessions\":[]}");
}

// The argument is matched as a whole name, not resolved as a path. "../data/game-history.json"
// would lead to the real record file from D and is still refused.
TEST_F(DataFilesTest, KeepUnreadableFileOnlyTakesTheRecordFiles) {
    write(inD("projector-bg.dat"), "data:image/png;base64,AAAA");
    write(inD("templates/T.json"), "{}");
    for (const char* file :
         {"projector-bg.dat", "templates/T.json", "../data/game-history.json", "", "x.json"}) {
        SCOPED_TRACE(file);
        const Result<Json> r = call("keep_unreadable_file", {{"file", file}});
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(),
                  R"(invalid argument "file" for command "keep_unreadable_file": not a record file)");
    }
    // The files created above must still be in place, with nothing moved or added by the refused
    // calls.
    EXPECT_EQ(everything(), QStringList({"club", "club/data", "club/data/projector-bg.dat",
                                         "club/data/templates", "club/data/templates/T.json"}));
}

// Checks that queued commands run in the order they were given. The folder, worker and dispatcher
// are declared in that order so that each outlives what is declared after it.
TEST(DataFilesAsyncTest, ManyQueuedSavesOfOneFileEndWithTheLastOne) {
    TempDataDir dataDir;
    IoWorker worker;
    CommandDispatcher dispatcher(&worker);
    registerDataFileCommands(dispatcher);

    std::vector<int> answered;
    constexpr int kSaves = 40;
    for (int i = 0; i < kSaves; ++i) {
        const std::string data = "{\"sessions\":[" + std::to_string(i) + "]}";
        // The index is captured by value because the loop variable has moved on by the time the
        // answer arrives; the vector is captured by reference and has to stay alive until then.
        dispatcher.invoke("save_game_history", {{"data", data}}, [&answered, i](const Result<Json>& r) {
            EXPECT_TRUE(r) << r.error().toStdString();
            answered.push_back(i);
        });
    }
    std::optional<std::string> loaded;
    // Queued behind all the saves, so it reads what the last of them left, and its answer serves
    // as the signal that the queue is done.
    dispatcher.invoke("load_game_history", {}, [&loaded](const Result<Json>& r) { loaded = text(r); });
    EXPECT_TRUE(answered.empty());  // answers never arrive inside invoke()

    // Waiting this way keeps the event loop running, which the answers need to be delivered. A
    // plain blocking wait would hold them up until the timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }, 10'000));
    // The saves are numbered 0 to 39, so the expected text is {"sessions":[39]}.
    EXPECT_EQ(*loaded, "{\"sessions\":[" + std::to_string(kSaves - 1) + "]}");
    ASSERT_EQ(answered.size(), size_t(kSaves));
    // Together with the count above, this shows that every save was answered and in the order of
    // the calls.
    EXPECT_TRUE(std::is_sorted(answered.begin(), answered.end()));
}

namespace {
int currentUmask() {
    // The mask can be read only by setting it, so it is zero for a moment and then put back. It
    // belongs to the whole process: call this when no other thread is creating files.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<int>(mask);
}

// Keeps the permission bits, with set-user-id, set-group-id and sticky, and drops the file type. A
// failed stat gives -1, which equals no real mode, so a missing file fails the comparison.
int permissionsOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}
}  // namespace

// Names, phone numbers and money: what we create is the user's alone, but a mode the owner chose stays.
TEST_F(DataFilesTest, WhatWeCreateIsPrivateAndWhatExistsKeepsItsOwnersMode) {
    ASSERT_TRUE(call("save_game_history", {{"data", R"({"sessions":[]})"}}));
    ASSERT_TRUE(call("save_player_database", {{"data", R"({"dbPlayers":[],"gameHistory":{}})"}}));
    ASSERT_TRUE(call("save_staff_database", {{"data", R"({"staff":[],"shifts":[]})"}}));
    ASSERT_TRUE(call("save_template", {{"name", "Turbo"}, {"data", "{\"levels\":[]}"}}));
    ASSERT_TRUE(call("save_projector_background", {{"data", "data:image/png;base64,AAAA"}}));
    {
        // This storage class writes its own file, so the private mode has to hold there too, not
        // just for files saved by the commands.
        LocalStorage kept(inD("kept-state.json"));
        kept.setItem(QStringLiteral("k"), QStringLiteral("v"));
        // Forces the write now, so that the file exists when its mode is read below.
        kept.flushNow();
    }
    // "club" was created merely as a parent on the way to D, and must be as private as the folders
    // below it.
    for (const QString& folder : {m_root.filePath("club"), d(), inD("templates")}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(permissionsOf(folder), 0700);
    }
    const QStringList files = {"game-history.json", "player-database.json", "staff-database.json",
                               "templates/Turbo.json", "projector-bg.dat", "kept-state.json"};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(permissionsOf(inD(file)), 0600);
    }

    // Both modes are opened up for the group, then a save replaces the content. The new content
    // must take over 0640 instead of returning to 0600, and the existing folder must keep 0750.
    ASSERT_EQ(::chmod(QFile::encodeName(d()).constData(), 0750), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(inD("game-history.json")).constData(), 0640), 0);
    ASSERT_TRUE(call("save_game_history", {{"data", R"({"sessions":[{}]})"}}));
    EXPECT_EQ(permissionsOf(d()), 0750);
    EXPECT_EQ(permissionsOf(inD("game-history.json")), 0640);

    // A file the operator exports where they like is an ordinary document.
    const QString exported = m_root.filePath("structure.json");
    ASSERT_TRUE(writeFileAtomically(exported, "[]", NewFileAccess::Ordinary));
    // The usual mode for a new file: with a mask of 022 this is 0644.
    EXPECT_EQ(permissionsOf(exported), 0666 & ~currentUmask());
}
