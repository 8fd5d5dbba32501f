/*
 * Decides whether a path may receive an exported workbook and returns the resolved path to write
 * to. The checks run from the name to the disk: the extension as typed, the path with its links
 * followed, the extension again, the data folder, and last what already stands there. Nothing is
 * written or created, so the answer describes the disk only as it was during the call.
 */
#include "src/host/ExportTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "src/host/AtomicFile.h"
#include "src/host/DataDirectory.h"

namespace {
using Answer = Result<QString>;

bool endsInXlsx(const QString& path) {
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
}

// The path with every link and "." or ".." resolved; for a file that does not exist yet, its folder's.
Answer resolved(const QString& path) {
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (info.exists()) {
        return Answer::ok(info.canonicalFilePath());
    }
    const QFileInfo parent(info.absolutePath());
    const QString folder = parent.canonicalFilePath();
    if (folder.isEmpty() || !parent.isDir()) {
        return Answer::fail(QStringLiteral("the folder %1 does not exist").arg(info.absolutePath()));
    }
    return Answer::ok(QDir(folder).filePath(info.fileName()));
}

bool isInside(const QString& path, const QString& folder) {
    // The added slash stops a sibling from matching: with the folder "/a/data", "/a/data/x.xlsx"
    // is inside but "/a/data2/x.xlsx" is not.
    return !folder.isEmpty() && (path == folder || path.startsWith(folder + QLatin1Char('/')));
}

// Whether the regular file at `path` begins with a ZIP archive's local header, as every .xlsx does.
bool startsAsWorkbook(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    char head[4] = {};
    // A file shorter than four bytes, an empty one included, does not count as a workbook, so
    // replacing it needs `overwrite`.
    const bool zip = ::read(fd, head, sizeof head) == 4 && head[0] == 'P' && head[1] == 'K' && head[2] == 3 &&
                     head[3] == 4;
    ::close(fd);
    return zip;
}
}  // namespace

Result<QString> workbookExportTarget(const QString& path, bool overwrite) {
    if (!endsInXlsx(path)) {
        return Answer::fail(QStringLiteral("the file name must end in .xlsx"));
    }
    const Answer target = resolved(path);
    if (!target) {
        return target;
    }
    // A link may hide another name: "out.xlsx" pointing to "notes.txt" passes the first check and
    // is refused here.
    if (!endsInXlsx(target.value())) {
        return Answer::fail(
            QStringLiteral("%1 leads to %2, whose name does not end in .xlsx").arg(path, target.value()));
    }
    if (const Result<QString> data = resolveDataDirectory(); data) {
        // Both paths must be canonical for the prefix comparison to hold. A data folder that does
        // not exist yet gives an empty string, which isInside() treats as containing nothing.
        const QString dataFolder = QFileInfo(data.value()).canonicalFilePath();
        if (isInside(target.value(), dataFolder)) {
            return Answer::fail(QStringLiteral("%1 is inside the data folder, which holds the club's records")
                                    .arg(target.value()));
        }
    }
    struct stat info {};
    if (::stat(QFile::encodeName(target.value()).constData(), &info) != 0) {
        // ENOENT is the ordinary case of a new file, and nothing is left to check.
        return errno == ENOENT ? target : Answer::fail(fileSystemErrorText(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Answer::fail(QStringLiteral("%1 is not a regular file").arg(target.value()));
    }
    if (!overwrite && !startsAsWorkbook(target.value())) {
        return Answer::fail(
            QStringLiteral("%1 exists and is not a workbook; add \"overwrite\": true to replace it")
                .arg(target.value()));
    }
    return target;
}
