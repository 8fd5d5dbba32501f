/*
 * Lays out the staff sheet: a heading row, one row per staff record in the session's order and,
 * after a blank row, the total pay. Cells are addressed by row and column numbers directly, so the
 * list of headings, the column widths and the numbers used in the loop must stay in step. A column
 * added to one of them has to be added to all three.
 */
#include <QDateTime>

#include "ui/i18n/TextLookup.h"
#include "ui/workbook/SessionWorkbookSheets.h"
#include "ui/workbook/WorkbookStyles.h"

using namespace workbook;

namespace {
// The local time of day, 24-hour clock.
QString timeOfDay(qint64 ms) {
    // Only the time is kept, in the computer's time zone: a shift from 22:00 to 04:00 shows an end
    // before its start, without a date.
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm"));
}
}  // namespace

XlsxSheet sessionStaffSheet(const Session& session, const TextLookup& texts) {
    const auto text = [&](QStringView key) { return texts.text(u"workbook", key); };
    SheetBuilder sheet(text(u"staffSheet"));
    const QStringList heads{
        text(u"nameColumn"),
        text(u"roleColumn"),
        text(u"startColumn"),
        text(u"endColumn"),
        text(u"hoursColumn"),
        text(u"payTypeColumn"),
        text(u"payColumn") + QStringLiteral(" (") + session.config.currency + QStringLiteral(")")};
    for (int c = 0; c < heads.size(); ++c) {
        sheet.put(0, c, columnHead(heads[c]));
    }
    sheet.setRowHeight(0, 24);
    sheet.setColumnWidths({20, 16, 10, 10, 8, 14, 12});

    // Row 0 holds the headings.
    int row = 1;
    for (const StaffRecord& record : session.staffRecords) {
        XlsxStyle style;
        style.font = font(Font::Normal);
        // Alternates the background by row; the first record, in row 1, gets kWarmGray.
        style.fill = row % 2 == 1 ? kWarmGray : kLightGray;
        style.borders = thinBorder();
        style.vertical = XlsxVertical::Centre;
        XlsxStyle centred = style;
        centred.horizontal = XlsxHorizontal::Centre;
        XlsxStyle name = style;
        name.font = font(Font::Bold);
        XlsxStyle pay = style;
        pay.font = font(Font::Green);
        pay.horizontal = XlsxHorizontal::Right;

        sheet.put(row, 0, cell(record.name, name));
        sheet.put(row, 1, cell(workbookRoleText(record.role, texts), style));
        sheet.put(row, 2, cell(timeOfDay(record.startedAt), centred));
        // An end of 0 means none was recorded; formatted as a time it would show the epoch's hour,
        // so a dash stands in its place.
        sheet.put(row, 3,
                  cell(record.endedAt > 0 ? timeOfDay(record.endedAt) : QStringLiteral("—"), centred));
        sheet.put(row, 4, cell(record.hours, centred));
        sheet.put(row, 5,
                  cell(record.paymentType == PaymentType::Daily ? text(u"daily") : text(u"hourly"), style));
        // Stored as a number without a money format; the currency stands in the column's heading.
        sheet.put(row, 6, cell(record.earnings, pay));
        ++row;
    }

    // `row` is already one past the last record, so this leaves a blank row: with two records in
    // rows 1 and 2 the total lands in row 4.
    ++row;
    XlsxStyle totalLabel;
    totalLabel.font = font(Font::Bold);
    totalLabel.borders = mediumBorder();
    sheet.put(row, 5, cell(text(u"staffTotal"), totalLabel));
    XlsxStyle total;
    total.font = font(Font::BigGreen);
    total.borders = mediumBorder();
    total.horizontal = XlsxHorizontal::Right;
    // The same function gives the report its staff total, so the two sheets agree.
    sheet.put(row, 6, cell(computeStaffEarnings(session.staffRecords), total));
    return sheet.take();
}
