/*
 * Builds the list side of a staff page once, in the constructor, and from then on redraws its
 * changing parts whole. refresh() reads the clock and the store, sets the on-shift count, and has
 * the open-shift panel and the role groups drop their rows and make new ones. A search edit, a
 * store change and the end of a load all lead there, so no row is updated in place. Clicks travel
 * the other way: the rows' signals are connected straight to the directory's own signals, and
 * nothing here writes to the store.
 */
#include "ui/staff/views/StaffDirectory.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "src/base/Clock.h"
#include "ui/club/StaffQueries.h"
#include "ui/club/StaffRoles.h"
#include "ui/club/StaffStore.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/CentredColumn.h"
#include "ui/core/views/IconLabel.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/staff/views/StaffMarks.h"
#include "ui/staff/views/StaffRows.h"

namespace {
// The rows stay readable on wide screens: the name and the figures are not pulled apart.
constexpr int kDirectoryMaxWidth = 1000;
constexpr int kEmptyIconSize = 44;

// Rows go later, not at once: the click that changed the store may still be running in one of them.
void clearLayout(QVBoxLayout* layout) {
    // takeAt() shortens the layout, so index 0 is the next item each time, and it returns null
    // once the layout is empty.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() acts only when control is back in the event loop. Until then the old
            // row is still a child of its panel, so without hide() it would stay on screen over
            // the new rows.
            widget->hide();
            widget->deleteLater();
        }
        // The item taken out belongs to the caller, and deleting it does not delete its widget.
        // Spacings and stretches have no widget and end here.
        delete item;
    }
}
}  // namespace

// The order matters: buildHeader() sets m_add and the badge, and buildEmptyState() sets m_empty,
// which the connections and the first refresh() at the end use without a null check.
StaffDirectory::StaffDirectory(const AppContext& context, QWidget* parent)
    : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("staffDirectory"));
    QVBoxLayout* column = addCentredColumn(this, kDirectoryMaxWidth, QMargins(28, 24, 28, 20));
    column->setSpacing(16);
    QWidget* columnBox = column->parentWidget();

    column->addWidget(buildHeader());

    m_search = new QLineEdit(columnBox);
    m_search->setObjectName(QStringLiteral("staffSearch"));
    m_search->setPlaceholderText(context.texts->text(u"staff.search"));
    m_search->addAction(tintedIcon(QStringLiteral("search"), Palette::textMuted), QLineEdit::LeadingPosition);
    column->addWidget(m_search);

    m_activePanel = new QFrame(columnBox);
    m_activePanel->setObjectName(QStringLiteral("activeShiftsPanel"));
    auto* activeColumn = new QVBoxLayout(m_activePanel);
    activeColumn->setContentsMargins(16, 12, 16, 12);
    activeColumn->setSpacing(6);
    auto* activeTitleRow = new QHBoxLayout;
    activeTitleRow->setSpacing(8);
    activeTitleRow->addWidget(new PulseDot(m_activePanel));
    auto* activeTitle = new QLabel(context.texts->text(u"staff.activeShifts"), m_activePanel);
    activeTitle->setObjectName(QStringLiteral("activeShiftsTitle"));
    activeTitleRow->addWidget(activeTitle);
    activeTitleRow->addStretch(1);
    activeColumn->addLayout(activeTitleRow);
    // The rows have a layout of their own inside the panel, so that clearing it leaves the title
    // row above them alone.
    m_activeRowsLayout = new QVBoxLayout;
    m_activeRowsLayout->setSpacing(4);
    activeColumn->addLayout(m_activeRowsLayout);
    column->addWidget(m_activePanel);

    m_content = new QStackedWidget(columnBox);
    m_listScroll = new QScrollArea(m_content);
    m_listScroll->setObjectName(QStringLiteral("staffListScroll"));
    // The groups widget follows the width of the scroll area, which is why the horizontal bar can
    // be off; only its height grows with the rows.
    m_listScroll->setWidgetResizable(true);
    m_listScroll->setFrameShape(QFrame::NoFrame);
    m_listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_groups = new QWidget(m_listScroll);
    m_groups->setObjectName(QStringLiteral("staffGroups"));
    m_groupsLayout = new QVBoxLayout(m_groups);
    m_groupsLayout->setContentsMargins(0, 0, 0, 0);
    m_groupsLayout->setSpacing(6);
    m_listScroll->setWidget(m_groups);
    m_content->addWidget(m_listScroll);
    m_empty = buildEmptyState();
    m_content->addWidget(m_empty);
    column->addWidget(m_content, 1);

    // refresh() takes no text: the signal's argument is dropped and rebuildGroups() reads the
    // field itself, so a refresh from the store keeps the current search.
    connect(m_search, &QLineEdit::textChanged, this, &StaffDirectory::refresh);
    connect(m_add, &Button::clicked, this, &StaffDirectory::addRequested);
    connect(context.staff, &StaffStore::changed, this, &StaffDirectory::refresh);
    connect(context.staff, &StaffStore::loadEnded, this, &StaffDirectory::refresh);
    refresh();
}

