#include "src/host/DataFilesService.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <cerrno>

#include "src/host/AtomicFile.h"
#include "src/host/CommandDispatcher.h"
#include "src/host/DataDirectory.h"
#include "src/host/TemplateFileName.h"

namespace {
const QString kNotUtf8 = QStringLiteral("stream did not contain valid UTF-8");
const QString kBackgroundTooLarge = QStringLiteral("Картинка слишком большая (макс 10 МБ)");
const QString kNotImageDataUrl = QStringLiteral("Ожидается data URL изображения");
const QString kInvalidTemplateName = QStringLiteral("Invalid template name");
const QString kBackgroundFileName = QStringLiteral("projector-bg.dat");

struct RecordFileTraits {
    const char* fileName;
    const char* defaultText;
    const char* tooLargeText;
};

RecordFileTraits traitsOf(RecordFile file) {
    switch (file) {
        case RecordFile::PlayerDatabase:
            return {"player-database.json", R"({"dbPlayers":[],"gameHistory":{}})",
                    "Database data too large"};
        case RecordFile::GameHistory:
            return {"game-history.json", R"({"sessions":[]})", "History data too large"};
        case RecordFile::StaffDatabase:
            return {"staff-database.json", R"({"staff":[],"shifts":[]})", "Staff data too large"};
    }
    Q_UNREACHABLE();
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) {
                low = 0xA0;
            } else if (c == 0xED) {
                high = 0x9F;
            }
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) {
                low = 0x90;
            } else if (c == 0xF4) {
                high = 0x8F;
            }
        } else {
            return false;
        }
        if (end - p < length || p[1] < low || p[1] > high) {
            return false;
        }
        for (int i = 2; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
        }
        p += length;
    }
    return true;
}

// The file counts as absent when its attributes cannot be had, whatever the reason.
bool isAbsent(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) != 0;
}

// The whole file as a JSON text; the error is a file-system error text or the UTF-8 complaint.
Result<Json> readTextFile(const QString& path) {
    Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes) {
        return Result<Json>::fail(bytes.error());
    }
    if (!isValidUtf8(bytes.value())) {
        return Result<Json>::fail(kNotUtf8);
    }
    return Result<Json>::ok(Json(bytes.value().toStdString()));
}

Result<Json> writeTextFile(const QString& path, const std::string& data) {
    const Result<bool> written =
        writeFileAtomically(path, QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())));
    if (!written) {
        return Result<Json>::fail(written.error());
    }
    return Result<Json>::ok(nullptr);
}

Result<Json> withPrefix(const char* prefix, const Result<Json>& result) {
    if (result) {
        return result;
    }
    return Result<Json>::fail(QLatin1String(prefix) + result.error());
}

// Resolves D and creates `folder(D)` with its parents; the errors carry the given prefixes.
template <typename FolderOf>
Result<QString> prepareFolder(const char* lookupPrefix, const char* createPrefix, FolderOf folderOf) {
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
    const Result<QString> folder =
        prepareFolder("app_data_dir: ", "mkdir: ", [](const QString& d) { return d; });
    return folder ? Result<QString>::ok(folder.value() + QLatin1Char('/') + kBackgroundFileName) : folder;
}

Result<Json> failWith(const QString& text) {
    return Result<Json>::fail(text);
}
}  // namespace

DataFilesService::DataFilesService(std::shared_ptr<const Clock> clock) : m_clock(std::move(clock)) {}

QString DataFilesService::fileNameOf(RecordFile file) {
    return QLatin1String(traitsOf(file).fileName);
}

std::optional<RecordFile> DataFilesService::recordFileNamed(const QString& fileName) {
    for (const RecordFile file :
         {RecordFile::PlayerDatabase, RecordFile::GameHistory, RecordFile::StaffDatabase}) {
        if (fileName == fileNameOf(file)) {
            return file;
        }
    }
    return std::nullopt;
}

Result<Json> DataFilesService::saveRecordFile(RecordFile file, const std::string& data) const {
    const RecordFileTraits traits = traitsOf(file);
    if (data.size() > static_cast<size_t>(kRecordLimitBytes)) {
        return failWith(QString::fromUtf8(traits.tooLargeText));
    }
    const Result<QString> folder = prepareDataFolder();
    if (!folder) {
        return failWith(folder.error());
    }
    return writeTextFile(folder.value() + QLatin1Char('/') + QLatin1String(traits.fileName), data);
}

namespace {
Result<Json> readRecordFileIn(const QString& folder, RecordFile file) {
    const RecordFileTraits traits = traitsOf(file);
    const QString path = folder + QLatin1Char('/') + QLatin1String(traits.fileName);
    if (isAbsent(path)) {
        return Result<Json>::ok(Json(traits.defaultText));
    }
    return readTextFile(path);
}
}  // namespace

