/*
 * Lays out the report sheet of one session: two banners, then the pool, the payments, the extra
 * sales, the staff and the profit. sessionReportSheet() makes one SheetBuilder and one ReportRows
 * on top of it, and the add...Lines() functions write through that same ReportRows. Its row
 * counter is the state they share, so the order of the calls is the order on the sheet, and a
 * section that is left out lets the following ones move up. The amounts come from the session and
 * the ready-made figures and are written as text with the currency.
 */
#include "ui/core/Format.h"
#include "ui/records/SessionWorkbookSheets.h"
#include "ui/records/WorkbookStyles.h"

using namespace workbook;

namespace {
// Columns count from 0, so banners and section heads are merged over five columns, 0 to 4.
constexpr int kLastColumn = 4;  // E

// Writes the report from the top, one row after another.
class ReportRows {
public:
    // Keeps a reference, so the builder must outlive this object.
    explicit ReportRows(SheetBuilder& sheet) : m_sheet(sheet) {}

    int row() const { return m_row; }
    // Has two uses: after put() it closes the row just filled, after a method that already moved
    // on, such as line(), it leaves an empty row.
    void skip() { ++m_row; }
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
    // Stays on the current row so that several cells can go side by side; the caller must call
    // skip() to end the row.
    void put(int column, XlsxCell cell) { m_sheet.put(m_row, column, std::move(cell)); }

private:
    SheetBuilder& m_sheet;
    int m_row = 0;
};

// The parameter is not called `font`, as that would hide the font() function needed in the body.
XlsxCell bannerCell(const QString& text, Font which) {
    XlsxStyle style;
    style.font = font(which);
    style.fill = kDarkBg;
    style.horizontal = XlsxHorizontal::Centre;
    style.vertical = XlsxVertical::Centre;
    return cell(text, style);
}

void addPoolLines(ReportRows& rows, const Session& session, const QString& currency) {
    const SessionSummary& summary = session.summary;
    const auto money = [&](double amount) { return workbookMoneyText(amount, currency); };
    rows.section(QStringLiteral("ФИНАНСОВАЯ СВОДКА"), kHeaderBg);
    // Counts are handed over as numbers, unlike the money lines, which pass formatted text.
    rows.line(QStringLiteral("Игроков"), double(summary.totalPlayers));
    rows.line(QStringLiteral("Ребаев"), double(summary.totalRebuys));
    rows.line(QStringLiteral("Адд-онов"), double(summary.totalAddons));
    rows.skip();
    rows.line(QStringLiteral("Бай-ин"), money(session.config.buyIn));
    rows.line(QStringLiteral("Общий фонд"), money(summary.grossPool));
    // The fee, bounty, guarantee and overlay rows appear for amounts above zero only; the other
    // rows of this section are there even at zero.
    if (summary.clubFee > 0) {
        rows.line(QStringLiteral("Клубный сбор"), money(summary.clubFee), Font::Accent);
    }
    rows.line(QStringLiteral("Чистый фонд"), money(summary.netPool));
    if (summary.bountyPool > 0) {
        rows.line(QStringLiteral("Баунти фонд"), money(summary.bountyPool));
    }
    rows.line(QStringLiteral("Призовой фонд"), money(summary.mainPool), Font::Green);
    if (summary.guarantee > 0) {
        rows.line(QStringLiteral("Гарант"), money(summary.guarantee));
    }
    if (summary.overlay > 0) {
        rows.line(QStringLiteral("Оверлей"), money(summary.overlay), Font::Red);
    }
    rows.skip();
}

void addPaymentLines(ReportRows& rows, const SessionWorkbookFigures& figures, const QString& currency) {
    rows.section(QStringLiteral("ОПЛАТА"), kGreenBg);
    rows.line(QStringLiteral("Наличкой"), workbookMoneyText(figures.paid.cash, currency), Font::Green);
    rows.line(QStringLiteral("На карту"), workbookMoneyText(figures.paid.card, currency), Font::Blue);
    if (figures.unpaid > 0) {
        rows.line(QStringLiteral("Не оплачено"), workbookMoneyText(figures.unpaid, currency), Font::Red);
    }
    // Counts what was really received: 300 in cash and 200 by card give 500, whatever is still
    // unpaid.
    rows.line(QStringLiteral("Всего собрано"),
              workbookMoneyText(figures.paid.cash + figures.paid.card, currency));
    rows.skip();
}

void addExtrasLines(ReportRows& rows, const ExtrasSums& extras, const QString& currency) {
    // With nothing sold the heading and the closing empty row are dropped too, so no gap remains.
    if (extras.total() <= 0) {
        return;
    }
    rows.section(QStringLiteral("ДОП. ПРОДАЖИ"), kYellowBg);
    const std::pair<QString, double> categories[] = {
        {QStringLiteral("Напитки"), extras.drinks},
        {QStringLiteral("Еда"), extras.food},
        {QStringLiteral("Кальян"), extras.hookah},
    };
    for (const auto& [name, sum] : categories) {
        // A category without sales gets no row: drinks 50, food 0 and hookah 100 give two rows
        // before the total.
        if (sum > 0) {
            rows.line(name, workbookMoneyText(sum, currency));
        }
    }
    rows.line(QStringLiteral("Итого"), workbookMoneyText(extras.total(), currency));
    rows.skip();
}

void addStaffLines(ReportRows& rows, const Session& session, double staffTotal, const QString& currency) {
    if (session.staffRecords.empty()) {
        return;
    }
    rows.section(QStringLiteral("ПЕРСОНАЛ"), kBlueBg);
    for (const StaffRecord& record : session.staffRecords) {
        rows.put(0, label(record.name));
        rows.put(1, label(workbookRoleText(record.role)));
        rows.put(2, value(formatPlainNumber(record.hours) + QStringLiteral("ч")));
        rows.put(3, value(workbookMoneyText(record.earnings, currency)));
        // Ends this person's row; it does not leave an empty one.
        rows.skip();
    }
    XlsxStyle totalLabel;
    totalLabel.font = font(Font::Bold);
    totalLabel.borders = thinBorder();
    rows.put(0, cell(QStringLiteral("Итого:"), totalLabel));
    // Column 3 puts the total under the earnings written in the loop; columns 1 and 2 of this row
    // stay empty.
    rows.put(3, value(workbookMoneyText(staffTotal, currency), Font::Red));
    // The first skip ends the total row, the second leaves the empty row before the next section.
    rows.skip();
    rows.skip();
}

void addProfitLines(ReportRows& rows, const SessionWorkbookFigures& figures, double clubFee,
                    const QString& currency) {
    // Zero counts as a gain: a profit of 0 gets the green colours and a plus sign.
    const bool gain = figures.profit >= 0;
    rows.section(QStringLiteral("ПРИБЫЛЬ"), gain ? kGreenBg : kRedBg);
    // Written even when the fee is zero, whereas addPoolLines() leaves a zero fee out.
    rows.line(QStringLiteral("Клубный сбор"), QStringLiteral("+") + workbookMoneyText(clubFee, currency),
              Font::Green);
    if (figures.extras.total() > 0) {
        rows.line(QStringLiteral("Доп. продажи"),
                  QStringLiteral("+") + workbookMoneyText(figures.extras.total(), currency), Font::Green);
    }
    // staffTotal is a positive cost, so the minus sign is put in front of the text here: 80 is
    // shown as a minus followed by the formatted 80.
    if (figures.staffTotal > 0) {
        rows.line(QStringLiteral("Персонал"),
                  QStringLiteral("-") + workbookMoneyText(figures.staffTotal, currency), Font::Red);
    }
    XlsxStyle style;
    style.font = font(gain ? Font::BigGreen : Font::BigRed);
    style.fill = gain ? kGreenLight : kRedLight;
    style.borders = mediumBorder();
    style.vertical = XlsxVertical::Centre;
    rows.put(0, cell(QStringLiteral("ИТОГО ПРИБЫЛЬ"), style));
    // Changed after the label cell was made from the same style, so the amount alone is aligned to
    // the right.
    style.horizontal = XlsxHorizontal::Right;
    // A loss carries its own minus sign.
    const QString sign = gain ? QStringLiteral("+") : QString();
    rows.put(1, cell(sign + workbookMoneyText(figures.profit, currency), style));
    rows.skip();
}
}  // namespace

XlsxSheet sessionReportSheet(const Session& session, const SessionWorkbookFigures& figures,
                             const QString& clubName) {
    SheetBuilder sheet(QStringLiteral("Отчёт"));
    ReportRows rows(sheet);
    const QString& currency = session.config.currency;
    const QString separator = QStringLiteral("  |  ");
    // The banners take rows 0 and 1 and the skip below leaves row 2 empty, so the first section
    // head lands on row 3.
    rows.banner(bannerCell(clubName, Font::Title), 30);
    rows.banner(bannerCell(session.config.name + separator + session.date + separator +
                               formatCountdown(session.totalDurationMs),
                           Font::Subtitle),
                22);
    rows.skip();
    addPoolLines(rows, session, currency);
    addPaymentLines(rows, figures, currency);
    addExtrasLines(rows, figures.extras, currency);
    addStaffLines(rows, session, figures.staffTotal, currency);
    addProfitLines(rows, figures, session.summary.clubFee, currency);
    // One width for each column from 0 to kLastColumn; a change to that constant needs a matching
    // change here.
    sheet.setColumnWidths({22, 20, 12, 14, 14});
    return sheet.take();
}