// The header is made without a parent; adding it to the column in the constructor gives it one,
// and with that an owner.
QWidget* StaffDirectory::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(iconLabel(QStringLiteral("users"), Palette::green, 26, header));
    auto* title = new QLabel(m_context.texts->text(u"staff.title"), header);
    setStyleProperty(title, "role", QStringLiteral("title"));
    row->addWidget(title);

    m_onShiftBox = new QFrame(header);
    m_onShiftBox->setObjectName(QStringLiteral("onShiftBadge"));
    auto* badgeRow = new QHBoxLayout(m_onShiftBox);
    badgeRow->setContentsMargins(10, 3, 12, 3);
    badgeRow->setSpacing(6);
    badgeRow->addWidget(new PulseDot(m_onShiftBox));
    m_onShiftBadge = new QLabel(m_onShiftBox);
    m_onShiftBadge->setObjectName(QStringLiteral("onShiftBadgeText"));
    badgeRow->addWidget(m_onShiftBadge);
    row->addWidget(m_onShiftBox, 0, Qt::AlignVCenter);
    row->addStretch(1);

    m_add = new Button(m_context.texts->text(u"staff.addStaff"), Button::Variant::Primary,
                       Button::Size::Medium, header);
    m_add->setObjectName(QStringLiteral("addStaffButton"));
    m_add->setIconName(QStringLiteral("user-plus"));
    row->addWidget(m_add);
    return header;
}

