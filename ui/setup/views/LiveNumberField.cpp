/*
 * Keeps one line edit and one stored number in step in both directions. Typing goes through
 * edited() to the store callback, leaving the field normalises its text in left(), and outside
 * changes arrive through sync().
 */
#include "ui/setup/views/LiveNumberField.h"

#include <QLineEdit>

#include "ui/core/Format.h"
#include "ui/core/views/FieldRefusal.h"

LiveNumberField::LiveNumberField(QLineEdit* field, FieldRefusal* refusal, Quantity quantity,
                                 std::function<double()> stored, std::function<void(double)> store,
                                 QObject* parent)
    : QObject(parent),
      m_field(field),
      m_refusal(refusal),
      m_quantity(quantity),
      m_stored(std::move(stored)),
      m_store(std::move(store)) {
    // textEdited fires only for the operator's typing, so the setText() calls below do not store
    // anything.
    connect(m_field, &QLineEdit::textEdited, this, &LiveNumberField::edited);
    connect(m_field, &QLineEdit::editingFinished, this, &LiveNumberField::left);
}

void LiveNumberField::edited(const QString& text) {
    if (!m_before) {
        m_before = m_stored();
    }
    const TypedNumber typed = checkTypedNumber(text, m_quantity);
    if (m_refusal->showCheck(typed)) {
        m_store(typed.valueOrZero());
    } else if (m_stored() != *m_before) {
        // With 50 stored, typing 2 and then 20 stores both; if the next digit is refused, 50 is
        // stored again. m_before lasts until left() clears it.
        m_store(*m_before);
    }
}

void LiveNumberField::left() {
    m_before.reset();
    const QString text = formatPlainNumber(usableValue(m_stored(), m_quantity));
    if (m_field->text() != text) {
        m_field->setText(text);
    }
}

void LiveNumberField::release() {
    m_field->disconnect(this);
}

void LiveNumberField::sync() {
    const double value = m_stored();
    const QString text = formatPlainNumber(usableValue(value, m_quantity));
    if (m_field->text() == text) {
        return;
    }
    if (m_field->hasFocus()) {
        const TypedNumber typed = checkTypedNumber(m_field->text(), m_quantity);
        if (typed.isRefused() || typed.valueOrZero() == value) {
            return;
        }
    }
    m_field->setText(text);
}
