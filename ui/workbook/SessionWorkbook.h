#pragma once

#include <QString>

#include "src/base/Result.h"
#include "ui/club/records/Session.h"
#include "ui/workbook/XlsxWriter.h"

// The styled workbook of one finished game for the club's bookkeeping: the report, the players and (with
// staff) the staff sheet. Its texts are fixed Russian whatever the interface language.

// The operator's club name, or the default when it is empty or only spaces.
QString workbookClubName(const QString& setting);

// The tournament name keeping only Latin and Russian/Ukrainian letters, digits and spaces, trimmed, then a
// space, the date and ".xlsx": "Турнир #5 (пятница)" of 2025-03-07 gives "Турнир 5 пятница 2025-03-07.xlsx".
QString sessionWorkbookFileName(const Session& session);

// The workbook's sheets, laid out from the session.
XlsxWorkbook sessionWorkbook(const Session& session, const QString& clubName);

// Writes the workbook, rendered by `render`, to `path` through a temporary file beside it: a failure leaves
// whatever was there untouched and names the reason.
Result<bool> exportSessionWorkbook(const Session& session, const QString& clubName, const QString& path,
                                   XlsxRenderer render);
