/*
 * Lists the staff who worked on a game, one line per record with name, role, hours and pay, and
 * the total earnings beneath. The title and the total label are made once, while showSession()
 * builds the lines anew in the widget that replaceRows() returns. Pay and total both appear only
 * when above zero, so a game without paid staff shows no money at all.
 */
#include "ui/history/views/SessionStaffCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/club/SessionFigures.h"
#include "ui/club/views/SectionCard.h"
#include "ui/core/Format.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/prizes/views/FigureLabel.h"
#include "ui/staff/StaffTexts.h"

namespace {
// Bare pointers are enough here, since they point at string literals, which live as long as the
// program.
struct RoleBadge {
    const char16_t* key;
    const char* pill;
};

// The dealer's badge is also the fallback: a role that matches none of the cases ends up at the
// last return.
RoleBadge roleBadge(StaffRole role) {
    switch (role) {
        case StaffRole::Manager:
            return {u"staff.manager", "amber"};
        case StaffRole::Admin:
            return {u"staff.admin", "purple"};
        case StaffRole::Dealer:
            break;
    }
    return {u"staff.dealer", "blue"};
}
}  // namespace

SessionStaffCard::SessionStaffCard(const TextLookup& texts, QWidget* parent)
    : QFrame(parent), m_texts(texts) {
    m_column =
        setUpSectionCard(this, QStringLiteral("sessionStaffCard"), texts.text(u"staff.staffOnGame")).column;
    m_lines = new QWidget(this);
    // The lines come before the total in the column, and the new lines must keep that place for
    // the total to stay at the bottom.
    m_column->addWidget(m_lines);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("staffTotal"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setStyleProperty(m_total, "mono", true);
    m_column->addWidget(m_total);
}

void SessionStaffCard::showSession(const Session& session) {
    const QString& currency = session.config.currency;
    QWidget* lines = replaceRows(m_column, m_lines);
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const StaffRecord& record : session.staffRecords) {
        auto* line = new QFrame(lines);
        line->setObjectName(QStringLiteral("staffLine"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(14, 8, 14, 8);
        row->setSpacing(12);
        auto* name = new QLabel(record.name, line);
        name->setObjectName(QStringLiteral("staffName"));
        const RoleBadge badge = roleBadge(record.role);
        auto* role = new QLabel(m_texts.text(QStringView(badge.key)), line);
        setStyleProperty(role, "pill", QString::fromLatin1(badge.pill));
        auto* hours = figureLabel(line, QStringLiteral("staffHours"), QStringLiteral("secondary"));
        hours->setText(staffHoursText(record.hours, m_texts));
        row->addWidget(name);
        row->addWidget(role, 0, Qt::AlignVCenter);
        // The stretch pushes hours and pay to the right edge, while the name and its badge stay
        // together on the left.
        row->addStretch(1);
        row->addWidget(hours);
        // Without pay no label is added, so the hours themselves move to the right edge of that
        // line.
        if (record.earnings > 0) {
            auto* pay = figureLabel(line, QStringLiteral("staffPay"), QStringLiteral("green"));
            pay->setText(formatPlainMoney(record.earnings, currency));
            // Amounts narrower than 90 pixels still take that width, which keeps the hours of the
            // paid lines ending at the same point.
            pay->setMinimumWidth(90);
            pay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->addWidget(pay);
        }
        column->addWidget(line);
    }
    // The count covers every record, those without pay included.
    m_lineCount = static_cast<int>(session.staffRecords.size());
    const double total = computeStaffEarnings(session.staffRecords);
    m_total->setText(m_texts.text(u"ui.totalSalary") + QStringLiteral(": ") +
                     formatPlainMoney(total, currency));
    // The label is hidden and not removed, so a later session with earnings can show it again.
    m_total->setVisible(total > 0);
}
