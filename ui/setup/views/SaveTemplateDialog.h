#pragma once

#include "ui/core/views/Modal.h"

class Button;
class QLineEdit;
class TextLookup;

// Asks for a template's name. Save (or Enter) with a name that is not blank emits saveRequested() with the
// trimmed name and then closeRequested(); Cancel only closes, and typedText() tells the owner what to offer
// next time.
class SaveTemplateDialog final : public Modal {
    Q_OBJECT

public:
    SaveTemplateDialog(QWidget* anchor, const TextLookup& texts, const QString& typedText = QString());

    QLineEdit* nameInput() const { return m_name; }
    Button* saveButton() const { return m_save; }
    Button* cancelButton() const { return m_cancel; }
    QString typedText() const;

    // Opens and puts the cursor in the name.
    void openForTyping();

Q_SIGNALS:
    void saveRequested(const QString& name);

private:
    void submit();

    QLineEdit* m_name = nullptr;
    Button* m_save = nullptr;
    Button* m_cancel = nullptr;
};
