/*
 * Stores and loads the club's files as whole texts in the data folder and offers these operations
 * as dispatcher commands. A save checks its text first, then prepares the folder and writes, so a
 * refused text leaves the disk untouched. A load reads up to a cap and checks the UTF-8; a missing
 * record file gives a default text, a missing background null. Record operations return typed
 * errors that the commands reduce to their text, while templates and background answer in JSON
 * directly. A record file set aside leaves its name free, so the next load starts from the
 * default.
 */
#include "src/host/DataFilesService.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <cerrno>
#include <span>

#include "src/base/Utf8.h"
#include "src/host/AtomicFile.h"
#include "src/host/CommandDispatcher.h"
#include "src/host/DataDirectory.h"
#include "src/host/PreviousVersion.h"
#include "src/host/RecordShape.h"
#include "src/host/TemplateFileName.h"

namespace {
const QString kNotUtf8 = QStringLiteral("stream did not contain valid UTF-8");
const QString kBackgroundTooLarge = QStringLiteral("Картинка слишком большая (макс 10 МБ)");
const QString kNotImageDataUrl = QStringLiteral("Ожидается data URL изображения");
const QString kInvalidTemplateName = QStringLiteral("Invalid template name");
const QString kBackgroundFileName = QStringLiteral("projector-bg.dat");

// What is read of a file at most. A record file somewhat over the save limit must still load, so the
// operator can see and trim it; the others have room over theirs all the same.
constexpr qint64 kRecordReadCapBytes = 64 * 1024 * 1024;
constexpr qint64 kTemplateReadCapBytes = 8 * 1024 * 1024;
constexpr qint64 kBackgroundReadCapBytes = 32 * 1024 * 1024;

using Kind = RequiredMember::Kind;
// Each shape is repeated in words in traitsOf: the default text holds the same members with the
// same kinds, and the refusal names them. Change all three together.
constexpr RequiredMember kDatabaseShape[] = {{"dbPlayers", Kind::List}, {"gameHistory", Kind::Object}};
constexpr RequiredMember kHistoryShape[] = {{"sessions", Kind::List}};
constexpr RequiredMember kStaffShape[] = {{"staff", Kind::List}, {"shifts", Kind::List}};

// The members point at string literals and at the constant shape arrays above, so a copy of this
// struct stays valid for as long as the program runs.
struct RecordFileTraits {
    const char* fileName;
    const char* previousName;  // the version before the latest save
    const char* defaultText;
    const char* tooLargeText;
    std::span<const RequiredMember> shape;
    const char* refusedText;  // the text is not of `shape`
};

// A new record file needs a case here, an entry in the list in recordFileNamed, a row in
// registerDataFileCommands and a slot in m_previousNotKeptWarned. A value without a case runs into
// Q_UNREACHABLE, which is undefined behaviour.
RecordFileTraits traitsOf(RecordFile file) {
    switch (file) {
        case RecordFile::PlayerDatabase:
            return {
                .fileName = "player-database.json",
                .previousName = "player-database.previous.json",
                .defaultText = R"({"dbPlayers":[],"gameHistory":{}})",
                .tooLargeText = "Database data too large",
                .shape = kDatabaseShape,
                .refusedText =
                    R"(Database data refused: not a JSON object with a "dbPlayers" list and a "gameHistory" object)",
            };
        case RecordFile::GameHistory:
            return {
                .fileName = "game-history.json",
                .previousName = "game-history.previous.json",
                .defaultText = R"({"sessions":[]})",
                .tooLargeText = "History data too large",
                .shape = kHistoryShape,
                .refusedText = R"(History data refused: not a JSON object with a "sessions" list)",
            };
        case RecordFile::StaffDatabase:
            return {
                .fileName = "staff-database.json",
                .previousName = "staff-database.previous.json",
                .defaultText = R"({"staff":[],"shifts":[]})",
                .tooLargeText = "Staff data too large",
                .shape = kStaffShape,
                .refusedText = R"(Staff data refused: not a JSON object with "staff" and "shifts" lists)",
            };
    }
    Q_UNREACHABLE();
}

// The file counts as absent when its attributes cannot be had, whatever the reason.
bool isAbsent(const QString& path) {
    // stat follows links, so a dangling link counts as absent, while a folder in the file's place
    // counts as present and fails later, when it is read.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) != 0;
}

// The whole file's text; the error is a file-system error text, names why the file is not read, or is the
// UTF-8 complaint.
Result<std::string> readText(const QString& path, qint64 maxBytes) {
    Result<QByteArray> bytes = readWholeFile(path, maxBytes);
    if (!bytes) {
        return Result<std::string>::fail(bytes.error());
    }
    // Checked before the bytes become a text, because the text goes out as a JSON string, which
    // has to be valid Unicode.
    if (!isValidUtf8(std::string_view(bytes.value().constData(), std::size_t(bytes.value().size())))) {
        return Result<std::string>::fail(kNotUtf8);
    }
    return Result<std::string>::ok(bytes.value().toStdString());
}

// As readText, the text as a JSON string.
Result<Json> readTextFile(const QString& path, qint64 maxBytes) {
    Result<std::string> text = readText(path, maxBytes);
    if (!text) {
        return Result<Json>::fail(text.error());
    }
    return Result<Json>::ok(Json(std::move(text).value()));
}

// The text's bytes without a copy: it may be 10 MiB.
QByteArray bytesOf(const std::string& data) {
    // The result borrows the string's memory and must not outlive it. Both users pass it straight
    // to a write call while they still hold the string by reference.
    return QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()));
}

