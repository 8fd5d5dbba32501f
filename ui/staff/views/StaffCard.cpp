/*
 * Shows one staff member as a scrolling page: header, four figure tiles and the shift log. The
 * widgets are built in the constructor; showMember() sets the id and refresh() fills them from the
 * store, as it does again when the store reports a change. The card keeps the member's id and
 * looks the record up on each use, so a removed member is noticed as a failed lookup and reported
 * with memberGone(). Going back and deleting are only signalled, while editing is done here
 * through a dialog whose result goes to the store.
 */
#include "ui/staff/views/StaffCard.h"

#include <QAction>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "src/base/Clock.h"
#include "ui/club/StaffStore.h"
#include "ui/core/Format.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/CentredColumn.h"
#include "ui/core/views/IconLabel.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/Plural.h"
#include "ui/i18n/TextLookup.h"
#include "ui/staff/ShiftLogModel.h"
#include "ui/staff/StaffForm.h"
#include "ui/staff/StaffTexts.h"
#include "ui/staff/views/ShiftLogDelegate.h"
#include "ui/staff/views/StaffMarks.h"

namespace {
constexpr int kCardMaxWidth = 1000;
constexpr int kAvatarSide = 68;
const QString kDash = QStringLiteral("—");

// Made without a parent; the panel gets one when it is added to a layout. The `card` property is a
// hook for the stylesheet.
QFrame* staffCardPanel(const char* objectName) {
    auto* panel = new QFrame;
    panel->setObjectName(QString::fromLatin1(objectName));
    setStyleProperty(panel, "card", QStringLiteral("true"));
    return panel;
}
}  // namespace

StaffCard::StaffCard(const AppContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("staffCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("staffCardScroll"));
    // Lets the page follow the viewport's width; with the horizontal bar off, content that is too
    // wide is cut off with no bar to reach it.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);

    auto* page = new QWidget(m_scroll);
    page->setObjectName(QStringLiteral("staffCardContent"));
    QVBoxLayout* column = addCentredColumn(page, kCardMaxWidth, QMargins(28, 20, 28, 32));
    column->setSpacing(16);
    QWidget* columnBox = column->parentWidget();

    m_back = new Button(context.texts->text(u"staff.title"), Button::Variant::Ghost, Button::Size::Small,
                        columnBox);
    m_back->setObjectName(QStringLiteral("staffBackLink"));
    m_back->setIconName(QStringLiteral("chevron-left"));
    column->addWidget(m_back, 0, Qt::AlignLeft);
    // These builders create m_edit, m_delete, the tiles and the log widgets, so they have to run
    // before the connections below and before refresh().
    column->addWidget(buildHeader());
    column->addWidget(buildTiles());
    column->addWidget(buildLog());
    column->addStretch(1);
    m_scroll->setWidget(page);

    // Escape leads back as the link does (an open dialog takes Escape for itself first).
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    // Limits the key to the time when focus is in the card or a child of it.
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(escape);
    connect(escape, &QAction::triggered, this, &StaffCard::backRequested);
    connect(m_back, &Button::clicked, this, &StaffCard::backRequested);
    connect(m_edit, &Button::clicked, this, &StaffCard::openEditDialog);
    // The id is read at click time, so the signal names the member then on show.
    connect(m_delete, &Button::clicked, this, [this] { Q_EMIT deleteRequested(m_staffId); });
    connect(context.staff, &StaffStore::changed, this, &StaffCard::refresh);
}

// Leaves out the avatar and the role badge: both depend on the member, and refresh() inserts them
// at fixed positions in m_headerRow and m_nameLine.
QWidget* StaffCard::buildHeader() {
    QFrame* header = staffCardPanel("staffCardHeader");
    m_headerRow = new QHBoxLayout(header);
    m_headerRow->setContentsMargins(20, 18, 18, 18);
    m_headerRow->setSpacing(18);

    auto* details = new QVBoxLayout;
    details->setSpacing(6);
    m_nameLine = new QHBoxLayout;
    m_nameLine->setSpacing(10);
    m_name = new QLabel(header);
    m_name->setObjectName(QStringLiteral("staffCardName"));
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_nameLine->addWidget(m_name, 0);
    m_nameLine->addStretch(1);
    details->addLayout(m_nameLine);

    // The icon and the number share one widget so that refresh() can hide the whole line when
    // there is no phone.
    m_phoneLine = new QWidget(header);
    auto* phoneRow = new QHBoxLayout(m_phoneLine);
    phoneRow->setContentsMargins(0, 0, 0, 0);
    phoneRow->setSpacing(6);
    phoneRow->addWidget(iconLabel(QStringLiteral("phone"), Palette::textSecondary, 14, m_phoneLine));
    m_phone = new QLabel(m_phoneLine);
    m_phone->setObjectName(QStringLiteral("staffCardPhone"));
    m_phone->setTextInteractionFlags(Qt::TextSelectableByMouse);
    phoneRow->addWidget(m_phone);
    phoneRow->addStretch(1);
    details->addWidget(m_phoneLine);

    m_rate = new QLabel(header);
    m_rate->setObjectName(QStringLiteral("staffCardRate"));
    setStyleProperty(m_rate, "mono", true);
    details->addWidget(m_rate);

    m_notes = new QLabel(header);
    m_notes->setObjectName(QStringLiteral("staffCardNotes"));
    m_notes->setWordWrap(true);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont italic = m_notes->font();
    italic.setItalic(true);
    m_notes->setFont(italic);
    details->addWidget(m_notes);
    details->addStretch(1);
    m_headerRow->addLayout(details, 1);

    m_edit = new Button(QString(), Button::Variant::Secondary, Button::Size::Icon, header);
    m_edit->setObjectName(QStringLiteral("editStaffButton"));
    m_edit->setIconName(QStringLiteral("pencil"));
    m_edit->setToolTip(m_context.texts->text(u"staff.editStaff"));
    // The button has no text, so the tooltip also serves as its name for screen readers.
    m_edit->setAccessibleName(m_edit->toolTip());
    m_delete = new Button(QString(), Button::Variant::Danger, Button::Size::Icon, header);
    m_delete->setObjectName(QStringLiteral("deleteStaffButton"));
    m_delete->setIconName(QStringLiteral("trash"));
    m_delete->setToolTip(m_context.texts->text(u"common.delete"));
    m_delete->setAccessibleName(m_delete->toolTip());
    m_headerRow->addWidget(m_edit, 0, Qt::AlignTop);
    m_headerRow->addWidget(m_delete, 0, Qt::AlignTop);
    return header;
}

QWidget* StaffCard::buildTiles() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    // A Tile value is both the index into m_tiles and the grid column, so the enum's values, not
    // the order of this table, set the order on screen.
    const struct {
        Tile tile;
        const char16_t* captionKey;
    } tiles[] = {
        {TotalShifts, u"staff.totalShifts"},
        {TotalHours, u"staff.totalHours"},
        {TotalEarned, u"staff.totalEarned"},
        {LastShift, u"staff.lastShift"},
    };
    for (const auto& tile : tiles) {
        auto* frame = new QFrame(box);
        frame->setObjectName(QStringLiteral("staffTile"));
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(16, 14, 16, 14);
        column->setSpacing(6);
        auto* caption = new QLabel(m_context.texts->text(QStringView(tile.captionKey)), frame);
        setStyleProperty(caption, "role", QStringLiteral("label"));
        column->addWidget(caption);
        auto* value = new QLabel(frame);
        value->setObjectName(QStringLiteral("staffTileValue"));
        setStyleProperty(value, "mono", true);
        column->addWidget(value);
        m_tiles[tile.tile] = value;
        grid->addWidget(frame, 0, tile.tile);
        grid->setColumnStretch(tile.tile, 1);
    }
    setStyleProperty(m_tiles[TotalEarned], "tone", QStringLiteral("green"));
    return box;
}

