#pragma once

#include <QList>

#include "ui/core/views/Modal.h"
#include "ui/staff/StaffForm.h"

class Button;
class FieldRefusal;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class TextLookup;

// The form of a staff member, for adding one or editing one: name (Enter saves), role, phone, payment type,
// rate (its label follows the type) and notes. Save emits submitted() with the values as typed; the owner
// stores them and closes the dialog (or shows an error in it). Adding needs a name: Save stays disabled while
// the name is blank. Cancel, Escape, the backdrop and the cross emit closeRequested() only.
class StaffFormDialog final : public Modal {
    Q_OBJECT

public:
    enum class Purpose { Add, Edit };

    StaffFormDialog(QWidget* anchor, const TextLookup& texts, Purpose purpose,
                    const StaffFormValues& initial = StaffFormValues());

    Purpose purpose() const { return m_purpose; }
    StaffFormValues values() const;

    QLineEdit* nameInput() const { return m_name; }
    QLineEdit* phoneInput() const { return m_phone; }
    QLineEdit* rateInput() const { return m_rate; }
    // Under the rate: why it was refused (negative, beyond the largest amount); Save waits for a rate it
    // takes.
    FieldRefusal* rateRefusal() const { return m_rateRefusal; }
    QLineEdit* notesInput() const { return m_notes; }
    QLabel* rateLabel() const { return m_rateLabel; }
    Button* roleButton(StaffRole role) const;
    Button* paymentButton(PaymentType type) const;
    Button* saveButton() const { return m_save; }
    Button* cancelButton() const { return m_cancel; }

    // Opens with the cursor in the name.
    void openForTyping();
    // A line in red above the buttons saying why the form was not stored; empty hides it.
    void showError(const QString& message);
    QLabel* errorLabel() const { return m_error; }

Q_SIGNALS:
    void submitted(const StaffFormValues& typed);

private:
    QLineEdit* addField(QWidget* content, QVBoxLayout* column, const QString& label, const QString& text,
                        const char* objectName, QLabel** captionOut = nullptr);
    void chooseRole(StaffRole role);
    void choosePayment(PaymentType type);
    void submit();
    void updateSave();

    const TextLookup& m_texts;
    Purpose m_purpose;
    StaffRole m_role;
    PaymentType m_payment;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_rate = nullptr;
    FieldRefusal* m_rateRefusal = nullptr;
    QLineEdit* m_notes = nullptr;
    QLabel* m_rateLabel = nullptr;
    QList<Button*> m_roleButtons;     // in the role table's order
    QList<Button*> m_paymentButtons;  // hourly, daily
    QLabel* m_error = nullptr;
    Button* m_save = nullptr;
    Button* m_cancel = nullptr;
};