// Success becomes JSON null; the bool inside carries nothing further.
Result<Json> answerOf(const Result<bool>& written) {
    if (!written) {
        return Result<Json>::fail(written.error());
    }
    return Result<Json>::ok(nullptr);
}

Result<Json> writeTextFile(const QString& path, const std::string& data) {
    return answerOf(writeFileAtomically(path, bytesOf(data)));
}

// A success passes through unchanged; an error "x" with the prefix "save: " becomes "save: x".
Result<Json> withPrefix(const char* prefix, const Result<Json>& result) {
    if (result) {
        return result;
    }
    return Result<Json>::fail(QLatin1String(prefix) + result.error());
}

// Resolves D and creates `folder(D)` with its parents; the errors carry the given prefixes.
template <typename FolderOf>
Result<QString> prepareFolder(const char* lookupPrefix, const char* createPrefix, FolderOf folderOf) {
    // Two steps can fail, and each has its own prefix, so the text tells an unknown data folder
    // from one that could not be created.
    const Result<QString> data = resolveDataDirectory();
    if (!data) {
        return Result<QString>::fail(QLatin1String(lookupPrefix) + data.error());
    }
    const QString folder = folderOf(data.value());
    const Result<bool> created = createDirectoryWithParents(folder);
    if (!created) {
        return Result<QString>::fail(QLatin1String(createPrefix) + created.error());
    }
    return Result<QString>::ok(folder);
}

Result<QString> prepareDataFolder() {
    return prepareFolder(
        "failed to get app data dir: ", "failed to create data dir: ", [](const QString& d) { return d; });
}

Result<QString> prepareTemplatesFolder() {
    return prepareFolder("failed to get app data dir: ", "failed to create templates dir: ",
                         [](const QString& d) { return templatesDirectory(d); });
}

// The background file's path, its folder created first.
Result<QString> prepareBackgroundFile() {
    // The same folder as prepareDataFolder gives, but the background commands have their own
    // shorter prefixes.
    const Result<QString> folder =
        prepareFolder("app_data_dir: ", "mkdir: ", [](const QString& d) { return d; });
    return folder ? Result<QString>::ok(folder.value() + QLatin1Char('/') + kBackgroundFileName) : folder;
}

Result<Json> failWith(const QString& text) {
    return Result<Json>::fail(text);
}

using Error = RecordFileError::Kind;

RecordFileError recordError(Error kind, QString text) {
    return RecordFileError{kind, std::move(text)};
}

