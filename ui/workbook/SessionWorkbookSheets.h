#pragma once

#include <QString>

#include "ui/club/records/Session.h"
#include "ui/workbook/SessionWorkbookFigures.h"
#include "ui/workbook/XlsxWriter.h"

class TextLookup;

// The three sheets of a finished game's workbook, each laid out from the session and the sums derived from
// it, with the texts of the interface language.

// "Отчёт" / "Report": the club's name, the game's head line, the pool, the payments, the extra sales, the
// staff and the profit, as label and value lines in columns A to E.
XlsxSheet sessionReportSheet(const Session& session, const SessionWorkbookFigures& figures,
                             const TextLookup& texts, const QString& clubName);
// "Игроки" / "Players": one row per player in the order of the results, the totals and the payment lines.
XlsxSheet sessionPlayersSheet(const Session& session, const SessionWorkbookFigures& figures,
                              const TextLookup& texts);
// "Персонал" / "Staff": one row per staff record and the total pay.
XlsxSheet sessionStaffSheet(const Session& session, const TextLookup& texts);
