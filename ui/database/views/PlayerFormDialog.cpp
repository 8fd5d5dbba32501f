/*
 * Collects the four texts of a player and hands them to the owner through submitted(), without
 * storing or closing anything itself. The name field drives updateSave(), which enables or
 * disables Save; submit() then relies on that button state, so the rule for what may be sent is
 * held in one place. A refusal by the owner comes back through showError() while the typed texts
 * remain in the fields.
 */
#include "ui/database/views/PlayerFormDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/core/views/DialogButtons.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

PlayerFormDialog::PlayerFormDialog(QWidget* anchor, const TextLookup& texts, Purpose purpose,
                                   const PlayerFormValues& initial)
    : Modal(anchor, texts.text(purpose == Purpose::Add ? u"database.addPlayer" : u"database.editPlayer")),
      m_purpose(purpose) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // The star marks the name as required, which it is only when adding.
    const QString nameLabel =
        texts.text(u"database.name") + (purpose == Purpose::Add ? QStringLiteral(" *") : QString());
    m_name = addField(content, column, nameLabel, initial.name, "playerNameInput");
    m_nickname =
        addField(content, column, texts.text(u"database.nickname"), initial.nickname, "playerNicknameInput");
    m_phone = addField(content, column, texts.text(u"database.phone"), initial.phone, "playerPhoneInput");
    m_notes = addField(content, column, texts.text(u"database.notes"), initial.notes, "playerNotesInput");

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
    content->ensurePolished();  // the panel is sized from the content's hint, which the style sheet changes
    setContent(content);

    // The fields were filled before the connection below exists, so the first state of Save has to
    // be set by hand.
    updateSave();
    connect(m_name, &QLineEdit::textChanged, this, &PlayerFormDialog::updateSave);
    for (QLineEdit* field : {m_name, m_nickname, m_phone, m_notes}) {
        connect(field, &QLineEdit::returnPressed, this, &PlayerFormDialog::submit);
    }
    connect(m_save, &Button::clicked, this, &PlayerFormDialog::submit);
    connect(m_cancel, &Button::clicked, this, &Modal::closeRequested);
}

QLineEdit* PlayerFormDialog::addField(QWidget* content, QVBoxLayout* column, const QString& label,
                                      const QString& text, const char* objectName) {
    auto* caption = new QLabel(label, content);
    setStyleProperty(caption, "role", QStringLiteral("label"));
    auto* field = new QLineEdit(text, content);
    field->setObjectName(QString::fromLatin1(objectName));
    caption->setBuddy(field);
    // The first field gets no extra gap above it, since the column is still empty then.
    if (column->count() > 0) {
        column->addSpacing(6);
    }
    column->addWidget(caption);
    column->addWidget(field);
    return field;
}

// The order must match the members of PlayerFormValues. The texts are passed on untrimmed.
PlayerFormValues PlayerFormDialog::values() const {
    return {m_name->text(), m_nickname->text(), m_phone->text(), m_notes->text()};
}

void PlayerFormDialog::openForTyping() {
    open();
    m_name->setFocus(Qt::PopupFocusReason);
    // The whole name is selected, so when editing, the first key typed replaces it.
    m_name->selectAll();
}

void PlayerFormDialog::showError(const QString& message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

void PlayerFormDialog::updateSave() {
    // Editing never blocks Save, even with a blank name; what to do with that is up to the
    // receiver of submitted().
    m_save->setEnabled(m_purpose == Purpose::Edit || canAddPlayer(values()));
}

void PlayerFormDialog::submit() {
    // Enter in a field gets here even while Save is disabled, so the button's state is checked
    // again.
    if (!m_save->isEnabled()) {
        return;
    }
    Q_EMIT submitted(values());
}