// What a record file's command answers: the value as JSON, or the error's text alone.
template <typename T, typename ToJson>
Result<Json> commandAnswerOf(Result<T, RecordFileError> result, ToJson toJson) {
    // The error's kind is dropped here. Typed callers that need it must use the service's methods,
    // not the commands.
    if (!result) {
        return Result<Json>::fail(result.error().text);
    }
    return Result<Json>::ok(toJson(std::move(result).value()));
}

// A save has no value to convert, so its success is null.
Result<Json> commandAnswerOf(const RecordFiles::SaveResult& result) {
    return result ? Result<Json>::ok(nullptr) : Result<Json>::fail(result.error().text);
}
}  // namespace

// The clock must not be null: keepUnreadableFile uses it without a check.
DataFilesService::DataFilesService(std::shared_ptr<const Clock> clock) : m_clock(std::move(clock)) {}

QString DataFilesService::fileNameOf(RecordFile file) {
    return QLatin1String(traitsOf(file).fileName);
}

// The comparison is exact, including case. "game-history.previous.json" or a name with a folder in
// front gives nullopt, so a caller's text selects one of the three files but never becomes part of
// a path.
std::optional<RecordFile> DataFilesService::recordFileNamed(const QString& fileName) {
    for (const RecordFile file :
         {RecordFile::PlayerDatabase, RecordFile::GameHistory, RecordFile::StaffDatabase}) {
        if (fileName == fileNameOf(file)) {
            return file;
        }
    }
    return std::nullopt;
}

RecordFiles::SaveResult DataFilesService::saveRecordFile(RecordFile file, const std::string& data) const {
    using Answer = RecordFiles::SaveResult;
    const RecordFileTraits traits = traitsOf(file);
    // Counts bytes, not characters: a text of exactly 10,485,760 bytes is accepted, one byte more
    // is refused. Being cheap, this test also spares the shape check from oversized texts.
    if (data.size() > static_cast<size_t>(kRecordLimitBytes)) {
        return Answer::fail(recordError(Error::TooLarge, QString::fromUtf8(traits.tooLargeText)));
    }
    // Whatever sends the text, a record file never becomes something its reader would have to set aside.
    if (!hasRecordShape(data, traits.shape)) {
        return Answer::fail(recordError(Error::Refused, QString::fromUtf8(traits.refusedText)));
    }
    const Result<QString> folder = prepareDataFolder();
    if (!folder) {
        return Answer::fail(recordError(Error::NoDataFolder, folder.error()));
    }
    const QString inFolder = folder.value() + QLatin1Char('/');
    // The bound given is the read cap of 64 MiB, not the save limit, because the file being
    // replaced may be larger than a save is allowed to be and still be one that loads.
    const ReplaceOutcome outcome =
        replaceKeepingPreviousVersion(inFolder + QLatin1String(traits.fileName), bytesOf(data),
                                      inFolder + QLatin1String(traits.previousName), kRecordReadCapBytes);
    // Saves follow every change: one warning says it, a thousand would bury everything else.
    if (!outcome.previousNotKept.isEmpty() && !m_previousNotKeptWarned[int(file)].exchange(true)) {
        // exchange returns the old flag, so the first failure for this record file is logged and
        // later ones stay silent for the life of this service, even if a save in between kept its
        // previous version. The flag is touched only after a failure, thanks to the order of the
        // two tests.
        qWarning().noquote() << QStringLiteral("The previous version of %1 was not kept: %2")
                                    .arg(QLatin1String(traits.fileName), outcome.previousNotKept);
    }
    // Comes after the warning, so a save that fails in both ways reports both.
    if (!outcome.written) {
        return Answer::fail(recordError(Error::WriteFailed, outcome.written.error()));
    }
    return Answer::ok();
}