QWidget* StaffCard::buildLog() {
    QFrame* panel = staffCardPanel("shiftLogPanel");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(m_context.texts->text(u"staff.shiftHistory"), panel);
    setStyleProperty(title, "role", QStringLiteral("section"));
    m_logCount = new QLabel(panel);
    m_logCount->setObjectName(QStringLiteral("shiftLogCount"));
    setStyleProperty(m_logCount, "role", QStringLiteral("muted"));
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(m_logCount);
    column->addLayout(header);

    m_noShifts = new QLabel(m_context.texts->text(u"staff.noShifts"), panel);
    m_noShifts->setObjectName(QStringLiteral("noShifts"));
    m_noShifts->setAlignment(Qt::AlignCenter);
    setStyleProperty(m_noShifts, "role", QStringLiteral("muted"));
    column->addWidget(m_noShifts);

    // Painted rows, as many as the member has; the card's scroll area does the scrolling.
    m_logModel = new ShiftLogModel(*m_context.texts, this);
    m_logView = new QListView(panel);
    m_logView->setObjectName(QStringLiteral("shiftLogList"));
    setStyleProperty(m_logView, "flat", true);
    m_logView->setModel(m_logModel);
    // A view does not own its delegate, so m_logView is passed as the parent that will delete it.
    m_logView->setItemDelegate(new ShiftLogDelegate(m_context.theme, m_context.texts->text(u"staff.onShift"),
                                                    m_context.texts->text(u"staff.daily"), m_logView));
    // Holds because ShiftLogDelegate gives each row the same size; the view can then measure one
    // row for all.
    m_logView->setUniformItemSizes(true);
    m_logView->setSelectionMode(QAbstractItemView::NoSelection);
    m_logView->setFocusPolicy(Qt::NoFocus);
    m_logView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_logView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_logView->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_logView);
    return panel;
}

