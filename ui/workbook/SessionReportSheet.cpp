/*
 * Lays out the report sheet of a finished game: two banner rows, then the pool, payment, extras,
 * staff, profit and notes blocks. A ReportRows cursor sits on top of a SheetBuilder and keeps the
 * current row; the add functions write at the cursor and move it down, so the order of calls in
 * sessionReportSheet is the order on the sheet. Lines and blocks without an amount are left out,
 * so row numbers shift from game to game and nothing may rely on a fixed one. The sums arrive
 * ready in the session summary and the workbook figures, and here they are mostly just placed and
 * styled.
 */
#include "ui/core/Format.h"
#include "ui/i18n/TextLookup.h"
#include "ui/workbook/SessionWorkbookSheets.h"
#include "ui/workbook/WorkbookStyles.h"

using namespace workbook;

namespace {
// Counted from 0, so a merge covers columns 0 to 4, the five that sessionReportSheet gives widths
// to.
constexpr int kLastColumn = 4;  // E
constexpr XlsxColor kCaptionGray = 0x757575;
// The notes' merged cell: spreadsheets do not grow a merged row to its text, so its height is set from the
// lines the text takes at the sheet's width (the five columns hold about this many characters).
constexpr double kNoteLineHeight = 14;
// The widths set in sessionReportSheet add up to 22 + 20 + 12 + 14 + 14 = 82 characters of the
// default font, close to this number. Change the widths and this has to follow, or the notes' row
// gets the wrong height.
constexpr int kNoteCharactersPerLine = 80;

// An estimate by character count, not by measured text. Splitting keeps empty parts, so a blank
// line between paragraphs counts as one line.
int noteLineCount(const QString& notes) {
    int lines = 0;
    for (const QString& line : notes.split(QLatin1Char('\n'))) {
        // One line, plus one for each full 80 characters: 79 give 1, 200 give 1 + 2 = 3. Exactly
        // 80 give 2, which leaves a spare line instead of cutting text off.
        lines += 1 + static_cast<int>(line.size()) / kNoteCharactersPerLine;
    }
    return lines;
}

// Writes the report from the top, one row after another.
class ReportRows {
public:
    // Keeps references to the sheet and the texts, so both must outlive this object; the currency
    // is held by value.
    ReportRows(SheetBuilder& sheet, QString currency, const TextLookup& texts)
        : m_sheet(sheet), m_currency(std::move(currency)), m_texts(texts) {}

    // A label of the workbook in the interface language: `key` within "workbook".
    QString text(QStringView key) const { return m_texts.text(u"workbook", key); }

