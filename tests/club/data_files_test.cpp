/*
 * Runs the commands that load and save the club's files against a real folder and checks the
 * answer as well as what is left on the disk. The fixture points the data folder at a path that
 * does not exist yet, registers the commands with a dispatcher and calls them synchronously; one
 * test uses a worker thread instead, to check the order of queued saves. Much of it is about
 * refusals: a text that is too large, of the wrong shape or badly named must leave the earlier
 * file as it was. Other tests cover permissions, backups of replaced versions, files that cannot
 * be read and the removal of old temporary files. Environment variables, file modes and the file
 * system's user are process or thread state, so small helper objects put some of them back at the
 * end of their scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

#include "src/host/AtomicFile.h"
#include "src/host/CommandDispatcher.h"
#include "src/host/DataDirectory.h"
#include "src/host/DataFilesService.h"
#include "src/host/HostRecordFiles.h"
#include "src/host/IoWorker.h"
#include "src/host/LeftoverFiles.h"
#include "src/host/LocalStorage.h"
#include "src/host/StoreNotices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "ui/club/DatabaseStore.h"

using ::testing::ElementsAre;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

namespace {
// Sets or clears one environment variable for the life of the object.
class EnvOverride {
public:
    // Without a value the variable is removed; with an empty value it is set to an empty text. The
    // folder lookup is tested with both.
    EnvOverride(const char* name, std::optional<QByteArray> value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name)) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    // Objects in one scope are destroyed in reverse order, so nested overrides of the same
    // variable unwind to the first value.
    ~EnvOverride() {
        if (m_had) {
            qputenv(m_name, m_previous);
        } else {
            qunsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    // Needed beside the old value, because qgetenv() gives an empty array both for an unset
    // variable and for an empty one.
    bool m_had;
    QByteArray m_previous;
};

// The size counts the prefix too. With the 22 characters of "data:image/png;base64," and a size of
// 10'485'760 the filler is 10'485'738 bytes long.
std::string bytesOf(qsizetype size, char fill = 'x', const std::string& prefix = {}) {
    std::string s = prefix;
    s.resize(static_cast<size_t>(size), fill);
    return s;
}

// The data folder D is a not yet existing sub-folder of a fresh temporary folder.
class DataFilesTest : public ::testing::Test {
protected:
    DataFilesTest() : m_dataDir(QStringLiteral("club/data")) {
        // The folder is looked up again at each command, not once at registration, so a test may
        // still change or clear this variable afterwards.
        qputenv("BLINDCLOCK_DATA_DIR", d().toUtf8());
        registerDataFileCommands(dispatcher, std::make_shared<DataFilesService>(clock));
    }

    QString d() const { return m_root.filePath(m_dataDir); }
    QString inD(const QString& name) const { return d() + QLatin1Char('/') + name; }

    // Runs the command at once and returns its result, so tests can look at the disk straight
    // after it without an event loop.
    Result<Json> call(const QString& command, const Json& args = Json::object()) {
        return dispatcher.invokeNow(command, args);
    }

    // Gives a marker instead of an empty text when the file cannot be opened, so a missing file
    // and an empty one fail a comparison differently.
    static QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Makes the parent folders as well. An ASSERT in here leaves only this helper: the failure is
    // recorded, but the calling test goes on.
    static void write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Every file and folder under the temporary root, relative to it.
    QStringList everything() const {
        QStringList found;
        // Hidden entries are included, so a forgotten temporary file shows up whatever its name.
        QDirIterator it(m_root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            found << QDir(m_root.path()).relativeFilePath(it.next());
        }
        // The iterator promises no order, and the tests compare whole lists.
        found.sort();
        return found;
    }

    TempDataDir m_root;
    QString m_dataDir;
    // Shared with the service, and it does not move by itself, so a test can work out the time
    // stamp used in the name of a file set aside.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(1'700'000'000'000);
    // Has no I/O worker, unlike the one in the test of queued saves. The tests that change the
    // file system's user of their own thread rely on the files being read in that thread.
    CommandDispatcher dispatcher{nullptr};
};

// An error or a value that is not a string, such as null, becomes a marker, so a comparison fails
// with a readable message instead of an exception from get().
std::string text(const Result<Json>& r) {
    return r && r.value().is_string() ? r.value().get<std::string>() : "<not text>";
}

struct RecordCase {
    const char* save;
    const char* load;
    const char* file;
    const char* previous;
    const char* defaultText;
    const char* tooLarge;
    const char* refused;
};
// The tests walk through this table so that the three record sets keep the same rules. The order
// matters in one place: the read cap test takes the game history as entry 1.
const RecordCase kRecordCases[] = {
    {"save_player_database", "load_player_database", "player-database.json", "player-database.previous.json",
     R"({"dbPlayers":[],"gameHistory":{}})", "Database data too large",
     R"(Database data refused: not a JSON object with a "dbPlayers" list and a "gameHistory" object)"},
    {"save_game_history", "load_game_history", "game-history.json", "game-history.previous.json",
     R"({"sessions":[]})", "History data too large",
     R"(History data refused: not a JSON object with a "sessions" list)"},
    {"save_staff_database", "load_staff_database", "staff-database.json", "staff-database.previous.json",
     R"({"staff":[],"shifts":[]})", "Staff data too large",
     R"(Staff data refused: not a JSON object with "staff" and "shifts" lists)"},
};

// A text of the record set's shape (its default text with one more member) of exactly `size` bytes.
std::string recordTextOfSize(const RecordCase& c, qsizetype size, char fill = 'x') {
    // Reopens the object, adds a padding member and closes it again. For {"sessions":[]} and size
    // 100: 15 characters less the brace is 14, the opening of the member makes 22, the filler
    // brings it to 98, and the last two characters make 100. The size must be well above the
    // default text, or resize() would cut into it.
    std::string s = c.defaultText;
    s.pop_back();
    s += R"(,"pad":")";
    s.resize(static_cast<size_t>(size) - 2, fill);
    return s + "\"}";
}
}  // namespace

TEST_F(DataFilesTest, FirstLoadOfEachRecordFileGivesItsDefaultAndCreatesOnlyTheFolder) {
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.load);
        const Result<Json> loaded = call(c.load);
        ASSERT_TRUE(loaded) << loaded.error().toStdString();
        // The default comes from the command and not from a file: the listing below shows that
        // loading writes nothing.
        EXPECT_EQ(text(loaded), c.defaultText);
    }
    EXPECT_EQ(everything(), QStringList({"club", "club/data"}));
}

TEST_F(DataFilesTest, RecordFilesAcceptExactlyTheLimitAndRefuseOneByteMoreBeforeTouchingTheDisk) {
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.save);
        // Refused on a fresh installation: not even the folder appears.
        const Result<Json> early = call(c.save, {{"data", bytesOf(10'485'761)}});
        ASSERT_FALSE(early);
        // The text is plain filler and also has the wrong shape, so this message shows that the
        // size is checked before the content is parsed.
        EXPECT_EQ(early.error().toStdString(), c.tooLarge);
        EXPECT_FALSE(QFileInfo::exists(d()));
    }
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.save);
        // Must be a valid record text, since filler of the right size would be refused for its
        // shape. The limit is 10 * 1024 * 1024 bytes and is itself still allowed.
        const std::string atLimit = recordTextOfSize(c, 10'485'760, 'a');
        const Result<Json> saved = call(c.save, {{"data", atLimit}});
        ASSERT_TRUE(saved) << saved.error().toStdString();
        EXPECT_TRUE(saved.value().is_null());

        // One byte over: the saved text stays as it was and no backup is made, which is why no
        // previous version appears in the listing below.
        const Result<Json> refused = call(c.save, {{"data", bytesOf(10'485'761, 'b')}});
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().toStdString(), c.tooLarge);
        EXPECT_EQ(text(call(c.load)), atLimit);
    }
    // Each file holds its own save; nothing else was left behind (no temporary files).
    EXPECT_EQ(QDir(d()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"game-history.json", "player-database.json", "staff-database.json"}));
}

TEST_F(DataFilesTest, TextsAreStoredAndReturnedByteForByteWithoutReformatting) {
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.save);
        // A byte-order mark, CRLF, Cyrillic, spacing and member order: none of it is touched.
        std::string odd = "\xEF\xBB\xBF{ \"name\": \"Іван\",\r\n  ";
        // Takes the default text without its outer braces and puts its members into an object that
        // is already open. The shape is then valid, while the bytes are unlike anything a JSON
        // writer would produce.
        odd += std::string(c.defaultText).substr(1, std::string(c.defaultText).size() - 2) + "\r\n}\r\n";
        ASSERT_TRUE(call(c.save, {{"data", odd}}));
        EXPECT_EQ(contentOf(inD(c.file)).toStdString(), odd);
        EXPECT_EQ(text(call(c.load)), odd);
    }
    // A file edited by hand is returned as it is; judging it is the reader's business.
    write(inD("game-history.json"), "{\"sessions\": [ oops");
    // Loading does not check the shape, only saving does. The damaged text has to reach the reader
    // unchanged.
    EXPECT_EQ(text(call("load_game_history")), "{\"sessions\": [ oops");
}

TEST_F(DataFilesTest, AFileThatIsNotUtf8FailsToLoad) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool valid;
    };
    // The invalid cases break different rules of UTF-8. In "ab\xE2\x82", for instance, E2 opens a
    // sequence of three bytes and only two are there. The two valid cases keep the check from
    // refusing four-byte characters.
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
        // The same bytes go into both files, because the two commands report the same fault
        // differently: the background adds "read: " in front.
        write(inD("game-history.json"), c.bytes);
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

TEST_F(DataFilesTest, TemplateNamesTakeTheLastPathComponentOrAreRefused) {
    struct Case {
        QString name;
        QString file;  // empty: refused
    };
    // Both kinds of slash separate components and trailing ones are dropped, so "a\\b\\" gives
    // "b". Only the last component counts: "a/.." is refused and not resolved to the folder above.
    // A drive letter alone, a name ending in two points and an embedded NUL are refused too.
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
        // Starts each case without the folder, so the listing shows this case's file alone and a
        // refused name can be seen to create nothing.
        QDir(t).removeRecursively();
        const Result<Json> saved = call("save_template", {{"name", c.name}, {"data", "{\"levels\":[]}"}});
        const Result<Json> loaded = call("load_template", {{"name", c.name}});
        if (c.file.isEmpty()) {
            ASSERT_FALSE(saved);
            EXPECT_EQ(saved.error(), "Invalid template name");
            ASSERT_FALSE(loaded);
            EXPECT_EQ(loaded.error(), "Invalid template name");
            // The name is judged before the folder is made, by loading as well as by saving.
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
    // Both arguments are wrong here, and the answer names the size, so that check comes first.
    const Result<Json> big = call("save_template", {{"name", ""}, {"data", bytesOf(2'000'000)}});
    ASSERT_FALSE(big);
    EXPECT_EQ(big.error(), "Template data too large");

    // One byte over the limit of 1024 * 1024, with a valid name this time.
    const Result<Json> overByOne = call("save_template", {{"name", "Turbo"}, {"data", bytesOf(1'048'577)}});
    ASSERT_FALSE(overByOne);
    EXPECT_EQ(overByOne.error(), "Template data too large");
    EXPECT_FALSE(QFileInfo::exists(d()));

    // Exactly at the limit. The text is only filler, so templates, unlike the record sets, are
    // stored without a check of their shape.
    ASSERT_TRUE(call("save_template", {{"name", "Turbo"}, {"data", bytesOf(1'048'576)}}));
    // Saving under an existing name replaces that template.
    ASSERT_TRUE(call("save_template", {{"name", "Turbo"}, {"data", "second"}}));
    EXPECT_EQ(text(call("load_template", {{"name", "Turbo"}})), "second");
}

TEST_F(DataFilesTest, MissingTemplateFailsWithTheFileSystemText) {
    const Result<Json> loaded = call("load_template", {{"name", "Nope"}});
    ASSERT_FALSE(loaded);
    // A missing template is an error, while a missing record file loads as its default and a
    // missing background as null.
    EXPECT_EQ(loaded.error(), fileSystemErrorText(ENOENT));
    // The lookup created the templates folder but no file.
    EXPECT_EQ(everything(), QStringList({"club", "club/data", "club/data/templates"}));
}

TEST_F(DataFilesTest, ListTemplatesKeepsExactlyTheJsonExtension) {
    const Result<Json> fresh = call("list_templates");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh.value(), Json::array());
    EXPECT_TRUE(QFileInfo(inD("templates")).isDir());

    for (const char* name : {"A.json", "B.JSON", "notes.txt", ".json", "C.json.bak", "noextension"}) {
        write(inD("templates/") + QLatin1String(name), "{}");
    }
    const Result<Json> listed = call("list_templates");
    ASSERT_TRUE(listed);
    // The extension must match in case and stand at the very end, with a name before it. "B.JSON",
    // "C.json.bak" and ".json" itself are therefore left out.
    EXPECT_EQ(listed.value(), Json::array({"A"}));

    // Folders are not told apart from files; a second point keeps the first in the name.
    QDir(inD("templates")).mkdir("Folder.json");
    write(inD("templates/Deep.v2.json"), "{}");
    const Result<Json> more = call("list_templates");
    ASSERT_TRUE(more);
    // Collected into a vector for a comparison without order, since the listing is not expected to
    // be sorted.
    std::vector<std::string> names;
    for (const Json& n : more.value()) {
        names.push_back(n.get<std::string>());
    }
    EXPECT_THAT(names, UnorderedElementsAre("A", "Folder", "Deep.v2"));
}

TEST_F(DataFilesTest, ProjectorBackgroundChecksComeInOrder) {
    struct Case {
        const char* what;
        std::string data;
        const char* error;  // nullptr: saved
    };
    // The start must be exactly "data:image/", 11 bytes in lower case, and nothing after it is
    // checked. The limit counts the whole text including that start. The last case breaks both
    // rules and gets the size message, so size comes first.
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
        // Put back before each case, so a refused save can be shown to leave the earlier image,
        // and a case cannot pass on what the one before it left.
        ASSERT_TRUE(call("save_projector_background", {{"data", before}}));
        const Result<Json> saved = call("save_projector_background", {{"data", c.data}});
        if (c.error == nullptr) {
            ASSERT_TRUE(saved) << saved.error().toStdString();
            EXPECT_EQ(text(call("load_projector_background")), c.data);
        } else {
            ASSERT_FALSE(saved);
            EXPECT_EQ(saved.error(), QString::fromUtf8(c.error));
            EXPECT_EQ(text(call("load_projector_background")), before);
        }
    }
}

TEST_F(DataFilesTest, ClearingTheBackgroundWorksWithAndWithoutAnImage) {
    const Result<Json> none = call("load_projector_background");
    ASSERT_TRUE(none);
    // No image is a normal answer, null and not an error, though asking for it does create the
    // data folder.
    EXPECT_TRUE(none.value().is_null());
    EXPECT_TRUE(QFileInfo(d()).isDir());

    // Nothing has been saved yet: removing a file that is not there counts as success.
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
    const Json data = {{"data", "data:image/png;base64,AAAA"}};
    // Two texts, because the failure comes at different depths. Making D itself finds a file
    // already there (EEXIST), while making "templates" below it fails because its parent is no
    // folder (ENOTDIR).
    const QString exists = fileSystemErrorText(EEXIST);
    const QString notDir = fileSystemErrorText(ENOTDIR);
    // The arguments are valid in size, shape and name, as a refusal of those would come back
    // before the disk is touched and hide the error meant here.
    const Case cases[] = {
        {"load_game_history", Json::object(), "failed to create data dir: " + exists},
        {"save_staff_database",
         {{"data", R"({"staff":[],"shifts":[]})"}},
         "failed to create data dir: " + exists},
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
    // None of the failed commands may remove or replace the file that stands in the way.
    EXPECT_EQ(contentOf(d()), "in the way");
}

TEST_F(DataFilesTest, ReadWriteAndRemoveFailuresCarryTheirPrefixes) {
    // Folders where the files should be: reading, replacing and removing them all fail.
    for (const char* name : {"game-history.json", "projector-bg.dat/inner", "templates/T.json"}) {
        // Makes a folder under the name that the command expects to be a file, so making the
        // parent folders succeeds and the failure comes from the step on the file itself.
        QDir().mkpath(inD(name));
    }
    const QString isDir = fileSystemErrorText(EISDIR);
    struct Case {
        const char* command;
        Json args;
        QString error;
    };
    // Record and template commands give the system's text alone. The background commands name the
    // step that failed: "read: ", "save: " or "remove: ", where the test above has "mkdir: ".
    const Case cases[] = {
        {"load_game_history", Json::object(), isDir},
        {"save_game_history", {{"data", R"({"sessions":[]})"}}, isDir},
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

TEST_F(DataFilesTest, AnUndeterminableDataFolderIsReportedWithThePrefixes) {
    // Undoes what the fixture's constructor set. All three variables have to go, since each is a
    // further place from which the folder could be derived.
    const EnvOverride noOverride("BLINDCLOCK_DATA_DIR", std::nullopt);
    const EnvOverride noXdg("XDG_DATA_HOME", std::nullopt);
    const EnvOverride noHome("HOME", std::nullopt);
    EXPECT_THAT(call("load_game_history").error().toStdString(), StartsWith("failed to get app data dir: "));
    EXPECT_THAT(call("list_templates").error().toStdString(), StartsWith("failed to get app data dir: "));
    EXPECT_THAT(call("clear_projector_background").error().toStdString(), StartsWith("app_data_dir: "));
    // Longer than the prefix alone, so a reason must follow it.
    EXPECT_GT(call("load_game_history").error().size(), QString("failed to get app data dir: ").size());
}

TEST(DataDirectoryTest, FollowsTheOverrideThenTheUsersDataFolder) {
    struct Case {
        std::optional<QByteArray> overrideDir, xdg, home;
        QString expected;  // empty: cannot be determined
    };
    // The order is the override, then XDG_DATA_HOME, then HOME. An empty override counts as none,
    // a relative XDG_DATA_HOME is passed over, and a slash at the end is dropped. The
    // application's own folder name is added to the last two but not to the override.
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
        // All three live for one round of the loop, so each case starts from the real environment
        // again.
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

TEST_F(DataFilesTest, KeepUnreadableFileMovesTheFileAsideWithoutOverwritingEarlierOnes) {
    const Result<Json> absent = call("keep_unreadable_file", {{"file", "game-history.json"}});
    ASSERT_TRUE(absent) << absent.error().toStdString();
    // With no file there is nothing to set aside: that is a success, and null stands in place of a
    // path.
    EXPECT_TRUE(absent.value().is_null());

    const QDateTime when = QDateTime::fromMSecsSinceEpoch(clock->nowMs());
    // The clock stands still, so the name worked out here is the one that the command must choose.
    const QString first = unreadableFileName(inD("game-history.json"), when);
    write(inD("game-history.json"), "damaged 1");
    const Result<Json> kept = call("keep_unreadable_file", {{"file", "game-history.json"}});
    ASSERT_TRUE(kept) << kept.error().toStdString();
    // The answer is the full path of the kept file, so the caller can tell the operator where it
    // went.
    EXPECT_EQ(text(kept), first.toStdString());
    EXPECT_EQ(contentOf(first), "damaged 1");
    EXPECT_FALSE(QFileInfo::exists(inD("game-history.json")));

    // The same second again: the first kept file must survive.
    write(inD("game-history.json"), "damaged 2");
    const Result<Json> again = call("keep_unreadable_file", {{"file", "game-history.json"}});
    ASSERT_TRUE(again);
    // The clock has not moved, so the plain name is taken already and the command must find
    // another.
    EXPECT_NE(text(again), first.toStdString());
    EXPECT_EQ(contentOf(QString::fromStdString(text(again))), "damaged 2");
    EXPECT_EQ(contentOf(first), "damaged 1");

    // A save afterwards starts a fresh file.
    ASSERT_TRUE(call("save_game_history", {{"data", "{\"sessions\":[]}"}}));
    EXPECT_EQ(contentOf(inD("game-history.json")), "{\"sessions\":[]}");
}

TEST_F(DataFilesTest, KeepUnreadableFileOnlyTakesTheRecordFiles) {
    write(inD("projector-bg.dat"), "data:image/png;base64,AAAA");
    write(inD("templates/T.json"), "{}");
    // The third name leads back to a record file by a detour and is refused as well: the argument
    // has to be one of the known names and is not treated as a path.
    for (const char* file :
         {"projector-bg.dat", "templates/T.json", "../data/game-history.json", "", "x.json"}) {
        SCOPED_TRACE(file);
        const Result<Json> r = call("keep_unreadable_file", {{"file", file}});
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(),
                  R"(invalid argument "file" for command "keep_unreadable_file": not a record file)");
    }
    // The listing is as it was before the calls, so the refusals came before anything was moved.
    EXPECT_EQ(everything(), QStringList({"club", "club/data", "club/data/projector-bg.dat",
                                         "club/data/templates", "club/data/templates/T.json"}));
}

TEST(DataFilesAsyncTest, ManyQueuedSavesOfOneFileEndWithTheLastOne) {
    TempDataDir dataDir;
    // Declared before the dispatcher that holds its address, so it is destroyed after it.
    IoWorker worker;
    CommandDispatcher dispatcher(&worker);
    registerDataFileCommands(dispatcher);

    std::vector<int> answered;
    constexpr int kSaves = 40;
    for (int i = 0; i < kSaves; ++i) {
        const std::string data = "{\"sessions\":[" + std::to_string(i) + "]}";
        // The index is captured by value, as the answers come when the loop is long over; the list
        // is captured by reference and outlives the wait below.
        dispatcher.invoke("save_game_history", {{"data", data}}, [&answered, i](const Result<Json>& r) {
            EXPECT_TRUE(r) << r.error().toStdString();
            answered.push_back(i);
        });
    }
    std::optional<std::string> loaded;
    // Queued behind the saves, so its answer shows the file as the last of them left it.
    dispatcher.invoke("load_game_history", {}, [&loaded](const Result<Json>& r) { loaded = text(r); });
    EXPECT_TRUE(answered.empty());  // answers never arrive inside invoke()

    // Runs the event loop while it waits; without that the answers would not be delivered to this
    // thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }, 10'000));
    // Index 39 is the last of 40, so the text must be {"sessions":[39]}. An older number would
    // mean that saves had overtaken each other.
    EXPECT_EQ(*loaded, "{\"sessions\":[" + std::to_string(kSaves - 1) + "]}");
    ASSERT_EQ(answered.size(), size_t(kSaves));
    // Each index is added once, so 40 sorted entries mean that the answers came in the order of
    // the calls.
    EXPECT_TRUE(std::is_sorted(answered.begin(), answered.end()));
}

namespace {
int currentUmask() {
    // The mask can only be read by setting another one, so it is 0 for a moment and then put back.
    // It belongs to the whole process.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<int>(mask);
}

int permissionsOf(const QString& path) {
    struct stat info {};
    // Keeps the permission bits and drops the file type that st_mode also holds. A failed stat
    // gives -1, which equals no real mode. stat() follows links.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 07777)
                                                                   : -1;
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
        LocalStorage kept(inD("kept-state.json"));
        kept.setItem(QStringLiteral("k"), QStringLiteral("v"));
        // Writes the value now, so the file exists when its mode is checked below.
        kept.flushNow();
    }
    for (const QString& folder : {m_root.filePath("club"), d(), inD("templates")}) {
        SCOPED_TRACE(folder.toStdString());
        // The outer "club" folder is included: parents made on the way to the data folder must be
        // private too, not only the last one.
        EXPECT_EQ(permissionsOf(folder), 0700);
    }
    const QStringList files = {"game-history.json",    "player-database.json", "staff-database.json",
                               "templates/Turbo.json", "projector-bg.dat",     "kept-state.json"};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(permissionsOf(inD(file)), 0600);
    }

    // Now the modes are the owner's choice, and the next save has to leave both alone.
    ASSERT_EQ(::chmod(QFile::encodeName(d()).constData(), 0750), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(inD("game-history.json")).constData(), 0640), 0);
    ASSERT_TRUE(call("save_game_history", {{"data", R"({"sessions":[{}]})"}}));
    EXPECT_EQ(permissionsOf(d()), 0750);
    // A save puts a new file in place of the old one, so the 0640 has to be carried over;
    // otherwise the file would fall back to 0600.
    EXPECT_EQ(permissionsOf(inD("game-history.json")), 0640);

    // A file the operator exports where they like is an ordinary document.
    const QString exported = m_root.filePath("structure.json");
    ASSERT_TRUE(writeFileAtomically(exported, "[]", NewFileAccess::Ordinary));
    // The usual result for a new document: with a mask of 022, for example, 0666 becomes 0644.
    EXPECT_EQ(permissionsOf(exported), 0666 & ~currentUmask());
}

TEST_F(DataFilesTest, RecordSavesRefuseTextsNotOfTheirShapeAndTouchNothing) {
    // Refused for every record set.
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    // Several of these carry the members of all three sets and break one rule only: a missing last
    // brace, a byte that is not UTF-8, or lists nested 600 deep. The text in quotes is a JSON
    // string that holds a record text, so it is not an object.
    const std::vector<std::string> refusedByAll = {
        "",
        "oops",
        R"({"data":"oops"})",
        "[]",
        "null",
        R"("{\"sessions\":[]}")",
        R"({"sessions":[],"dbPlayers":[],"staff":[])",  // cut short
        R"({"sessions":[],"dbPlayers":[],"gameHistory":{},"staff":[],"shifts":[],"x":"caf)"
        "\xE9"
        R"("})",  // not UTF-8
        R"({"sessions":[],"dbPlayers":[],"gameHistory":{},"staff":[],"shifts":[],"deep":)" + deep + "}",
    };
    // Refused for one record set only: a member missing or of the wrong kind.
    const std::map<std::string, std::vector<std::string>> refusedByOne = {
        {"save_game_history", {R"({"session":[]})", R"({"sessions":{}})", R"({"sessions":null})"}},
        {"save_player_database",
         {R"({"dbPlayers":[]})", R"({"gameHistory":{}})", R"({"dbPlayers":{},"gameHistory":{}})",
          R"({"dbPlayers":[],"gameHistory":[]})"}},
        {"save_staff_database",
         {R"({"staff":[]})", R"({"shifts":[]})", R"({"staff":[],"shifts":{}})",
          R"({"staff":"","shifts":[]})"}},
    };
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.save);
        // One good save first, so there is content to compare with. It replaces nothing, so a
        // previous version appearing later could only come from a refused save.
        ASSERT_TRUE(call(c.save, {{"data", c.defaultText}}));
        std::vector<std::string> refused = refusedByAll;
        refused.insert(refused.end(), refusedByOne.at(c.save).begin(), refusedByOne.at(c.save).end());
        for (const std::string& data : refused) {
            // The deeply nested text is over a thousand characters long; its beginning is enough
            // to recognise the case.
            SCOPED_TRACE(data.substr(0, 80));
            const Result<Json> r = call(c.save, {{"data", data}});
            ASSERT_FALSE(r);
            // The message is the same whatever the fault was, and it states the shape that is
            // expected.
            EXPECT_EQ(r.error().toStdString(), c.refused);
            EXPECT_EQ(contentOf(inD(c.file)), c.defaultText);
            EXPECT_FALSE(QFileInfo::exists(inD(c.previous))) << "a refused save keeps nothing either";
        }
    }
    // Members the readers do not know are theirs to keep, in any order.
    const struct {
        const char* save;
        const char* data;
    } accepted[] = {
        {"save_game_history", R"({"club":"Ace","sessions":[{"id":"1"}],"version":2})"},
        {"save_player_database", R"({"gameHistory":{"p":[]},"x":null,"dbPlayers":[]})"},
        {"save_staff_database", R"({"shifts":[],"staff":[{"id":"s"}],"extra":{}})"},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.data);
        const Result<Json> r = call(c.save, {{"data", c.data}});
        EXPECT_TRUE(r) << r.error().toStdString();
    }
}

TEST_F(DataFilesTest, EachRecordSaveKeepsTheVersionItReplacesPrivately) {
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.save);
        // Different lengths and filler digits keep the three versions apart, so a mix-up of the
        // file and its backup cannot go unnoticed.
        const std::string first = recordTextOfSize(c, 100, '1');
        const std::string second = recordTextOfSize(c, 200, '2');
        const std::string third = recordTextOfSize(c, 300, '3');
        ASSERT_TRUE(call(c.save, {{"data", first}}));
        EXPECT_FALSE(QFileInfo::exists(inD(c.previous))) << "nothing was replaced";

        // The owner opened the file to the group: the backup stays private all the same.
        ASSERT_EQ(::chmod(QFile::encodeName(inD(c.file)).constData(), 0640), 0);
        ASSERT_TRUE(call(c.save, {{"data", second}}));
        EXPECT_EQ(contentOf(inD(c.previous)).toStdString(), first);
        // The backup does not take over the 0640 of the file it was made from, while the new
        // version does.
        EXPECT_EQ(permissionsOf(inD(c.previous)), 0600);
        EXPECT_EQ(permissionsOf(inD(c.file)), 0640);

        // The third save pushes the first version out: the backup now holds the second.
        ASSERT_TRUE(call(c.save, {{"data", third}}));
        EXPECT_EQ(contentOf(inD(c.file)).toStdString(), third);
        EXPECT_EQ(contentOf(inD(c.previous)).toStdString(), second)
            << "one backup, the latest replaced version";
        EXPECT_EQ(text(call(c.load)), third);
    }
    EXPECT_EQ(QDir(d()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"game-history.json", "game-history.previous.json", "player-database.json",
                           "player-database.previous.json", "staff-database.json",
                           "staff-database.previous.json"}));
}

TEST_F(DataFilesTest, ARecordFileThatIsASymbolicLinkHasItsContentCopiedAsThePreviousVersion) {
    const QString outside = m_root.filePath("elsewhere.json");
    // Stands outside the data folder, so the test can tell whether a save writes through the link.
    write(outside, R"({"sessions":["outside"]})");
    QDir().mkpath(d());
    ASSERT_TRUE(QFile::link(outside, inD("game-history.json")));

    ASSERT_TRUE(call("save_game_history", {{"data", R"({"sessions":["new"]})"}}));
    // Keeping the link itself would leave a backup whose content can change from outside, so its
    // text has to be copied into a regular file.
    EXPECT_FALSE(QFileInfo(inD("game-history.previous.json")).isSymLink());
    EXPECT_EQ(contentOf(inD("game-history.previous.json")), R"({"sessions":["outside"]})");
    EXPECT_EQ(permissionsOf(inD("game-history.previous.json")), 0600);
    // The save replaces the link and not the file behind it, as the unchanged outside file shows.
    EXPECT_EQ(contentOf(inD("game-history.json")), R"({"sessions":["new"]})");
    EXPECT_EQ(contentOf(outside), R"({"sessions":["outside"]})");
}

TEST_F(DataFilesTest, ABackupThatCannotBeMadeDoesNotStopTheSaveAndIsLoggedOnce) {
    ASSERT_TRUE(call("save_game_history", {{"data", R"({"sessions":[1]})"}}));
    // Something in the backup's place that a file cannot replace.
    QDir().mkpath(inD("game-history.previous.json/in-the-way"));
    // Starts after the first save, which had nothing to back up. Both saves below fail to make
    // their backup.
    LogCapture log;
    ASSERT_TRUE(call("save_game_history", {{"data", R"({"sessions":[2]})"}}));
    ASSERT_TRUE(call("save_game_history", {{"data", R"({"sessions":[3]})"}}));
    EXPECT_EQ(contentOf(inD("game-history.json")), R"({"sessions":[3]})");
    // Two failures but one message: the count must be 1, or each later save would repeat it.
    EXPECT_EQ(log.messages().filter("previous version of game-history.json was not kept").size(), 1)
        << log.messages().join('\n').toStdString();
    // The previous version listed here is still the folder in the way.
    EXPECT_EQ(QDir(d()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"game-history.json", "game-history.previous.json"}))
        << "nothing half made is left behind";
}

namespace {
// A Unix socket bound at `path`; the socket file stays after the descriptor is closed.
bool makeSocketFile(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Refuses a path that would fill the field completely, since its last byte is needed for the
    // ending NUL.
    if (fd < 0 || name.size() >= qsizetype(sizeof address.sun_path)) {
        return false;
    }
    // The structure was zeroed above, so the byte after the copied name already ends it.
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    // Binding is what creates the file; no one has to listen on the socket.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}
}  // namespace

// A FIFO would make an ordinary open wait for a writer for ever, a device read without end: neither may stop
// the I/O worker or a --query.
TEST_F(DataFilesTest, OnlyRegularFilesAreReadAndNothingElseIsSetAside) {
    // The cases put their entries directly in place without making parent folders, so both folders
    // must exist beforehand.
    QDir().mkpath(inD("templates"));
    const QString fifo = m_root.filePath("a-fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char* what;
        // Creates the entry at the given path and says whether it worked. Each case is tried in
        // the places of a record file, a template and the background.
        std::function<bool(const QString& path)> make;
        QString error;
    };
    // A link is judged by what it leads to, so a link to a FIFO gets the same text as the FIFO. A
    // folder keeps the plain text of the file system.
    const Case cases[] = {
        {"FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         "not a regular file (a FIFO)"},
        {"link to a FIFO", [&](const QString& p) { return QFile::link(fifo, p); },
         "not a regular file (a FIFO)"},
        {"link to /dev/zero", [](const QString& p) { return QFile::link("/dev/zero", p); },
         "not a regular file (a device)"},
        {"socket", &makeSocketFile, "not a regular file (a socket)"},
        {"directory", [](const QString& p) { return QDir().mkdir(p); }, fileSystemErrorText(EISDIR)},
    };
    const QStringList places = {"game-history.json", "templates/T.json", "projector-bg.dat"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& place : places) {
            ASSERT_TRUE(c.make(inD(place))) << place.toStdString();
        }
        const Result<Json> history = call("load_game_history");
        ASSERT_FALSE(history);
        EXPECT_EQ(history.error(), c.error);
        // Reads the same file straight from the service without the dispatcher, to show that this
        // way gives the same refusal.
        const RecordFiles::TextResult queried = DataFilesService().readRecordFile(RecordFile::GameHistory);
        ASSERT_FALSE(queried);
        EXPECT_EQ(queried.error().text, c.error);
        const Result<Json> loadedTemplate = call("load_template", {{"name", "T"}});
        ASSERT_FALSE(loadedTemplate);
        EXPECT_EQ(loadedTemplate.error(), c.error);
        const Result<Json> background = call("load_projector_background");
        ASSERT_FALSE(background);
        EXPECT_EQ(background.error(), "read: " + c.error);

        // Not damaged, merely not a record file: it stays where it is.
        const Result<Json> kept = call("keep_unreadable_file", {{"file", "game-history.json"}});
        ASSERT_FALSE(kept);
        EXPECT_EQ(kept.error(), "game-history.json cannot be read (" + c.error + "); it is left as it is");
        struct stat left {};
        // lstat() looks at the entry itself. A check that follows links would ask about the target
        // and would not show whether the link is still in its place.
        EXPECT_EQ(::lstat(QFile::encodeName(inD("game-history.json")).constData(), &left), 0);
        for (const QString& place : places) {
            // Clears the places for the next case. A folder needs rmdir(), while remove() takes
            // away a link and not its target, so the shared FIFO is still there afterwards.
            QFileInfo(inD(place)).isDir() ? QDir().rmdir(inD(place)) : QFile::remove(inD(place));
        }
    }
    // The record file and the background are gone again, so another entry here would be something
    // that a command had set aside or left over.
    EXPECT_EQ(QDir(d()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"templates"}));
}

TEST(ReadWholeFileTest, ReadsAtMostOneByteMoreThanItsCap) {
    TempDataDir dir;
    const QString path = dir.filePath("ten.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0123456789");
    }
    struct Case {
        QString path;
        qint64 cap;
        QString error;  // empty: read whole
    };
    // The file has 10 bytes. A cap of 10 reads it whole, and a cap of 9 refuses it: the one byte
    // read beyond the cap tells a file that just fits from one that is larger.
    const Case cases[] = {
        {path, 10, {}},
        {path, 9, "too large to read (more than 9 bytes)"},
        {path, 0, "too large to read (more than 0 bytes)"},
        // Says it is empty and is not: only the cap ends the read.
        {"/proc/self/status", 16, "too large to read (more than 16 bytes)"},
        {"/proc/self/status", 1'000'000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.cap));
        const Result<QByteArray> read = readWholeFile(c.path, c.cap);
        if (c.error.isEmpty()) {
            ASSERT_TRUE(read) << read.error().toStdString();
            EXPECT_FALSE(read.value().isEmpty());
            // The size is compared with the cap only, as the length of a /proc file is not known
            // beforehand.
            EXPECT_LE(read.value().size(), c.cap);
        } else {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.error(), c.error);
        }
    }
}

TEST_F(DataFilesTest, FilesOverTheirReadCapAreRefusedAndRecordFilesSomewhatOverTheSaveLimitStillLoad) {
    // Over what a save takes, as a file edited by hand or by an older version may be: loaded, so the operator
    // can see it and trim it.
    const std::string large = recordTextOfSize(kRecordCases[1], 11 * 1024 * 1024);
    // Written directly, because the save command would refuse 11 MiB. That is above the save limit
    // of 10 MiB and far below the read cap of 64 MiB.
    write(inD("game-history.json"), QByteArray::fromStdString(large));
    EXPECT_EQ(text(call("load_game_history")), large);

    // Sparse files: large without taking the disk's room.
    const auto makeSparse = [this](const QString& name, qint64 size) {
        write(inD(name), "x");
        // Growing a file this way leaves a hole behind the single byte, which the file system
        // reports as part of the size.
        ASSERT_TRUE(QFile::resize(inD(name), size));
    };
    // Each file is one byte over its own cap: 64 MiB for record files, 8 MiB for templates and 32
    // MiB for the background. The messages below give the same caps in bytes, such as 8 * 1024 *
    // 1024 = 8388608.
    makeSparse("game-history.json", 64 * 1024 * 1024 + 1);
    makeSparse("templates/T.json", 8 * 1024 * 1024 + 1);
    makeSparse("projector-bg.dat", 32 * 1024 * 1024 + 1);
    EXPECT_EQ(call("load_game_history").error(), "too large to read (more than 67108864 bytes)");
    EXPECT_EQ(call("load_template", {{"name", "T"}}).error(), "too large to read (more than 8388608 bytes)");
    EXPECT_EQ(call("load_projector_background").error(),
              "read: too large to read (more than 33554432 bytes)");

    // Too large to read does not mean damaged, so the file is not set aside, and its size below is
    // unchanged.
    const Result<Json> kept = call("keep_unreadable_file", {{"file", "game-history.json"}});
    ASSERT_FALSE(kept);
    EXPECT_EQ(kept.error(),
              "game-history.json cannot be read (too large to read (more than 67108864 bytes)); it is left "
              "as it is");
    EXPECT_EQ(QFileInfo(inD("game-history.json")).size(), 64 * 1024 * 1024 + 1);
}

namespace {
// Reads as a user without the right to read what root may read anyway: the file system's user of this
// thread is changed while the object lives (as root), or stays what it is (as anyone else).
class ReadingAsAnotherUser {
public:
    // File modes do not stop root, so as root the test has to give up that right for a while. Only
    // the thread that builds the object is affected.
    ReadingAsAnotherUser() {
        if (::geteuid() == 0) {
            ::setfsuid(65534);
            // setfsuid() reports no error; it returns the user that was in force before the call.
            // A second call with -1, which is not a valid user, changes nothing and so tells
            // whether the first one took effect.
            m_changed = ::setfsuid(static_cast<uid_t>(-1)) == 65534;
        }
    }
    ~ReadingAsAnotherUser() {
        // Goes back only if the change took effect, which can only have happened when the process
        // was running as root.
        if (m_changed) {
            ::setfsuid(0);
        }
    }
    // A copy would set the user back to root when it is destroyed, while the original still counts
    // on the change.
    ReadingAsAnotherUser(const ReadingAsAnotherUser&) = delete;
    ReadingAsAnotherUser& operator=(const ReadingAsAnotherUser&) = delete;

    // False only for a root process whose change did not take effect. The tests skip then, because
    // root would read the file regardless of its mode.
    bool works() const { return ::geteuid() != 0 || m_changed; }

private:
    bool m_changed = false;
};

// Lets other users pass through the folders without listing them. With private folders the access
// would already fail on the way, and not at the file that the test is about.
void openToSearch(const QStringList& folders) {
    for (const QString& folder : folders) {
        ::chmod(QFile::encodeName(folder).constData(), 0711);
    }
}
}  // namespace

TEST_F(DataFilesTest, ARecordFileWeMayNotReadIsReportedAndNeverSetAside) {
    write(inD("player-database.json"), R"({"dbPlayers":[{"id":"p"}],"gameHistory":{}})");
    ASSERT_EQ(::chmod(QFile::encodeName(inD("player-database.json")).constData(), 0), 0);
    openToSearch({m_root.path(), m_root.filePath("club"), d()});
    const QString denied = fileSystemErrorText(EACCES);
    {
        // In a block of its own, so that the original user is back before the folder is listed and
        // the file read again.
        ReadingAsAnotherUser other;
        if (!other.works()) {
            GTEST_SKIP() << "cannot read as another user here";
        }
        const Result<Json> loaded = call("load_player_database");
        ASSERT_FALSE(loaded);
        // The load must fail and not give the default text: a default would look like an empty
        // database, and the next save would then replace the real one.
        EXPECT_EQ(loaded.error(), denied);
        const Result<Json> kept = call("keep_unreadable_file", {{"file", "player-database.json"}});
        ASSERT_FALSE(kept);
        EXPECT_EQ(kept.error(), "player-database.json cannot be read (" + denied + "); it is left as it is");
    }
    EXPECT_EQ(QDir(d()).entryList(QDir::Files), QStringList({"player-database.json"}));
    // The content is compared too, as a file with the right name could have been written anew.
    EXPECT_EQ(contentOf(inD("player-database.json")), R"({"dbPlayers":[{"id":"p"}],"gameHistory":{}})");
}

// The whole way from the store: the load fails, the first change asks for the file to be set aside, that is
// refused, and from then on nothing is saved and the operator is told.
TEST_F(DataFilesTest, AStoreWhoseFileWeMayNotReadNeverReplacesIt) {
    const QByteArray precious = R"({"dbPlayers":[{"id":"p","name":"Ann"}],"gameHistory":{}})";
    write(inD("player-database.json"), precious);
    ASSERT_EQ(::chmod(QFile::encodeName(inD("player-database.json")).constData(), 0), 0);
    openToSearch({m_root.path(), m_root.filePath("club"), d()});
    // Declared outside the block because the store keeps its address and the notices are read
    // after the store is gone.
    StoreNotices notices;
    {
        ReadingAsAnotherUser other;
        if (!other.works()) {
            GTEST_SKIP() << "cannot read as another user here";
        }
        LogCapture quiet;
        HostRecordFiles recordFiles(dispatcher, std::make_shared<DataFilesService>(clock));
        DatabaseStore store(recordFiles, &notices);
        store.loadFromDisk();
        // The failed load does not lock the store: once the answer has arrived, changes are
        // allowed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return store.canChange(); }, 10'000));
        ASSERT_TRUE(store.addDbPlayer(QStringLiteral("Bob"))) << "the change is made; it is only not saved";
        // The change triggers the request to set the file aside. Its refusal arrives through the
        // event loop, so the test has to wait for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return store.savesBlocked(); }, 10'000));
        // Only Bob is counted, as Ann was never loaded. Writing this state to the disk would lose
        // her, which is what the block on saving prevents.
        EXPECT_EQ(store.state().dbPlayers.size(), 1u) << "work goes on in memory";
    }
    // One notice for the whole chain of failures, and it carries the text from the refused request
    // to set the file aside.
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(notices.notices()[0].kind, StoreNotice::Kind::CouldNotKeep);
    EXPECT_EQ(notices.notices()[0].error, "player-database.json cannot be read (" +
                                              fileSystemErrorText(EACCES) + "); it is left as it is");
    EXPECT_EQ(QDir(d()).entryList(QDir::Files), QStringList({"player-database.json"}));
    EXPECT_EQ(contentOf(inD("player-database.json")), precious);
}

TEST(LeftoverFilesTest, RemovesOnlyOurOldTemporaryFilesInTheDataAndTemplatesFolders) {
    TempDataDir dataDir;
    QTemporaryDir elsewhere;
    const QString d = dataDir.path();
    // The dividing line: only files last modified before this moment may be leftovers. One
    // modified later may belong to a save that is still running.
    const qint64 startedAtMs = QDateTime::currentMSecsSinceEpoch();
    const auto make = [](const QString& path, qint64 modifiedAtMs) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a save");
        ASSERT_TRUE(file.flush());  // written later, it would stamp the file with the time of writing
        ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(modifiedAtMs),
                                     QFileDevice::FileModificationTime));
    };
    // The ending is ".tmp-" and one to eight hexadecimal digits in lower case. Both the data
    // folder and the templates folder are searched.
    const QStringList removed = {"game-history.json.tmp-1a2b3c4d", "game-history.previous.json.tmp-0",
                                 "templates/Turbo.json.tmp-ff"};
    // Near misses, each with one thing wrong: nine digits, capitals, no digits, more text after
    // them, no name before the ending, a letter that is not hexadecimal, or a folder that is too
    // deep.
    const QStringList kept = {
        "game-history.json", "game-history.json.tmp-1a2b3c4d5",
        "notes.tmp-ABC",     "notes.tmp-",
        "notes.tmp-12.bak",  ".tmp-12",
        "notes.tmp-12x",     "templates/deeper/T.json.tmp-ab",
    };
    for (const QString& name : removed + kept) {
        // A minute before the start, so age alone would allow removal; for the names to be kept
        // only the name or the place can save them.
        make(d + '/' + name, startedAtMs - 60'000);
    }
    make(d + "/staff-database.json.tmp-77", startedAtMs + 1);  // a save running now
    ASSERT_EQ(::mkfifo(QFile::encodeName(d + "/fifo.tmp-1").constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(d + "/folder.tmp-2"));
    // A link named as ours is not ours, nor is what it points to.
    make(elsewhere.filePath("target.tmp-3"), startedAtMs - 60'000);
    ASSERT_TRUE(QFile::link(elsewhere.filePath("target.tmp-3"), d + "/link.tmp-3"));

    const Result<int> count = removeLeftoverTemporaryFiles(d, startedAtMs);
    ASSERT_TRUE(count) << count.error().toStdString();
    // Only files actually removed are counted, three here.
    EXPECT_EQ(count.value(), removed.size());
    for (const QString& name : removed) {
        EXPECT_FALSE(QFileInfo::exists(d + '/' + name)) << name.toStdString();
    }
    for (const QString& name :
         kept + QStringList{"staff-database.json.tmp-77", "fifo.tmp-1", "folder.tmp-2", "link.tmp-3"}) {
        // exists() follows links, so for the link it also shows that the target in the other
        // folder is still there.
        EXPECT_TRUE(QFileInfo(d + '/' + name).exists()) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo(d + "/link.tmp-3").isSymLink());

    // A templates folder that is a link leads elsewhere: not followed.
    ASSERT_TRUE(QDir(d).rename("templates", "templates-before"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), d + "/templates"));
    const Result<int> again = removeLeftoverTemporaryFiles(d, startedAtMs);
    ASSERT_TRUE(again);
    // What is left in the data folder is kept as before, so a number above 0 would mean that the
    // linked folder had been searched.
    EXPECT_EQ(again.value(), 0);
    // The target has a matching name and is old enough, so following the link would have removed
    // it.
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath("target.tmp-3")));

    // A data folder that does not exist, as before the first save, is no error; there is just
    // nothing to remove.
    const Result<int> missing = removeLeftoverTemporaryFiles(d + "/not-there", startedAtMs);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing.value(), 0);
}
