#pragma once

#include "ui/core/views/Modal.h"
#include "ui/database/PlayerForm.h"

class Button;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class TextLookup;

// The form of a database player, for adding one or editing one. Save, or Enter in any field, emits
// submitted() with the texts as typed; the owner stores them and closes the dialog (or shows an error in it).
// Adding needs a name: Save stays disabled while the name is blank. Cancel, Escape, the backdrop and the
// cross emit closeRequested() only.
class PlayerFormDialog final : public Modal {
    Q_OBJECT

public:
    enum class Purpose { Add, Edit };

    PlayerFormDialog(QWidget* anchor, const TextLookup& texts, Purpose purpose,
                     const PlayerFormValues& initial = PlayerFormValues());

    Purpose purpose() const { return m_purpose; }
    PlayerFormValues values() const;

    QLineEdit* nameInput() const { return m_name; }
    QLineEdit* nicknameInput() const { return m_nickname; }
    QLineEdit* phoneInput() const { return m_phone; }
    QLineEdit* notesInput() const { return m_notes; }
    Button* saveButton() const { return m_save; }
    Button* cancelButton() const { return m_cancel; }
    QLabel* errorLabel() const { return m_error; }

    // Opens with the cursor in the name.
    void openForTyping();
    // A line in red above the buttons saying why the form was not stored; empty hides it.
    void showError(const QString& message);

Q_SIGNALS:
    void submitted(const PlayerFormValues& typed);

private:
    QLineEdit* addField(QWidget* content, QVBoxLayout* column, const QString& label, const QString& text,
                        const char* objectName);
    void submit();
    void updateSave();

    Purpose m_purpose;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_nickname = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_notes = nullptr;
    QLabel* m_error = nullptr;
    Button* m_save = nullptr;
    Button* m_cancel = nullptr;
};
