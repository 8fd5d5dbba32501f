/*
 * Lists the staff on the game with their time and pay, and adds a total below. The constructor
 * builds the fixed frame: heading, box, separator, total and note. showLines() can then be called
 * as often as the times move: it calls rebuild() only when its key of shifts, names and roles
 * differs, and otherwise just rewrites label texts. Both paths rely on m_lines having the same
 * order and length as the lines last shown.
 */
#include "ui/finish/views/FinishStaffSection.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/club/StaffPay.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/staff/StaffTexts.h"
#include "ui/staff/views/StaffMarks.h"

// Only a reference to `texts` is kept, and showLines() reads it on each call, so the lookup must
// outlive this section.
FinishStaffSection::FinishStaffSection(const TextLookup& texts, QWidget* parent)
    : QWidget(parent), m_texts(texts) {
    setObjectName(QStringLiteral("finishStaff"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* heading = new QLabel(texts.text(u"staff.staffOnGame"), this);
    heading->setObjectName(QStringLiteral("finishSectionHeading"));
    column->addWidget(heading);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("finishStaffBox"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(14, 10, 14, 10);
    boxColumn->setSpacing(6);
    m_linesColumn = new QVBoxLayout;
    m_linesColumn->setSpacing(6);
    boxColumn->addLayout(m_linesColumn);
    auto* rule = new QFrame(box);
    setStyleProperty(rule, "separator", true);
    rule->setFixedHeight(1);
    boxColumn->addWidget(rule);
    m_total = new QLabel(box);
    m_total->setObjectName(QStringLiteral("finishStaffTotal"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    boxColumn->addWidget(m_total);
    column->addWidget(box);

    auto* note = new QLabel(texts.text(u"ui.autoCloseShiftsOnFinish"), this);
    note->setObjectName(QStringLiteral("finishStaffNote"));
    note->setWordWrap(true);
    column->addWidget(note);
}

void FinishStaffSection::showLines(const std::vector<StaffOnGameLine>& lines) {
    // Three strings per line, in order, so swapping two shifts also counts as a change. Time and
    // pay stay out of the key; with them in it, each tick would recreate the rows.
    QStringList key;
    for (const StaffOnGameLine& line : lines) {
        key << line.shiftId << line.name << QString::number(static_cast<int>(line.role));
    }
    if (key != m_shownKey) {
        m_shownKey = key;
        rebuild(lines);
    }
    // Index i is valid in both lists: an equal key means the same shifts in the same order, and a
    // rebuild has just made one row per line.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        m_lines[i].duration->setText(formatWorkDuration(lines[i].elapsedMs, m_texts));
        m_lines[i].pay->setText(staffMoneyText(lines[i].pay));
    }
    // Fixed texts of the house: staff pay is always in hryvnias, whatever the tournament's currency.
    m_total->setText(m_texts.text(u"ui.totalSalary") + QStringLiteral(": ") +
                     staffMoneyText(staffOnGameTotal(lines)));
}

void FinishStaffSection::rebuild(const std::vector<StaffOnGameLine>& lines) {
    for (Line& line : m_lines) {
        // deleteLater() waits for the event loop, so without hiding, the old row would stay
        // visible beside its replacement until then.
        line.widget->hide();
        line.widget->deleteLater();
    }
    m_lines.clear();
    for (const StaffOnGameLine& shown : lines) {
        auto* widget = new QWidget(this);
        auto* row = new QHBoxLayout(widget);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        auto* name = new QLabel(shown.name, widget);
        name->setObjectName(QStringLiteral("finishStaffName"));
        row->addWidget(name);
        row->addWidget(staffRoleBadge(shown.role, m_texts, widget));
        // The stretch takes the spare width and pushes time and pay to the right edge, where their
        // minimum widths keep the columns aligned across rows as long as the texts fit.
        row->addStretch(1);
        Line line;
        line.widget = widget;
        // Created empty, like the pay label; showLines() fills both right after the rebuild.
        line.duration = new QLabel(widget);
        line.duration->setObjectName(QStringLiteral("finishStaffDuration"));
        line.duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line.duration->setMinimumWidth(70);
        line.pay = new QLabel(widget);
        line.pay->setObjectName(QStringLiteral("finishStaffPay"));
        line.pay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line.pay->setMinimumWidth(90);
        row->addWidget(line.duration);
        row->addWidget(line.pay);
        m_linesColumn->addWidget(widget);
        m_lines.push_back(line);
    }
}