namespace {
// Shared by loadRecordFile and readRecordFile, which differ in whether the folder is created
// first. The JSON is not parsed here: a damaged text that is still valid UTF-8 comes back as a
// success, and the caller finds the damage when parsing.
RecordFiles::TextResult readRecordFileIn(const QString& folder, RecordFile file) {
    using Answer = RecordFiles::TextResult;
    const RecordFileTraits traits = traitsOf(file);
    const QString path = folder + QLatin1Char('/') + QLatin1String(traits.fileName);
    if (isAbsent(path)) {
        // The default is returned but not written, so the file stays absent until the first save.
        return Answer::ok(traits.defaultText);
    }
    Result<std::string> text = readText(path, kRecordReadCapBytes);
    if (!text) {
        // Must stay an error and not turn into the default text: the caller would take the set for
        // empty, and its next save would replace the file.
        return Answer::fail(recordError(Error::Unreadable, text.error()));
    }
    return Answer::ok(std::move(text).value());
}
}  // namespace

RecordFiles::TextResult DataFilesService::loadRecordFile(RecordFile file) const {
    const Result<QString> folder = prepareDataFolder();
    if (!folder) {
        return RecordFiles::TextResult::fail(recordError(Error::NoDataFolder, folder.error()));
    }
    return readRecordFileIn(folder.value(), file);
}

RecordFiles::TextResult DataFilesService::readRecordFile(RecordFile file) const {
    const Result<QString> folder = resolveDataDirectory();
    if (!folder) {
        // resolveDataDirectory gives the bare reason, so the prefix that prepareDataFolder adds on
        // the loading path is added by hand to keep both error texts alike.
        return RecordFiles::TextResult::fail(recordError(
            Error::NoDataFolder, QStringLiteral("failed to get app data dir: ") + folder.error()));
    }
    return readRecordFileIn(folder.value(), file);
}

Result<Json> DataFilesService::saveTemplate(const QString& name, const std::string& data) const {
    // The size comes first: an oversized upload is reported as such whatever its name.
    if (data.size() > static_cast<size_t>(kTemplateLimitBytes)) {
        return failWith(QStringLiteral("Template data too large"));
    }
    // The name is settled before the folder is prepared, so an invalid one creates nothing. The
    // path is built from the returned file name, not from the caller's text.
    const std::optional<QString> fileName = templateFileName(name);
    if (!fileName) {
        return failWith(kInvalidTemplateName);
    }
    const Result<QString> folder = prepareTemplatesFolder();
    if (!folder) {
        return failWith(folder.error());
    }
    return writeTextFile(folder.value() + QLatin1Char('/') + *fileName + QStringLiteral(".json"), data);
}

Result<Json> DataFilesService::loadTemplate(const QString& name) const {
    // Must be the same mapping as in saveTemplate, or a saved template would not be found under
    // its own name.
    const std::optional<QString> fileName = templateFileName(name);
    if (!fileName) {
        return failWith(kInvalidTemplateName);
    }
    const Result<QString> folder = prepareTemplatesFolder();
    if (!folder) {
        return failWith(folder.error());
    }
    // There is no test for absence here: unlike a record file, a template has no default, so a
    // missing one is answered with the read's error.
    return readTextFile(folder.value() + QLatin1Char('/') + *fileName + QStringLiteral(".json"),
                        kTemplateReadCapBytes);
}

Result<Json> DataFilesService::listTemplates() const {
    const Result<QString> folder = prepareTemplatesFolder();
    if (!folder) {
        return failWith(folder.error());
    }
    DIR* dir = ::opendir(QFile::encodeName(folder.value()).constData());
    if (dir == nullptr) {
        return failWith(fileSystemErrorText(errno));
    }
    // Made an array explicitly, so that an empty folder answers [] and not null.
    Json names = Json::array();
    // Listing order as the file system delivers it: the user interface sorts if it wants to.
    for (;;) {
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            // The end, or a failure that readdir reports only by ending early: keep what was read.
            break;
        }
        // Copied into a QString right away, since the entry's memory may be reused by the next
        // readdir and is gone after closedir.
        const QString entryName = QFile::decodeName(entry->d_name);
        if (entryName == QLatin1String(".") || entryName == QLatin1String("..")) {
            continue;
        }
        // Entries that do not stand for a template give no name and are left out without an error.
        if (const std::optional<QString> name = templateNameOfEntry(entryName)) {
            names.push_back(name->toStdString());
        }
    }
    ::closedir(dir);
    return Result<Json>::ok(std::move(names));
}

