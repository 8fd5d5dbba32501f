#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "ui/core/AmountCheck.h"

class FieldRefusal;
class QLineEdit;

// A number field of a form that stores every keystroke (the setup cards, the cash settings). Each edit is
// checked by the forms' rule and stored at once when taken. A refused number says why under the field and
// puts back the value the field held when the operator began typing: the digits typed on the way (2, 20, 200
// ... of a refused 2 000 000 000 000) were stored as they came. Leaving the field shows what it took.
class LiveNumberField final : public QObject {
    Q_OBJECT

public:
    LiveNumberField(QLineEdit* field, FieldRefusal* refusal, Quantity quantity,
                    std::function<double()> stored, std::function<void(double)> store, QObject* parent);

    // Shows the stored value, held within the quantity's range (an older kept state may hold anything). While
    // the operator types, text that already reads as that value, or that was refused, stays: rewriting it
    // would fight the typing.
    void sync();

    // Stops following the field. A form calls it as it is taken down: a field with the focus reports
    // "editing finished" then, when the form is no longer whole.
    void release();

    QLineEdit* field() const { return m_field; }
    FieldRefusal* refusal() const { return m_refusal; }

private:
    void edited(const QString& text);
    void left();

    QLineEdit* m_field;
    FieldRefusal* m_refusal;
    Quantity m_quantity;
    std::function<double()> m_stored;
    std::function<void(double)> m_store;
    // The stored value when the operator began typing; none between edits.
    std::optional<double> m_before;
};
