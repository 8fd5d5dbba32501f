/*
 * Builds a modal with one text field and a cancel/confirm pair, and keeps the confirm button
 * enabled only while the trimmed text is not empty. Enter in the field and a click on the confirm
 * button both end in submit(), which clears the field before it emits the name and the close
 * request. Cancelling leaves the field alone, so typedText() still returns what was entered.
 */
#include "ui/setup/views/SaveTemplateDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/core/views/DialogButtons.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

SaveTemplateDialog::SaveTemplateDialog(QWidget* anchor, const TextLookup& texts, const QString& typedText)
    : Modal(anchor, texts.text(u"blindStructure.saveTemplate")) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* label = new QLabel(texts.text(u"blindStructure.templateName"), content);
    setStyleProperty(label, "role", QStringLiteral("label"));
    m_name = new QLineEdit(typedText, content);
    m_name->setObjectName(QStringLiteral("templateNameInput"));
    label->setBuddy(m_name);
    column->addWidget(label);
    column->addWidget(m_name);
    auto* note = new QLabel(texts.text(u"blindStructure.saveWithConfig"), content);
    setStyleProperty(note, "role", QStringLiteral("muted"));
    column->addWidget(note);
    column->addSpacing(10);

    const DialogButtons buttons = addDialogButtons(column, content, texts, texts.text(u"common.save"));
    m_cancel = buttons.cancel;
    m_save = buttons.confirm;
    content->ensurePolished();  // the panel is sized from the content's hint, which the style sheet changes
    setContent(content);

    const auto updateSave = [this] { m_save->setEnabled(!m_name->text().trimmed().isEmpty()); };
    // textChanged reports later edits only, so the state for the prefilled text is set here by
    // hand.
    updateSave();
    connect(m_name, &QLineEdit::textChanged, this, updateSave);
    connect(m_name, &QLineEdit::returnPressed, this, &SaveTemplateDialog::submit);
    connect(m_save, &Button::clicked, this, &SaveTemplateDialog::submit);
    connect(m_cancel, &Button::clicked, this, &Modal::closeRequested);
}

QString SaveTemplateDialog::typedText() const {
    return m_name->text();
}

void SaveTemplateDialog::openForTyping() {
    open();
    m_name->setFocus(Qt::PopupFocusReason);
    // With everything selected, the first keystroke replaces the offered name.
    m_name->selectAll();
}

void SaveTemplateDialog::submit() {
    const QString name = m_name->text().trimmed();
    // Enter gets here even while the button is disabled, so blank input is checked again.
    if (name.isEmpty()) {
        return;
    }
    // The trimmed copy is taken first; a handler of either signal that asks for typedText() then
    // finds it empty.
    m_name->clear();
    Q_EMIT saveRequested(name);
    Q_EMIT closeRequested();
}