void StaffCard::showMember(const QString& staffId) {
    // Another member starts from the top, while showing the same one again keeps the reader's
    // place.
    if (staffId != m_staffId) {
        m_scroll->verticalScrollBar()->setValue(0);
    }
    m_staffId = staffId;
    refresh();
}

void StaffCard::refresh() {
    const StaffStore& store = *m_context.staff;
    const StaffMember* member = store.findStaff(m_staffId);
    if (member == nullptr) {
        // A dialog editing a member who is gone is closed first, through the same handler as its
        // own close request, so m_editDialog is empty before memberGone() goes out.
        if (m_editDialog) {
            Q_EMIT m_editDialog->closeRequested();
        }
        // A card that has not been given a member yet has an empty id and stays silent here.
        if (!m_staffId.isEmpty()) {
            Q_EMIT memberGone();
        }
        return;
    }
    const qint64 now = m_context.clock->nowMs();
    // Avatar and badge follow the name and role, so they are made anew.
    delete m_avatar;
    m_avatar = new StaffAvatar(member->name, member->role, kAvatarSide, m_name->parentWidget());
    m_headerRow->insertWidget(0, m_avatar, 0, Qt::AlignTop);
    delete m_roleBadge;
    m_roleBadge = staffRoleBadge(member->role, *m_context.texts, m_name->parentWidget());
    // Index 1 falls between the name at 0 and the stretch, so the badge stays next to the name.
    m_nameLine->insertWidget(1, m_roleBadge, 0, Qt::AlignVCenter);

    m_name->setText(member->name);
    m_phone->setText(member->phone);
    m_phoneLine->setVisible(!member->phone.isEmpty());
    m_rate->setText(staffRateText(member->rate, member->paymentType, *m_context.texts));
    m_notes->setText(member->notes);
    m_notes->setVisible(!member->notes.isEmpty());

    const StaffStats stats = store.getStaffStats(m_staffId);
    m_tiles[TotalShifts]->setText(QString::number(stats.totalShifts));
    m_tiles[TotalHours]->setText(staffHoursText(stats.totalHours, *m_context.texts));
    m_tiles[TotalEarned]->setText(stats.totalEarned > 0 ? staffMoneyText(stats.totalEarned) : kDash);
    // The date is in local time, which is what fromMSecsSinceEpoch() gives when no zone is passed.
    m_tiles[LastShift]->setText(
        stats.lastShift.has_value()
            ? QDateTime::fromMSecsSinceEpoch(*stats.lastShift).toString(QStringLiteral("dd.MM.yy"))
            : kDash);

    std::vector<Shift> shifts = store.getStaffShifts(m_staffId);
    // Counted before the vector is moved into the model, since its size cannot be relied on
    // afterwards.
    const int count = static_cast<int>(shifts.size());
    m_logCount->setText(countText(*m_context.texts, u"plural.records", count));
    m_logModel->setShifts(std::move(shifts), now);
    m_noShifts->setVisible(count == 0);
    m_logView->setVisible(count > 0);
    // The list's own scroll bars are off, so it must be as tall as its rows: 5 shifts give 5 × 62
    // = 310 px.
    m_logView->setFixedHeight(count * ShiftLogDelegate::kRowHeight);
}

void StaffCard::openEditDialog() {
    const StaffMember* member = m_context.staff->findStaff(m_staffId);
    // The member may be gone or a dialog already up; one edit dialog at a time is kept.
    if (member == nullptr || m_editDialog) {
        return;
    }
    m_editDialog = new StaffFormDialog(this, *m_context.texts, StaffFormDialog::Purpose::Edit,
                                       staffFormValuesOf(*member));
    // The handlers use this local pointer because m_editDialog is cleared while the dialog still
    // has to be hidden and deleted.
    StaffFormDialog* dialog = m_editDialog;
    // The id and name are copied for the handler: the edit then goes to the member the dialog was
    // opened for even if the card moves on, and no pointer into the store is held after this call.
    const QString id = m_staffId;
    const QString currentName = member->name;
    connect(dialog, &StaffFormDialog::submitted, this,
            [this, dialog, id, currentName](const StaffFormValues& typed) {
                // A refusal (the file not read yet) is logged by the store.
                (void)m_context.staff->updateStaff(id, staffEditPatch(typed, currentName));
                Q_EMIT dialog->closeRequested();
            });
    // The handler runs inside the dialog's own signal, so deletion waits for the event loop;
    // clearing m_editDialog first lets a new dialog open at once.
    connect(dialog, &Modal::closeRequested, this, [this, dialog] {
        m_editDialog.clear();
        dialog->hide();
        dialog->deleteLater();
    });
    dialog->openForTyping();
}
