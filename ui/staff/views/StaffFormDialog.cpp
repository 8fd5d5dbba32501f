/*
 * Builds a modal form for a staff member and reports what was typed, without storing it. The role
 * and the payment type live in members set by their buttons, while the other values stay in the
 * text fields; values() joins the two. Edits of the name or the rate run updateSave(), which shows
 * the rate's refusal and switches Save on or off. Both Enter in the name and a click on Save go
 * through submit(), which relies on that switch.
 */
#include "ui/staff/views/StaffFormDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/club/StaffRoles.h"
#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/DialogButtons.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

namespace {
// The order is relied on by position: paymentButton() and choosePayment() take button 0 as hourly
// and button 1 as daily.
constexpr PaymentType kPaymentTypes[] = {PaymentType::Hourly, PaymentType::Daily};

// A role that is not in the table gives 0, the first role, so the result can index the buttons.
int roleIndex(StaffRole role) {
    for (std::size_t i = 0; i < kStaffRolesInOrder.size(); ++i) {
        if (kStaffRolesInOrder[i] == role) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

QLabel* fieldCaption(const QString& text, QWidget* parent) {
    auto* caption = new QLabel(text, parent);
    setStyleProperty(caption, "role", QStringLiteral("label"));
    return caption;
}
}  // namespace

StaffFormDialog::StaffFormDialog(QWidget* anchor, const TextLookup& texts, Purpose purpose,
                                 const StaffFormValues& initial)
    : Modal(anchor, texts.text(purpose == Purpose::Add ? u"staff.addStaff" : u"staff.editStaff")),
      m_texts(texts),
      m_purpose(purpose),
      m_role(initial.role),
      m_payment(initial.paymentType) {
    setObjectName(QStringLiteral("staffFormDialog"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    m_name = addField(content, column, texts.text(u"staff.name") + QStringLiteral(" *"), initial.name,
                      "staffNameInput");

    column->addSpacing(6);
    column->addWidget(fieldCaption(texts.text(u"staff.role"), content));
    auto* roles = new QHBoxLayout;
    roles->setSpacing(6);
    for (const StaffRole role : kStaffRolesInOrder) {
        auto* button = new Button(texts.text(staffRoleTextKey(role)), Button::Variant::Secondary,
                                  Button::Size::Small, content);
        button->setObjectName(QStringLiteral("staffRoleOption"));
        setStyleProperty(button, "roleTone", staffRoleTone(role));
        roles->addWidget(button, 1);
        m_roleButtons.append(button);
        // The role is captured by value, because the loop variable is gone by the time of a click.
        connect(button, &Button::clicked, this, [this, role] { chooseRole(role); });
    }
    column->addLayout(roles);

    m_phone = addField(content, column, texts.text(u"staff.phone"), initial.phone, "staffPhoneInput");

    column->addSpacing(6);
    column->addWidget(fieldCaption(texts.text(u"staff.paymentType"), content));
    auto* payments = new QHBoxLayout;
    payments->setSpacing(6);
    for (const PaymentType type : kPaymentTypes) {
        auto* button = new Button(texts.text(type == PaymentType::Hourly ? u"staff.hourly" : u"staff.daily"),
                                  Button::Variant::Secondary, Button::Size::Small, content);
        button->setObjectName(QStringLiteral("staffPaymentOption"));
        payments->addWidget(button, 1);
        m_paymentButtons.append(button);
        connect(button, &Button::clicked, this, [this, type] { choosePayment(type); });
    }
    column->addLayout(payments);

    // The caption starts empty and is handed back in m_rateLabel; choosePayment() writes its text,
    // now and at each change of type.
    m_rate = addField(content, column, QString(), initial.rate, "staffRateInput", &m_rateLabel);
    m_rate->setPlaceholderText(QStringLiteral("0"));
    m_rateRefusal = new FieldRefusal(m_rate, texts, content);
    column->addWidget(m_rateRefusal);
    m_notes = addField(content, column, texts.text(u"staff.notes"), initial.notes, "staffNotesInput");

    m_error = new QLabel(content);
    setStyleProperty(m_error, "role", QStringLiteral("error"));
    m_error->setWordWrap(true);
    m_error->hide();
    column->addSpacing(6);
    column->addWidget(m_error);
    column->addSpacing(6);

    const DialogButtons buttons = addDialogButtons(column, content, texts, texts.text(u"common.save"));
    m_cancel = buttons.cancel;
    m_save = buttons.confirm;
    // These run only after all the buttons and the rate's caption exist, since they index the
    // button lists and write to the caption. They mark the initial choices as active.
    chooseRole(m_role);
    choosePayment(m_payment);
    content->ensurePolished();  // the panel is sized from the content's hint, which the style sheet changes
    setContent(content);

    // The fields got their initial text before anything was connected, so Save and the rate's
    // refusal need this first check by hand.
    updateSave();
    connect(m_name, &QLineEdit::textChanged, this, &StaffFormDialog::updateSave);
    connect(m_rate, &QLineEdit::textChanged, this, &StaffFormDialog::updateSave);
    // Leaving the rate shows the number it took ("1e6" is 1, "1000.5 uah" is 1000.5); a refused rate stays
    // as typed, with its reason, for correcting.
    connect(m_rate, &QLineEdit::editingFinished, this, [this] {
        // Setting the text fires textChanged, so updateSave() checks the rewritten rate too. A
        // text already in plain form is left untouched.
        const TypedNumber typed = checkTypedRate(values());
        if (typed.value) {
            const QString taken = formatPlainNumber(*typed.value);
            if (m_rate->text() != taken) {
                m_rate->setText(taken);
            }
        }
    });
    connect(m_name, &QLineEdit::returnPressed, this, &StaffFormDialog::submit);
    connect(m_save, &Button::clicked, this, &StaffFormDialog::submit);
    connect(m_cancel, &Button::clicked, this, &Modal::closeRequested);
}

// Adds a caption with its field below it and returns the field. The gap above is left out when the
// column is still empty, so the first field sits at the very top.
QLineEdit* StaffFormDialog::addField(QWidget* content, QVBoxLayout* column, const QString& label,
                                     const QString& text, const char* objectName, QLabel** captionOut) {
    QLabel* caption = fieldCaption(label, content);
    auto* field = new QLineEdit(text, content);
    field->setObjectName(QString::fromLatin1(objectName));
    if (captionOut != nullptr) {
        *captionOut = caption;
    }
    caption->setBuddy(field);
    if (column->count() > 0) {
        column->addSpacing(6);
    }
    column->addWidget(caption);
    column->addWidget(field);
    return field;
}

Button* StaffFormDialog::roleButton(StaffRole role) const {
    return m_roleButtons.value(roleIndex(role));
}

Button* StaffFormDialog::paymentButton(PaymentType type) const {
    return m_paymentButtons.value(type == PaymentType::Hourly ? 0 : 1);
}

// Sets the property on each button, not just the chosen one, so that the previous choice loses its
// mark.
void StaffFormDialog::chooseRole(StaffRole role) {
    m_role = role;
    for (std::size_t i = 0; i < kStaffRolesInOrder.size(); ++i) {
        setStyleProperty(m_roleButtons[static_cast<int>(i)], "active", kStaffRolesInOrder[i] == role);
    }
}

void StaffFormDialog::choosePayment(PaymentType type) {
    m_payment = type;
    setStyleProperty(m_paymentButtons[0], "active", type == PaymentType::Hourly);
    setStyleProperty(m_paymentButtons[1], "active", type == PaymentType::Daily);
    m_rateLabel->setText(
        m_texts.text(type == PaymentType::Hourly ? u"staff.hourlyRate" : u"staff.dailyRate"));
}

// The values are given by position, so their order must match the members of StaffFormValues. The
// texts are passed as typed, with no trimming or parsing.
StaffFormValues StaffFormDialog::values() const {
    return {m_name->text(), m_role, m_phone->text(), m_payment, m_rate->text(), m_notes->text()};
}

void StaffFormDialog::openForTyping() {
    open();
    m_name->setFocus(Qt::PopupFocusReason);
    // With an existing name selected, typing replaces it.
    m_name->selectAll();
}

// Edits do not clear the message; it stays until the next call.
void StaffFormDialog::showError(const QString& message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

void StaffFormDialog::updateSave() {
    const StaffFormValues typed = values();
    // The check is made on its own line, not inside the condition below, so the refusal under the
    // rate is brought up to date even when the name alone would keep Save disabled.
    const bool rateAcceptable = m_rateRefusal->showCheck(checkTypedRate(typed));
    // Only adding asks canAddStaff(); when editing, an acceptable rate is enough.
    m_save->setEnabled(rateAcceptable && (m_purpose == Purpose::Edit || canAddStaff(typed)));
}

void StaffFormDialog::submit() {
    // Enter in the name field comes here without passing the button, so its disabled state has to
    // be checked again.
    if (!m_save->isEnabled()) {
        return;
    }
    Q_EMIT submitted(values());
}