QWidget* StaffDirectory::buildEmptyState() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("staffEmpty"));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(iconLabel(QStringLiteral("users"), Palette::textMuted, kEmptyIconSize, box), 0,
                      Qt::AlignHCenter);
    auto* title = new QLabel(m_context.texts->text(u"staff.noStaff"), box);
    title->setObjectName(QStringLiteral("staffEmptyTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* hint = new QLabel(m_context.texts->text(u"staff.noStaffHint"), box);
    setStyleProperty(hint, "role", QStringLiteral("muted"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addStretch(2);
    return box;
}

// The time is read once and handed to both rebuilds, so a shift shown in the panel and in its
// member's row is measured against the same moment.
void StaffDirectory::refresh() {
    const qint64 now = m_context.clock->nowMs();
    const StaffState& state = m_context.staff->state();
    const std::vector<Shift> open = openShifts(state.shifts);
    m_onShiftBox->setVisible(!open.empty());
    m_onShiftBadge->setText(m_context.texts->text(u"staff.onShift") + QStringLiteral(": ") +
                            QString::number(open.size()));
    rebuildActivePanel(now);
    rebuildGroups(now);
    // The choice looks at the whole staff, not at the search: a query that matches nobody leaves a
    // blank list, and the empty state appears only when the store holds no members.
    m_content->setCurrentWidget(state.staff.empty() ? m_empty : static_cast<QWidget*>(m_listScroll));
}

void StaffDirectory::rebuildActivePanel(qint64 nowMs) {
    clearLayout(m_activeRowsLayout);
    // The old rows are already waiting for deletion, so their pointers must leave the list before
    // anyone can reach them through activeRows().
    m_activeRows.clear();
    const StaffStore& store = *m_context.staff;
    // The panel ignores the search: an open shift must stay in view to be closed.
    for (const Shift& shift : openShifts(store.state().shifts)) {
        // A row needs the member's record as well as the shift, so an open shift whose member is
        // not found gets no row.
        const StaffMember* member = store.findStaff(shift.staffId);
        if (member == nullptr) {
            continue;
        }
        auto* row = new ActiveShiftRow(*m_context.texts, *member, shift, nowMs, m_activePanel);
        connect(row, &ActiveShiftRow::endShiftRequested, this, &StaffDirectory::endShiftRequested);
        m_activeRowsLayout->addWidget(row);
        m_activeRows.append(row);
    }
    // Visibility follows the rows made, not the number of open shifts, so the panel never shows
    // its title alone.
    m_activePanel->setVisible(!m_activeRows.isEmpty());
}

// Goes through the staff once for each role, which puts the groups in the role table's order and
// keeps the store's order inside a group. With a dealer, a manager and a second dealer in the
// store, the managers' group holds one row and the dealers' group two, wherever the table places
// them.
void StaffDirectory::rebuildGroups(qint64 nowMs) {
    clearLayout(m_groupsLayout);
    m_memberRows.clear();
    m_headings.clear();
    const StaffState& state = m_context.staff->state();
    const QString query = m_search->text();
    for (const StaffRole role : kStaffRolesInOrder) {
        // These point into the store's own list and are used only within this pass; they must not
        // be kept, since a change to the store may move or remove the members.
        QList<const StaffMember*> members;
        for (const StaffMember& member : state.staff) {
            if (member.role == role && matchesStaffSearch(member, query)) {
                members.append(&member);
            }
        }
        if (members.isEmpty()) {
            continue;
        }
        auto* heading = new QLabel(m_context.texts->text(staffRoleGroupTextKey(role)), m_groups);
        heading->setObjectName(QStringLiteral("staffGroupHeading"));
        setStyleProperty(heading, "tone", staffRoleTone(role));
        // The extra space goes between groups, so the first heading shown gets none, even when
        // roles before it were skipped for having no match.
        if (!m_headings.isEmpty()) {
            m_groupsLayout->addSpacing(10);
        }
        m_groupsLayout->addWidget(heading);
        m_headings.append(heading);
        for (const StaffMember* member : members) {
            auto* row =
                new StaffMemberRow(*m_context.texts, *member, computeStaffStats(state.shifts, member->id),
                                   openShiftOf(state.shifts, member->id), nowMs, m_groups);
            connect(row, &StaffMemberRow::openRequested, this, &StaffDirectory::openRequested);
            connect(row, &StaffMemberRow::startShiftRequested, this, &StaffDirectory::startShiftRequested);
            connect(row, &StaffMemberRow::endShiftRequested, this, &StaffDirectory::endShiftRequested);
            connect(row, &StaffMemberRow::deleteRequested, this, &StaffDirectory::deleteRequested);
            m_groupsLayout->addWidget(row);
            m_memberRows.append(row);
        }
    }
    // Takes up the spare height so that a few rows stay at the top. It is a layout item like the
    // rows, so the next clearLayout() removes it and stretches do not pile up.
    m_groupsLayout->addStretch(1);
}

QStringList StaffDirectory::groupHeadings() const {
    QStringList texts;
    for (const QLabel* heading : m_headings) {
        texts.append(heading->text());
    }
    return texts;
}

// Looks only among the rows now shown: a member hidden by the search gives null, just like an
// unknown id. The row returned lasts until the next refresh, so it should not be stored.
StaffMemberRow* StaffDirectory::rowOf(const QString& staffId) const {
    for (StaffMemberRow* row : m_memberRows) {
        if (row->staffId() == staffId) {
            return row;
        }
    }
    return nullptr;
}
