/*
 * Fills one card from the staff part of a report. The constructor builds what stays for the card's
 * whole life: the heading row with its summary, a holder for the member lines and the total under
 * it. Each call of showReport then rewrites the two labels and puts a new set of lines in place of
 * the old one, so the card can be shown any number of reports in turn.
 */
#include "ui/reports/views/ReportStaffCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "ui/club/views/SectionCard.h"
#include "ui/core/Format.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/Plural.h"
#include "ui/i18n/TextLookup.h"
#include "ui/prizes/views/FigureLabel.h"
#include "ui/staff/views/StaffMarks.h"

namespace {
// A shorter amount still takes this width, so the hours to its left line up from row to row; a
// longer one widens its own cell.
constexpr int kPayMinWidth = 100;

// Hours as the card shows them: one decimal at most.
QString hoursText(double hours, const TextLookup& texts) {
    // Scaling by ten before rounding keeps one decimal: 7.46 becomes 74.6, then 75, then 7.5.
    return formatPlainNumber(std::round(hours * 10) / 10) + texts.text(u"common.hoursShort");
}

// The heading and the member lines share this wording, so a member's figures read the same way as
// the sum above them.
QString shiftsAndHours(int shifts, double hours, const TextLookup& texts) {
    return countText(texts, u"plural.shifts", shifts) + QStringLiteral(" · ") + hoursText(hours, texts);
}
}  // namespace

// The lookup is kept by reference and read again in showReport, so it must outlive the card.
ReportStaffCard::ReportStaffCard(const TextLookup& texts, QWidget* parent) : QFrame(parent), m_texts(texts) {
    // The section gets an empty title because the heading is built here, with the summary on the
    // same row.
    m_column = setUpSectionCard(this, QStringLiteral("reportStaffCard"), QString()).column;
    auto* heading = new QHBoxLayout;
    auto* title = new QLabel(texts.text(u"staff.title"), this);
    setStyleProperty(title, "role", QStringLiteral("section"));
    m_summary = figureLabel(this, QStringLiteral("reportStaffSummary"), QStringLiteral("secondary"));
    heading->addWidget(title);
    heading->addStretch(1);
    heading->addWidget(m_summary);
    m_column->addLayout(heading);
    // Holds the place between the heading and the total until the first report arrives.
    m_lines = new QWidget(this);
    m_column->addWidget(m_lines);
    m_total = figureLabel(this, QStringLiteral("reportStaffTotal"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_column->addWidget(m_total);
}

void ReportStaffCard::showReport(const Report& report) {
    const ReportStaff& staff = report.staff;
    m_summary->setText(shiftsAndHours(staff.shifts, staff.hours, m_texts));
    // The widget that comes back is given a layout of its own below, so it must not have one yet.
    QWidget* lines = replaceRows(m_column, m_lines);
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const ReportStaffLine& member : staff.members) {
        auto* line = new QFrame(lines);
        line->setObjectName(QStringLiteral("reportStaffLine"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(14, 8, 14, 8);
        row->setSpacing(12);
        auto* name = new QLabel(member.name, line);
        name->setObjectName(QStringLiteral("reportStaffName"));
        auto* work = figureLabel(line, QStringLiteral("reportStaffWork"), QStringLiteral("secondary"));
        work->setText(shiftsAndHours(member.shifts, member.hours, m_texts));
        auto* pay = figureLabel(line, QStringLiteral("reportStaffPay"), QStringLiteral("green"));
        pay->setText(formatPlainMoney(member.pay, report.currency));
        pay->setMinimumWidth(kPayMinWidth);
        pay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(name);
        row->addWidget(staffRoleBadge(member.role, m_texts, line), 0, Qt::AlignVCenter);
        row->addStretch(1);
        row->addWidget(work);
        row->addWidget(pay);
        column->addWidget(line);
    }
    m_lineCount = static_cast<int>(staff.members.size());
    // The total comes ready from the report and is not added up from the lines; the translated
    // text needs a place marker for arg() to fill.
    m_total->setText(m_texts.text(u"reports.staffTotal").arg(formatPlainMoney(staff.pay, report.currency)));
}