    int row() const { return m_row; }
    // Ends a row filled through put(), or leaves a blank row when nothing was put into the current
    // one.
    void skip() { ++m_row; }
    // The cell goes into column 0 because the writer takes a merged range's format from its first
    // cell.
    void banner(XlsxCell cell, double height) {
        m_sheet.put(m_row, 0, std::move(cell));
        m_sheet.mergeAcross(m_row, 0, kLastColumn);
        m_sheet.setRowHeight(m_row, height);
        ++m_row;
    }
    void section(const QString& text, XlsxColor fill) {
        m_sheet.put(m_row, 0, sectionHead(text, fill));
        m_sheet.mergeAcross(m_row, 0, kLastColumn);
        ++m_row;
    }
    void line(const QString& text, Value content, Font font = Font::Bold) {
        m_sheet.put(m_row, 0, label(text));
        m_sheet.put(m_row, 1, value(std::move(content), font));
        ++m_row;
    }
    void money(const QString& text, double amount, Font font = Font::Bold, bool withSign = false) {
        m_sheet.put(m_row, 0, label(text));
        m_sheet.put(m_row, 1, moneyCell(amount, font, withSign));
        ++m_row;
    }
    // A money value cell of this sheet's currency.
    XlsxCell moneyCell(double amount, Font font = Font::Bold, bool withSign = false) const {
        XlsxCell cell = value(amount, font);
        // value() always sets a style, so the optional can be dereferenced here. The format
        // depends on the amount itself: 12.5 gets decimal places, 18600 does not.
        cell.style->numberFormat = workbookMoneyFormat(amount, m_currency, withSign);
        return cell;
    }
    // Leaves the cursor where it is, so a row can take several cells; the caller ends the row with
    // skip().
    void put(int column, XlsxCell cell) { m_sheet.put(m_row, column, std::move(cell)); }
    const QString& currency() const { return m_currency; }
    const TextLookup& texts() const { return m_texts; }
    // Acts on the current row, as setHeight() does, so both have to be called before skip() moves
    // on.
    void mergeAcross() { m_sheet.mergeAcross(m_row, 0, kLastColumn); }
    void setHeight(double points) { m_sheet.setRowHeight(m_row, points); }

private:
    SheetBuilder& m_sheet;
    QString m_currency;
    const TextLookup& m_texts;
    int m_row = 0;
};

XlsxCell bannerCell(const QString& text, Font which) {
    XlsxStyle style;
    style.font = font(which);
    style.fill = kDarkBg;
    style.horizontal = XlsxHorizontal::Centre;
    style.vertical = XlsxVertical::Centre;
    return cell(text, style);
}

// The club fee, bounty pool, guarantee and overlay have a line only when above 0; the other lines
// are written even at 0.
void addPoolLines(ReportRows& rows, const Session& session) {
    const SessionSummary& summary = session.summary;
    rows.section(rows.text(u"financialSummary"), kHeaderBg);
    // A cell's Value is a text or a double, so the counts are converted to be stored as numbers.
    rows.line(rows.text(u"players"), double(summary.totalPlayers));
    rows.line(rows.text(u"rebuys"), double(summary.totalRebuys));
    rows.line(rows.text(u"addons"), double(summary.totalAddons));
    rows.skip();
    rows.money(rows.text(u"buyIn"), session.config.buyIn);
    rows.money(rows.text(u"grossPool"), summary.grossPool);
    if (summary.clubFee > 0) {
        rows.money(rows.text(u"clubFee"), summary.clubFee, Font::Accent);
    }
    rows.money(rows.text(u"netPool"), summary.netPool);
    if (summary.bountyPool > 0) {
        rows.money(rows.text(u"bountyPool"), summary.bountyPool);
    }
    rows.money(rows.text(u"mainPool"), summary.mainPool, Font::Green);
    if (summary.guarantee > 0) {
        rows.money(rows.text(u"guarantee"), summary.guarantee);
    }
    if (summary.overlay > 0) {
        rows.money(rows.text(u"overlay"), summary.overlay, Font::Red);
    }
    rows.skip();
}

void addPaymentLines(ReportRows& rows, const SessionWorkbookFigures& figures) {
    rows.section(rows.text(u"payment"), kGreenBg);
    rows.money(rows.text(u"byCash"), figures.paid.cash, Font::Green);
    rows.money(rows.text(u"byCard"), figures.paid.card, Font::Blue);
    if (figures.unpaid > 0) {
        rows.money(rows.text(u"unpaid"), figures.unpaid, Font::Red);
    }
    // The unpaid sum stays out of this total: 500 in cash, 300 by card and 200 unpaid give 800
    // collected.
    rows.money(rows.text(u"collected"), figures.paid.cash + figures.paid.card);
    rows.skip();
}

void addExtrasLines(ReportRows& rows, const ExtrasSums& extras) {
    // Without sales the block leaves no heading and no blank row behind.
    if (extras.total() <= 0) {
        return;
    }
    rows.section(rows.text(u"extrasSection"), kYellowBg);
    const std::pair<QString, double> categories[] = {
        {rows.text(u"drinks"), extras.drinks},
        {rows.text(u"food"), extras.food},
        {rows.text(u"hookah"), extras.hookah},
    };
    for (const auto& [name, sum] : categories) {
        // A category without sales gets no line: drinks 300, food 0 and hookah 200 give two lines
        // and a total of 500.
        if (sum > 0) {
            rows.money(name, sum);
        }
    }
    rows.money(rows.text(u"extrasTotal"), extras.total());
    rows.skip();
}

// The total is handed in instead of added up here, so it is the same number that the profit was
// computed with.
void addStaffLines(ReportRows& rows, const Session& session, double staffTotal) {
    if (session.staffRecords.empty()) {
        return;
    }
    rows.section(rows.text(u"staffSection"), kBlueBg);
    for (const StaffRecord& record : session.staffRecords) {
        rows.put(0, label(record.name));
        rows.put(1, label(workbookRoleText(record.role, rows.texts())));
        XlsxCell hours = value(record.hours);
        // The unit is part of the number format, so the cell still holds a plain number that a
        // spreadsheet can add up.
        hours.style->numberFormat = workbookHoursFormat(rows.text(u"hoursUnit"));
        rows.put(2, std::move(hours));
        rows.put(3, rows.moneyCell(record.earnings));
        rows.skip();
    }
    XlsxStyle totalLabel;
    totalLabel.font = font(Font::Bold);
    totalLabel.borders = thinBorder();
    rows.put(0, cell(rows.text(u"staffTotal"), totalLabel));
    // Column 3, under the earnings of the rows above; columns 1 and 2 of this row stay empty and
    // unstyled.
    rows.put(3, rows.moneyCell(staffTotal, Font::Red));
    // The first skip ends the total's row, the second leaves a blank row before the next block.
    rows.skip();
    rows.skip();
}

void addProfitLines(ReportRows& rows, const SessionWorkbookFigures& figures, double clubFee) {
    // A profit of exactly 0 counts as a gain: green, and shown as "+0" with the currency.
    const bool gain = figures.profit >= 0;
    rows.section(rows.text(u"profitSection"), gain ? kGreenBg : kRedBg);
    // The lines hold signed numbers, so in a spreadsheet they add up to the total under them.
    rows.money(rows.text(u"clubFee"), clubFee, Font::Green, true);
    if (figures.extras.total() > 0) {
        rows.money(rows.text(u"extrasProfit"), figures.extras.total(), Font::Green, true);
    }
    if (figures.staffTotal > 0) {
        // Negated so that the column adds up: a club fee of 1000, extras of 300 and staff of 1500
        // give lines of 1000, 300 and -1500 and a total of -200. The number brings its own minus,
        // so no sign is asked for.
        rows.money(rows.text(u"staffCosts"), -figures.staffTotal, Font::Red);
    }
    XlsxStyle style;
    style.font = font(gain ? Font::BigGreen : Font::BigRed);
    style.fill = gain ? kGreenLight : kRedLight;
    style.borders = mediumBorder();
    style.vertical = XlsxVertical::Centre;
    // The label takes its copy of the style first; the right alignment and the number format set
    // below are meant for the amount alone.
    rows.put(0, cell(rows.text(u"profitTotal"), style));
    style.horizontal = XlsxHorizontal::Right;
    // A loss carries its own minus sign, a gain a plus.
    style.numberFormat = workbookMoneyFormat(figures.profit, rows.currency(), true);
    rows.put(1, cell(figures.profit, style));
    rows.skip();
    // The reports page counts its profit differently; each says what it is.
    XlsxStyle caption;
    caption.font = font(Font::Normal);
    caption.font.italic = true;
    caption.font.color = kCaptionGray;
    rows.put(0, cell(rows.text(u"profitCaption"), caption));
    // Merged while the cursor is still on the caption's row, so the long text can run over the
    // sheet's width.
    rows.mergeAcross();
    rows.skip();
}

// The operator's notes on the game, when there are any, wrapped across the sheet's width.
void addNotes(ReportRows& rows, const QString& notes) {
    // Trimming serves this test only: the notes are written as entered, and blank lines at their
    // ends count towards the height.
    if (notes.trimmed().isEmpty()) {
        return;
    }
    // The profit block ends right under its caption without a blank row, so the gap is made here.
    rows.skip();
    rows.section(rows.text(u"notes"), kGrayBg);
    XlsxCell text = label(notes);
    text.style->wrap = true;
    // The row's height is an estimate; with the text at the top, spare space falls below it.
    text.style->vertical = XlsxVertical::Top;
    rows.put(0, std::move(text));
    rows.mergeAcross();
    // Notes estimated at 3 lines make a row 3 * 14 = 42 points high.
    rows.setHeight(kNoteLineHeight * static_cast<double>(noteLineCount(notes)));
    rows.skip();
}
}  // namespace

XlsxSheet sessionReportSheet(const Session& session, const SessionWorkbookFigures& figures,
                             const TextLookup& texts, const QString& clubName) {
    SheetBuilder sheet(texts.text(u"workbook.reportSheet"));
    // Writes into `sheet` through a reference, so the builder has to be complete before and stay
    // alive through the calls below.
    ReportRows rows(sheet, session.config.currency, texts);
    const QString separator = QStringLiteral("  |  ");
    rows.banner(bannerCell(clubName, Font::Title), 30);
    rows.banner(bannerCell(session.config.name + separator + session.date + separator +
                               formatCountdown(session.totalDurationMs) + separator + rows.text(u"level") +
                               QLatin1Char(' ') + QString::number(sessionEndLevel(session)),
                           Font::Subtitle),
                22);
    rows.skip();
    addPoolLines(rows, session);
    addPaymentLines(rows, figures);
    addExtrasLines(rows, figures.extras);
    addStaffLines(rows, session, figures.staffTotal);
    addProfitLines(rows, figures, session.summary.clubFee);
    addNotes(rows, session.notes);
    sheet.setColumnWidths({22, 20, 12, 14, 14});
    // Moves the finished sheet out of the builder, so nothing may be put into it after this.
    return sheet.take();
}
