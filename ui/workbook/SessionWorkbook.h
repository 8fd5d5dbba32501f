#pragma once

#include <QString>

#include "src/base/Result.h"
#include "ui/club/records/Session.h"
#include "ui/workbook/XlsxWriter.h"

struct SettingsState;
class TextLookup;

// The styled workbook of one finished game for the club's bookkeeping: the report, the players and (with
// staff) the staff sheet, with its texts in the interface language.

// The banner's name: the operator's club name, trimmed, or the game's own name when the setting is empty or
// only spaces.
QString workbookClubName(const QString& setting, const Session& session);

// The tournament name keeping only Latin and Russian/Ukrainian letters, digits and spaces, trimmed, then a
// space, the date and ".xlsx": "Турнир #5 (пятница)" of 2025-03-07 gives "Турнир 5 пятница 2025-03-07.xlsx".
QString sessionWorkbookFileName(const Session& session);

// The workbook's sheets, laid out from the session, with `texts` in their language and `clubName` on the
// banner.
XlsxWorkbook sessionWorkbook(const Session& session, const TextLookup& texts, const QString& clubName);

// Writes the workbook, rendered by `render`, to `path` through a temporary file beside it: a failure leaves
// whatever was there untouched and names the reason. The screen and the command line both come here, with
// the kept settings and a look-up on the kept interface language, so the two write the same file.
Result<bool> exportSessionWorkbook(const Session& session, const SettingsState& settings,
                                   const TextLookup& texts, const QString& path, XlsxRenderer render);
