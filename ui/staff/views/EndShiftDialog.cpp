/*
 * Shows what closing a shift would pay and reports the user's decision by signal; it changes no
 * stored data itself. The constructor copies what it needs from the member and the shift, builds
 * the widgets and calls refresh(), which rewrites the texts and decides whether the End button is
 * enabled. Switching mode, typing and confirming come back through refresh(), so the shown amount
 * and the button follow one check. A daily member gets no hour widgets, so code that touches those
 * is guarded by the payment type.
 */
#include "ui/staff/views/EndShiftDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "src/base/Clock.h"
#include "src/base/Rounding.h"
#include "ui/club/StaffPay.h"
#include "ui/club/StaffRoles.h"
#include "ui/core/AmountCheck.h"
#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/DialogButtons.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/staff/StaffTexts.h"
#include "ui/staff/views/StaffMarks.h"

namespace {
// Hours typed at closing: a decimal number, refused below 0 or beyond the largest duration.
TypedNumber typedHours(const QString& text) {
    return checkTypedNumber(text, Quantity::Duration, Fractions::Kept);
}
}  // namespace

// `texts` and `clock` are kept by reference and must outlive the dialog, while the member's terms
// and the shift's id and start are copied, so later edits to those records do not show here.
EndShiftDialog::EndShiftDialog(QWidget* anchor, const TextLookup& texts, const Clock& clock,
                               const StaffMember& member, const Shift& shift)
    : Modal(anchor, texts.text(u"staff.endShiftDialog")),
      m_texts(texts),
      m_clock(clock),
      m_shiftId(shift.id),
      m_startedAt(shift.startedAt),
      m_memberPayment(member.paymentType),
      m_memberRate(member.rate),
      m_roleText(texts.text(staffRoleTextKey(member.role))) {
    setObjectName(QStringLiteral("endShiftDialog"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    column->addWidget(buildMemberBox(texts, member));
    if (m_memberPayment == PaymentType::Hourly) {
        column->addWidget(buildHourlyChoice(texts));
    } else {
        auto* daily = new QLabel(
            texts.text(u"staff.daily") + QStringLiteral(": ") + staffMoneyText(m_memberRate), content);
        daily->setObjectName(QStringLiteral("endShiftDailyLine"));
        column->addWidget(daily);
    }

    auto* payBox = new QFrame(content);
    payBox->setObjectName(QStringLiteral("payableBox"));
    auto* payRow = new QHBoxLayout(payBox);
    payRow->setContentsMargins(14, 10, 14, 10);
    auto* payCaption = new QLabel(texts.text(u"staff.calculatedPay"), payBox);
    payCaption->setObjectName(QStringLiteral("payableCaption"));
    m_payable = new QLabel(payBox);
    m_payable->setObjectName(QStringLiteral("payableAmount"));
    payRow->addWidget(payCaption);
    payRow->addStretch(1);
    payRow->addWidget(m_payable);
    column->addWidget(payBox);

    const DialogButtons buttons = addDialogButtons(column, content, texts, texts.text(u"staff.endShift"));
    m_cancel = buttons.cancel;
    m_end = buttons.confirm;
    m_end->setIconName(QStringLiteral("stop"));
    content->ensurePolished();
    setContent(content);

    connect(m_cancel, &Button::clicked, this, &Modal::closeRequested);
    connect(m_end, &Button::clicked, this, &EndShiftDialog::confirm);
    // Comes last because refresh() writes to m_memberLine, m_payable and m_end, which exist only
    // after the building above.
    refresh();
}

QWidget* EndShiftDialog::buildMemberBox(const TextLookup& texts, const StaffMember& member) {
    Q_UNUSED(texts);
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("endShiftMember"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(new StaffAvatar(member.name, member.role, 40, box));
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* name = new QLabel(member.name, box);
    name->setObjectName(QStringLiteral("endShiftName"));
    // Left empty here: refresh() fills it, since it carries the running duration.
    m_memberLine = new QLabel(box);
    setStyleProperty(m_memberLine, "role", QStringLiteral("muted"));
    text->addWidget(name);
    text->addWidget(m_memberLine);
    row->addLayout(text, 1);
    return box;
}

QWidget* EndShiftDialog::buildHourlyChoice(const TextLookup& texts) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* caption = new QLabel(texts.text(u"staff.hoursWorked"), box);
    setStyleProperty(caption, "role", QStringLiteral("label"));
    column->addWidget(caption);

    auto* choice = new QHBoxLayout;
    choice->setSpacing(8);
    m_autoButton =
        new Button(texts.text(u"staff.autoFromTimer"), Button::Variant::Secondary, Button::Size::Medium, box);
    m_autoButton->setObjectName(QStringLiteral("hoursModeOption"));
    // The hours on the clock sit under the button's own text.
    auto* autoColumn = new QVBoxLayout(m_autoButton);
    autoColumn->setContentsMargins(0, 0, 0, 6);
    autoColumn->addStretch(1);
    m_autoHours = new QLabel(m_autoButton);
    m_autoHours->setObjectName(QStringLiteral("autoHours"));
    m_autoHours->setAlignment(Qt::AlignHCenter);
    // Without this the label would take clicks that land on the hours, and the button under it
    // would not switch the mode.
    m_autoHours->setAttribute(Qt::WA_TransparentForMouseEvents);
    autoColumn->addWidget(m_autoHours);
    m_manualButton =
        new Button(texts.text(u"staff.manualInput"), Button::Variant::Secondary, Button::Size::Medium, box);
    m_manualButton->setObjectName(QStringLiteral("hoursModeOption"));
    // The two halves share the panel's width whatever their texts ask for.
    for (Button* option : {m_autoButton, m_manualButton}) {
        option->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        option->setMinimumWidth(0);
    }
    choice->addWidget(m_autoButton, 1);
    choice->addWidget(m_manualButton, 1);
    column->addLayout(choice);

    m_hoursInput = new QLineEdit(box);
    m_hoursInput->setObjectName(QStringLiteral("manualHoursInput"));
    m_hoursInput->setPlaceholderText(QStringLiteral("0"));
    m_hoursInput->hide();
    column->addWidget(m_hoursInput);
    m_hoursRefusal = new FieldRefusal(m_hoursInput, texts, box);
    column->addWidget(m_hoursRefusal);

    connect(m_autoButton, &Button::clicked, this, [this] { setManual(false); });
    connect(m_manualButton, &Button::clicked, this, [this] { setManual(true); });
    // Each change of the text re-runs the check, while Return goes straight to confirm(), which
    // repeats the check for itself.
    connect(m_hoursInput, &QLineEdit::textChanged, this, &EndShiftDialog::refresh);
    connect(m_hoursInput, &QLineEdit::returnPressed, this, &EndShiftDialog::confirm);
    return box;
}

void EndShiftDialog::setManual(bool manual) {
    // A daily member has no m_hoursInput, so the early return prevents a null access and keeps
    // m_manual false for that layout.
    if (m_memberPayment != PaymentType::Hourly) {
        return;
    }
    m_manual = manual;
    m_hoursInput->setVisible(manual);
    if (manual) {
        m_hoursInput->setFocus(Qt::OtherFocusReason);
    }
    refresh();
}

double EndShiftDialog::hours() const {
    if (m_manual) {
        const TypedNumber typed = typedHours(m_hoursInput->text());
        // Refused text counts as 0 hours, which keeps payable() defined; refresh() shows a dash
        // instead of that pay.
        return typed.isRefused() ? 0.0 : typed.valueOrZero();
    }
    // Kept as an unrounded fraction, so 90 minutes count as 1.5 and payable() works from the exact
    // time, not from the one decimal shown on the button.
    return static_cast<double>(m_clock.nowMs() - m_startedAt) / static_cast<double>(kMsPerHour);
}

double EndShiftDialog::payable() const {
    return shiftPay(m_memberPayment, m_memberRate, hours());
}

void EndShiftDialog::refresh() {
    // One reading of the clock serves the duration line and the hours on the button, so the two
    // agree within a refresh.
    const qint64 elapsedMs = m_clock.nowMs() - m_startedAt;
    m_memberLine->setText(m_roleText + QStringLiteral(" · ") + formatWorkDuration(elapsedMs, m_texts) +
                          QStringLiteral(" · ") + staffRateText(m_memberRate, m_memberPayment, m_texts));
    bool acceptable = true;
    // The hour widgets are null for a daily member; `acceptable` then stays true and the End
    // button remains enabled.
    if (m_memberPayment == PaymentType::Hourly) {
        const double elapsedHours = static_cast<double>(elapsedMs) / static_cast<double>(kMsPerHour);
        // Rounds to one decimal for display only: 4.26 hours become 42.6, then 43, then 4.3.
        m_autoHours->setText(staffHoursText(roundHalfUp(elapsedHours * 10) / 10, m_texts));
        setStyleProperty(m_autoButton, "active", !m_manual);
        setStyleProperty(m_manualButton, "active", m_manual);
        if (m_manual) {
            acceptable = m_hoursRefusal->showCheck(typedHours(m_hoursInput->text()));
        } else {
            m_hoursRefusal->clear();  // the clock's hours are never refused
        }
    }
    m_end->setEnabled(acceptable);
    m_payable->setText(acceptable ? staffMoneyText(payable()) : QStringLiteral("—"));
}

void EndShiftDialog::confirm() {
    // Return in the hours field gets here without the button, so the state is refreshed first and
    // the disabled button then stops refused hours.
    refresh();
    if (!m_end->isEnabled()) {
        return;
    }
    // Stays empty for hours on the clock or a daily member, which tells the receiver that nothing
    // was typed; a 0 typed by hand is sent as 0.
    std::optional<double> typed;
    if (m_manual && m_memberPayment == PaymentType::Hourly) {
        typed = hours();
    }
    // The result goes out before the close request, so a directly connected receiver has it before
    // the dialog is asked to close.
    Q_EMIT endConfirmed(m_shiftId, typed);
    Q_EMIT closeRequested();
}