Result<Json> DataFilesService::loadRecordFile(RecordFile file) const {
    const Result<QString> folder = prepareDataFolder();
    if (!folder) {
        return failWith(folder.error());
    }
    return readRecordFileIn(folder.value(), file);
}

Result<Json> DataFilesService::readRecordFile(RecordFile file) const {
    const Result<QString> folder = resolveDataDirectory();
    if (!folder) {
        return failWith(QStringLiteral("failed to get app data dir: ") + folder.error());
    }
    return readRecordFileIn(folder.value(), file);
}

Result<Json> DataFilesService::saveTemplate(const QString& name, const std::string& data) const {
    // The size comes first: an oversized upload is reported as such whatever its name.
    if (data.size() > static_cast<size_t>(kTemplateLimitBytes)) {
        return failWith(QStringLiteral("Template data too large"));
    }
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
    const std::optional<QString> fileName = templateFileName(name);
    if (!fileName) {
        return failWith(kInvalidTemplateName);
    }
    const Result<QString> folder = prepareTemplatesFolder();
    if (!folder) {
        return failWith(folder.error());
    }
    return readTextFile(folder.value() + QLatin1Char('/') + *fileName + QStringLiteral(".json"));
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
    Json names = Json::array();
    // Listing order as the file system delivers it: the user interface sorts if it wants to.
    for (;;) {
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            // The end, or a failure that readdir reports only by ending early: keep what was read.
            break;
        }
        const QString entryName = QFile::decodeName(entry->d_name);
        if (entryName == QLatin1String(".") || entryName == QLatin1String("..")) {
            continue;
        }
        if (const std::optional<QString> name = templateNameOfEntry(entryName)) {
            names.push_back(name->toStdString());
        }
    }
    ::closedir(dir);
    return Result<Json>::ok(std::move(names));
}

Result<Json> DataFilesService::saveProjectorBackground(const std::string& data) const {
    if (data.size() > static_cast<size_t>(kBackgroundLimitBytes)) {
        return failWith(kBackgroundTooLarge);
    }
    if (data.size() < 11 || data.rfind("data:image/", 0) != 0) {
        return failWith(kNotImageDataUrl);
    }
    const Result<QString> path = prepareBackgroundFile();
    if (!path) {
        return failWith(path.error());
    }
    return withPrefix("save: ", writeTextFile(path.value(), data));
}

Result<Json> DataFilesService::loadProjectorBackground() const {
    const Result<QString> prepared = prepareBackgroundFile();
    if (!prepared) {
        return failWith(prepared.error());
    }
    const QString& path = prepared.value();
    if (isAbsent(path)) {
        return Result<Json>::ok(nullptr);
    }
    return withPrefix("read: ", readTextFile(path));
}

Result<Json> DataFilesService::clearProjectorBackground() const {
    const Result<QString> prepared = prepareBackgroundFile();
    if (!prepared) {
        return failWith(prepared.error());
    }
    const QString& path = prepared.value();
    if (isAbsent(path)) {
        return Result<Json>::ok(nullptr);
    }
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        return failWith(QStringLiteral("remove: ") + fileSystemErrorText(errno));
    }
    return Result<Json>::ok(nullptr);
}

Result<Json> DataFilesService::keepUnreadableFile(RecordFile file) const {
    const Result<QString> data = resolveDataDirectory();
    if (!data) {
        return failWith(QStringLiteral("failed to get app data dir: ") + data.error());
    }
    const QString path = data.value() + QLatin1Char('/') + fileNameOf(file);
    if (isAbsent(path)) {
        return Result<Json>::ok(nullptr);
    }
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock->nowMs());
    const QString stamped = unreadableFileName(path, now);
    QString kept = stamped;
    // Two failures within one second must not put the second kept file over the first.
    for (int n = 2; !isAbsent(kept); ++n) {
        kept = stamped.chopped(5) + QStringLiteral("-%1.json").arg(n);
    }
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) != 0) {
        return failWith(fileSystemErrorText(errno));
    }
    return Result<Json>::ok(kept.toStdString());
}

void registerDataFileCommands(CommandDispatcher& dispatcher,
                              std::shared_ptr<const DataFilesService> service) {
    using Args = const Json&;
    // The dispatcher has checked that the argument is text; read it in place, as it may be 10 MiB.
    const auto text = [](Args args, const char* name) -> const std::string& {
        return args.at(name).get_ref<const std::string&>();
    };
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
        const RecordFile file = record.file;
        dispatcher.registerCommand(QLatin1String(record.save), {{data}}, [service, file, text](Args args) {
            return service->saveRecordFile(file, text(args, "data"));
        });
        dispatcher.registerCommand(QLatin1String(record.load), {},
                                   [service, file](Args) { return service->loadRecordFile(file); });
    }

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
                return Result<Json>::fail(CommandDispatcher::invalidArgumentText(
                    keep, QStringLiteral("file"), QStringLiteral("not a record file")));
            }
            return service->keepUnreadableFile(*file);
        });
}