Result<Json> DataFilesService::saveProjectorBackground(const std::string& data) const {
    // The limit applies to the data URL's text, not to the picture. Base64 spends four characters
    // on three bytes, so 10,485,760 characters carry less than 7,864,320 bytes of image.
    if (data.size() > static_cast<size_t>(kBackgroundLimitBytes)) {
        return failWith(kBackgroundTooLarge);
    }
    // "data:image/" has 11 characters. Searching backwards from position 0 can match only at the
    // very start, so a large text is not scanned. What follows the prefix is stored as it came.
    if (data.size() < 11 || data.rfind("data:image/", 0) != 0) {
        return failWith(kNotImageDataUrl);
    }
    const Result<QString> path = prepareBackgroundFile();
    if (!path) {
        return failWith(path.error());
    }
    // Only the write gets this prefix; a folder error returned above already carries its own.
    return withPrefix("save: ", writeTextFile(path.value(), data));
}

Result<Json> DataFilesService::loadProjectorBackground() const {
    const Result<QString> prepared = prepareBackgroundFile();
    if (!prepared) {
        return failWith(prepared.error());
    }
    const QString& path = prepared.value();
    if (isAbsent(path)) {
        // Null means that no background is set, which the caller can tell from an error and from a
        // text.
        return Result<Json>::ok(nullptr);
    }
    return withPrefix("read: ", readTextFile(path, kBackgroundReadCapBytes));
}

Result<Json> DataFilesService::clearProjectorBackground() const {
    const Result<QString> prepared = prepareBackgroundFile();
    if (!prepared) {
        return failWith(prepared.error());
    }
    const QString& path = prepared.value();
    if (isAbsent(path)) {
        // Nothing to remove is a success, so clearing twice in a row gives null both times.
        return Result<Json>::ok(nullptr);
    }
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        return failWith(QStringLiteral("remove: ") + fileSystemErrorText(errno));
    }
    return Result<Json>::ok(nullptr);
}

// Call this after a load or a parse has failed: the content is not judged here, so a healthy
// record file would be moved as well. The steps are to find the file, make sure it is ours to
// move, pick a free name and rename.
RecordFiles::KeepResult DataFilesService::keepUnreadableFile(RecordFile file) const {
    using Answer = RecordFiles::KeepResult;
    // Resolved without creating anything: if the folder is missing, so is the file, and the answer
    // is nullopt.
    const Result<QString> data = resolveDataDirectory();
    if (!data) {
        return Answer::fail(
            recordError(Error::NoDataFolder, QStringLiteral("failed to get app data dir: ") + data.error()));
    }
    const QString path = data.value() + QLatin1Char('/') + fileNameOf(file);
    if (isAbsent(path)) {
        return Answer::ok(std::nullopt);
    }
    // Only a damaged file is set aside. One we may not read, that is no file at all or is too large to load
    // may be perfectly good: moving it would start an empty record set in its place.
    if (const std::optional<FileReadError> unread = whyFileCannotBeRead(path, kRecordReadCapBytes);
        unread && unread->kind != FileReadError::Kind::Other) {
        return Answer::fail(
            recordError(Error::NotOurs, QStringLiteral("%1 cannot be read (%2); it is left as it is")
                                            .arg(fileNameOf(file), unread->text)));
    }
    // Reached when the file can be read, so that its content must be the trouble, or when reading
    // fails with Kind::Other. Both cases are set aside.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock->nowMs());
    const QString stamped = unreadableFileName(path, now);
    QString kept = stamped;
    // Two failures within one second must not put the second kept file over the first.
    for (int n = 2; !isAbsent(kept); ++n) {
        // Five characters are the length of ".json", so the number goes in front of the extension:
        // X.json, then X-2.json, then X-3.json. Each try starts from `stamped`, not from `kept`,
        // or the numbers would pile up as X-2-3.json.
        kept = stamped.chopped(5) + QStringLiteral("-%1.json").arg(n);
    }
    // rename replaces an existing target without asking, which is why a free name has to be found
    // first.
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) != 0) {
        return Answer::fail(recordError(Error::WriteFailed, fileSystemErrorText(errno)));
    }
    return Answer::ok(kept);
}

