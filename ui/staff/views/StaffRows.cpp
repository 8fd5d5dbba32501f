/*
 * Builds the two kinds of row the staff views show: a member with pay details and shift buttons,
 * and an open shift with its running time. Each row is a snapshot: the constructor fills every
 * label from the records and the `nowMs` it is given, and no method here updates them later. The
 * rows change no records themselves. A press on a button, or a click on the avatar or name,
 * becomes a signal carrying a staff or shift id, and whoever is connected acts on it.
 */
#include "ui/staff/views/StaffRows.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/club/StaffPay.h"
#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/staff/StaffTexts.h"
#include "ui/staff/views/StaffMarks.h"

namespace {
// Avatar diameters handed to StaffAvatar: the larger for the member list, the smaller for the
// tighter shift row.
constexpr int kRowAvatar = 42;
constexpr int kPanelAvatar = 34;
}  // namespace

// `openShift` decides the row's shape: when set, it brings the green ring, the pulsing dot, the
// running time and an End button; when null, a Start button alone. Only the member's id is kept,
// for the signals; the rest is turned into widgets here.
StaffMemberRow::StaffMemberRow(const TextLookup& texts, const StaffMember& member, const StaffStats& stats,
                               const Shift* openShift, qint64 nowMs, QWidget* parent)
    : QFrame(parent), m_staffId(member.id) {
    setObjectName(QStringLiteral("staffRow"));
    // Makes Qt repaint the row when the pointer enters or leaves it, which a hover style needs.
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);

    m_avatar = new StaffAvatar(member.name, member.role, kRowAvatar, this);
    m_avatar->setOnShift(openShift != nullptr);
    m_avatar->setCursor(Qt::PointingHandCursor);
    // Neither the avatar nor the label offers a click signal, so the row watches their events in
    // eventFilter().
    m_avatar->installEventFilter(this);
    row->addWidget(m_avatar);

    auto* text = new QVBoxLayout;
    text->setSpacing(3);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(8);
    m_name = new QLabel(member.name, this);
    m_name->setObjectName(QStringLiteral("staffRowName"));
    m_name->setCursor(Qt::PointingHandCursor);
    m_name->installEventFilter(this);
    nameLine->addWidget(m_name);
    if (openShift != nullptr) {
        nameLine->addWidget(new PulseDot(this));
        // Both times are in milliseconds, so a start at 1,000,000 and a now of 4,600,000 give
        // 3,600,000, one hour. Without an open shift this label is never made and runningLabel()
        // stays null.
        m_running = new QLabel(formatWorkDuration(nowMs - openShift->startedAt, texts), this);
        m_running->setObjectName(QStringLiteral("staffRowRunning"));
        setStyleProperty(m_running, "mono", true);
        nameLine->addWidget(m_running);
    }
    nameLine->addStretch(1);
    text->addLayout(nameLine);
    m_details = new QLabel(staffRowDetails(member, stats, texts), this);
    m_details->setObjectName(QStringLiteral("staffRowDetails"));
    text->addWidget(m_details);
    // The stretch of 1 gives the text column all spare width, which keeps the buttons at the right
    // edge.
    row->addLayout(text, 1);

    if (openShift != nullptr) {
        m_shiftButton =
            new Button(texts.text(u"staff.endShift"), Button::Variant::Danger, Button::Size::Small, this);
        m_shiftButton->setIconName(QStringLiteral("stop"));
        // The id is copied into the lambda because the click comes long after the constructor,
        // when the `openShift` pointer may no longer be valid.
        const QString shiftId = openShift->id;
        connect(m_shiftButton, &Button::clicked, this,
                [this, shiftId] { Q_EMIT endShiftRequested(shiftId); });
    } else {
        m_shiftButton = new Button(texts.text(u"staff.startShift"), Button::Variant::Secondary,
                                   Button::Size::Small, this);
        m_shiftButton->setIconName(QStringLiteral("play"));
        connect(m_shiftButton, &Button::clicked, this, [this] { Q_EMIT startShiftRequested(m_staffId); });
    }
    m_shiftButton->setObjectName(QStringLiteral("staffShiftButton"));
    row->addWidget(m_shiftButton);

    m_delete = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, this);
    m_delete->setObjectName(QStringLiteral("staffRowDelete"));
    m_delete->setIconName(QStringLiteral("close"));
    m_delete->setToolTip(texts.text(u"staff.deleteStaff"));
    // The button has an icon but no text, so a screen reader would have nothing to read without
    // this name.
    m_delete->setAccessibleName(m_delete->toolTip());
    // Keeps its room while hidden, so the row does not shift under the pointer.
    QSizePolicy keepRoom = m_delete->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_delete->setSizePolicy(keepRoom);
    m_delete->hide();
    row->addWidget(m_delete);
    connect(m_delete, &Button::clicked, this, [this] { Q_EMIT deleteRequested(m_staffId); });
}

// Acts on the release of the left button over the two watched widgets; returning true ends the
// event there. Everything else goes on to the base class, so other buttons and event types keep
// their normal handling.
bool StaffMemberRow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_avatar || watched == m_name) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Q_EMIT openRequested(m_staffId);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// Moving onto a child of the row, such as the delete button itself, does not count as leaving the
// row in Qt, so the button stays visible while the pointer travels to it.
void StaffMemberRow::enterEvent(QEnterEvent* event) {
    m_delete->show();
    QFrame::enterEvent(event);
}

void StaffMemberRow::leaveEvent(QEvent* event) {
    m_delete->hide();
    QFrame::leaveEvent(event);
}

// The shift must be open for the running time to make sense, as the duration is counted from
// `startedAt` to `nowMs`. The avatar and name are plain here: no event filter is installed, so End
// is the row's one action.
ActiveShiftRow::ActiveShiftRow(const TextLookup& texts, const StaffMember& member, const Shift& shift,
                               qint64 nowMs, QWidget* parent)
    : QFrame(parent), m_shiftId(shift.id) {
    setObjectName(QStringLiteral("activeShiftRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(10);
    row->addWidget(new StaffAvatar(member.name, member.role, kPanelAvatar, this));
    auto* name = new QLabel(member.name, this);
    name->setObjectName(QStringLiteral("activeShiftName"));
    row->addWidget(name);
    row->addWidget(staffRoleBadge(member.role, texts, this));
    row->addStretch(1);
    m_duration = new QLabel(formatWorkDuration(nowMs - shift.startedAt, texts), this);
    m_duration->setObjectName(QStringLiteral("activeShiftDuration"));
    setStyleProperty(m_duration, "mono", true);
    row->addWidget(m_duration);
    m_end = new Button(texts.text(u"staff.endShift"), Button::Variant::Danger, Button::Size::Small, this);
    m_end->setObjectName(QStringLiteral("activeShiftEnd"));
    m_end->setIconName(QStringLiteral("stop"));
    row->addWidget(m_end);
    // Reads the id from the member copied at construction, so the row does not depend on the
    // `shift` reference afterwards.
    connect(m_end, &Button::clicked, this, [this] { Q_EMIT endShiftRequested(m_shiftId); });
}
