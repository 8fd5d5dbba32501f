/*
 * Works out which folder holds the club's files and creates folders on request. An override from
 * the environment wins; without one, the platform's per-user folder is joined with the application
 * identifier. Finding the folder touches nothing on disk, so a caller that wants to write must
 * also call createDirectoryWithParents, which cleans and encodes the path and then makes the
 * missing levels from the deepest existing one down.
 */
#include "src/host/DataDirectory.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "src/host/AppConfig.h"
#include "src/host/AtomicFile.h"

namespace {
Result<QString> perUserDataFolder() {
#if defined(Q_OS_WIN)
    const QString appData = qEnvironmentVariable("APPDATA");
    if (appData.isEmpty()) {
        return Result<QString>::fail(QStringLiteral("the APPDATA environment variable is not set"));
    }
    return Result<QString>::ok(QDir::fromNativeSeparators(appData));
#elif defined(Q_OS_MACOS)
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) {
        return Result<QString>::fail(QStringLiteral("the home directory is unknown (HOME is not set)"));
    }
    return Result<QString>::ok(home + QStringLiteral("/Library/Application Support"));
#else
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    const QString xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome)) {
        return Result<QString>::ok(xdgDataHome);
    }
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) {
        return Result<QString>::fail(
            QStringLiteral("the home directory is unknown (neither XDG_DATA_HOME nor HOME is set)"));
    }
    return Result<QString>::ok(home + QStringLiteral("/.local/share"));
#endif
}

// stat follows links, so a link to a folder counts as a folder.
bool isDirectory(const QByteArray& path) {
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The data folder holds names, phone numbers and money: what we create is for the user alone. A folder that
// already exists keeps the mode its owner chose.
constexpr mode_t kPrivateFolderMode = 0700;

// Returns 0 or the errno of the failure.
int createDirectories(const QByteArray& path) {
    if (path.isEmpty()) {
        return 0;
    }
    if (::mkdir(path.constData(), kPrivateFolderMode) == 0) {
        return 0;
    }
    // Saved at once, because the stat in isDirectory may overwrite errno.
    int error = errno;
    if (isDirectory(path)) {
        return 0;
    }
    if (error != ENOENT) {
        return error;
    }
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0) {
        return error;
    }
    // With only /a present, /a/b/c fails with ENOENT, the call for /a/b creates that level, and
    // the mkdir below then succeeds.
    if (const int parentError = createDirectories(path.left(slash)); parentError != 0) {
        return parentError;
    }
    if (::mkdir(path.constData(), kPrivateFolderMode) == 0) {
        return 0;
    }
    // Another process may have created the folder since the first attempt; that counts as success.
    error = errno;
    return isDirectory(path) ? 0 : error;
}
}  // namespace

Result<QString> resolveDataDirectory() {
    const QString overridden = qEnvironmentVariable("BLINDCLOCK_DATA_DIR");
    if (!overridden.isEmpty()) {
        // A relative override is taken from the current working directory, so the result depends
        // on where the program was started.
        return Result<QString>::ok(QDir::cleanPath(QDir::current().absoluteFilePath(overridden)));
    }
    Result<QString> base = perUserDataFolder();
    if (!base) {
        return base;
    }
    return Result<QString>::ok(
        QDir::cleanPath(base.value() + QLatin1Char('/') + QLatin1String(AppConfig::applicationId)));
}

QString templatesDirectory(const QString& dataDirectory) {
    return dataDirectory + QStringLiteral("/templates");
}

Result<bool> createDirectoryWithParents(const QString& path) {
    QByteArray encoded = QFile::encodeName(QDir::cleanPath(path));
    // A trailing slash would make createDirectories take the same folder for its own parent. The
    // size test keeps the root "/" whole.
    while (encoded.size() > 1 && encoded.endsWith('/')) {
        encoded.chop(1);
    }
    if (const int error = createDirectories(encoded); error != 0) {
        return Result<bool>::fail(fileSystemErrorText(error));
    }
    return Result<bool>::ok(true);
}