// The handlers hold copies of the shared pointer, so the service lives as long as any of them
// does. The signatures keep the default thread, the I/O worker, so a load invoked after a save
// runs after it.
void registerDataFileCommands(CommandDispatcher& dispatcher,
                              std::shared_ptr<const DataFilesService> service) {
    using Args = const Json&;
    // The dispatcher has checked that the argument is text; read it in place, as it may be 10 MiB.
    const auto text = [](Args args, const char* name) -> const std::string& {
        // `name` must be listed as a required text argument in the command's signature; at() and
        // get_ref() throw otherwise. The reference points into `args` and is good only while the
        // handler runs.
        return args.at(name).get_ref<const std::string&>();
    };
    // Left at its defaults, an argument is a required text.
    const CommandArgument data{QStringLiteral("data")};
    const CommandArgument name{QStringLiteral("name")};

    const struct {
        const char* save;
        const char* load;
        RecordFile file;
    } records[] = {
        {"save_player_database", "load_player_database", RecordFile::PlayerDatabase},
        {"save_game_history", "load_game_history", RecordFile::GameHistory},
        {"save_staff_database", "load_staff_database", RecordFile::StaffDatabase},
    };
    for (const auto& record : records) {
        // Copied out of the row because the handlers outlive this local table; capturing `record`
        // by reference would leave them with a dangling one.
        const RecordFile file = record.file;
        dispatcher.registerCommand(QLatin1String(record.save), {{data}}, [service, file, text](Args args) {
            return commandAnswerOf(service->saveRecordFile(file, text(args, "data")));
        });
        dispatcher.registerCommand(QLatin1String(record.load), {}, [service, file](Args) {
            // The file's text is moved into the JSON value, not copied, as it can be as large as
            // the read cap.
            return commandAnswerOf(service->loadRecordFile(file),
                                   [](std::string fileText) { return Json(std::move(fileText)); });
        });
    }

    // The signature lists the name before the data, but the handler fetches both by name, so their
    // order does not matter to it.
    dispatcher.registerCommand(QStringLiteral("save_template"), {{name, data}}, [service, text](Args args) {
        return service->saveTemplate(QString::fromStdString(text(args, "name")), text(args, "data"));
    });
    dispatcher.registerCommand(QStringLiteral("load_template"), {{name}}, [service, text](Args args) {
        return service->loadTemplate(QString::fromStdString(text(args, "name")));
    });
    dispatcher.registerCommand(QStringLiteral("list_templates"), {},
                               [service](Args) { return service->listTemplates(); });

    dispatcher.registerCommand(
        QStringLiteral("save_projector_background"), {{data}},
        [service, text](Args args) { return service->saveProjectorBackground(text(args, "data")); });
    dispatcher.registerCommand(QStringLiteral("load_projector_background"), {},
                               [service](Args) { return service->loadProjectorBackground(); });
    dispatcher.registerCommand(QStringLiteral("clear_projector_background"), {},
                               [service](Args) { return service->clearProjectorBackground(); });

    const QString keep = QStringLiteral("keep_unreadable_file");
    dispatcher.registerCommand(
        keep, {{CommandArgument{QStringLiteral("file")}}}, [service, text, keep](Args args) {
            const std::optional<RecordFile> file =
                DataFilesService::recordFileNamed(QString::fromStdString(text(args, "file")));
            if (!file) {
                // The dispatcher can check only that the argument is text. An unknown file name is
                // therefore refused here, in the wording the table uses for its own argument
                // errors.
                return Result<Json>::fail(CommandDispatcher::invalidArgumentText(
                    keep, QStringLiteral("file"), QStringLiteral("not a record file")));
            }
            return commandAnswerOf(service->keepUnreadableFile(*file),
                                   [](const std::optional<QString>& kept) {
                                       // The answer is the kept file's new path, or null when
                                       // there was no file to keep.
                                       return kept ? Json(kept->toStdString()) : Json(nullptr);
                                   });
        });
}
