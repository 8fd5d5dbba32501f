#pragma once

#include <QLabel>

#include "ui/core/AmountCheck.h"

class QLineEdit;
class TextLookup;

// The one short red line under a number field that says why the field did not take what was typed, with the
// field's red outline. Both stay until the field takes a number again, so a refusal is still explained
// after the field has gone back to what it holds.
class FieldRefusal final : public QLabel {
    Q_OBJECT

public:
    FieldRefusal(QLineEdit* field, const TextLookup& texts, QWidget* parent = nullptr);

    // Shows the check's reason, or lifts it when the check took the number; true when it was taken.
    bool showCheck(const TypedNumber& typed);
    // Shows a reason of the form's own (a sale must be above 0).
    void showReason(const QString& reason);
    void clear();

    QLineEdit* field() const { return m_field; }
    bool isRefusing() const { return !text().isEmpty(); }

private:
    QLineEdit* m_field = nullptr;
    const TextLookup& m_texts;
};

// The field with its refusal line under it, for forms that lay a field out as one cell.
QWidget* fieldWithRefusal(QLineEdit* field, FieldRefusal* refusal, QWidget* parent);
