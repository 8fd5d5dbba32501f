/*
 * Turns a finished session into a workbook file. exportSessionWorkbook settles the club name, has
 * sessionWorkbook lay out the sheets, passes them to the renderer it was given and writes the
 * returned bytes to the path. The target is touched only in that last step, so a failed rendering
 * leaves it alone.
 */
#include "ui/workbook/SessionWorkbook.h"

#include "src/host/AtomicFile.h"
#include "ui/game/records/Settings.h"
#include "ui/workbook/SessionWorkbookFigures.h"
#include "ui/workbook/SessionWorkbookSheets.h"

namespace {
// Letters the file name keeps: Latin, the Russian alphabet without "ё", and the Ukrainian і, ї, є, ґ.
bool keptInFileName(QChar c) {
    // Compares single UTF-16 units, so characters made of two, such as emoji, are dropped.
    const char16_t u = c.unicode();
    const bool latin = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    const bool cyrillic = (u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я');
    // These letters lie outside the continuous а to я range and have to be listed one by one.
    const bool ukrainian =
        u == u'і' || u == u'І' || u == u'ї' || u == u'Ї' || u == u'є' || u == u'Є' || u == u'ґ' || u == u'Ґ';
    const bool digit = u >= u'0' && u <= u'9';
    return latin || cyrillic || ukrainian || digit || u == u' ';
}
}  // namespace

QString workbookClubName(const QString& setting, const Session& session) {
    const QString name = setting.trimmed();
    return name.isEmpty() ? session.config.name : name;
}

QString sessionWorkbookFileName(const Session& session) {
    QString name;
    // Characters are dropped, not replaced, and the spaces around them stay: "A - B" becomes "A
    // B" with two spaces.
    for (const QChar c : session.config.name) {
        if (keptInFileName(c)) {
            name.append(c);
        }
    }
    return name.trimmed() + QLatin1Char(' ') + session.date + QStringLiteral(".xlsx");
}

XlsxWorkbook sessionWorkbook(const Session& session, const TextLookup& texts, const QString& clubName) {
    // Computed once and shared, so the report and the players sheet show the same sums.
    const SessionWorkbookFigures figures = computeSessionWorkbookFigures(session);
    XlsxWorkbook workbook;
    workbook.sheets.push_back(sessionReportSheet(session, figures, texts, clubName));
    workbook.sheets.push_back(sessionPlayersSheet(session, figures, texts));
    // The sheets appear in the order they are added here; a game without staff has two.
    if (!session.staffRecords.empty()) {
        workbook.sheets.push_back(sessionStaffSheet(session, texts));
    }
    return workbook;
}

Result<bool> exportSessionWorkbook(const Session& session, const SettingsState& settings,
                                   const TextLookup& texts, const QString& path, XlsxRenderer render) {
    // Checked before the layout, since the renderer is a pointer the caller may not have been able
    // to obtain.
    if (render == nullptr) {
        return Result<bool>::fail(QStringLiteral("no workbook writer is available"));
    }
    const Result<QByteArray> bytes =
        render(sessionWorkbook(session, texts, workbookClubName(settings.clubName, session)));
    if (!bytes) {
        return Result<bool>::fail(bytes.error());
    }
    // An exported workbook is the operator's document, not one of our private record files.
    return writeFileAtomically(path, bytes.value(), NewFileAccess::Ordinary);
}
