#include "src/host/TemplateFileName.h"

namespace {
bool isDriveLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
}  // namespace

std::optional<QString> templateFileName(const QString& name) {
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A drive prefix ("C:", "C:Turbo") is not part of any component, as on Windows.
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && isDriveLetter(path.at(0))) {
        path.remove(0, 2);
    }
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // A NUL would cut the path short inside the operating system and drop the ".json".
    if (last.isEmpty() || last == QLatin1String(".") || last.endsWith(QLatin1String("..")) ||
        last.contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    return last;
}

std::optional<QString> templateNameOfEntry(const QString& entryName) {
    const qsizetype dot = entryName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || QStringView(entryName).mid(dot + 1) != QLatin1String("json")) {
        return std::nullopt;
    }
    return entryName.left(dot);
}
