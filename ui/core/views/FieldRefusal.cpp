/*
 * Ties an error line to a number field. showCheck(), showReason() and clear() all end in
 * showReason(), which sets the text, the visibility and the field's "invalid" property together,
 * so line and outline cannot disagree.
 */
#include "ui/core/views/FieldRefusal.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/core/views/Theme.h"

// The texts are kept by reference and the field by plain pointer, so both must outlive the calls
// made on this label.
FieldRefusal::FieldRefusal(QLineEdit* field, const TextLookup& texts, QWidget* parent)
    : QLabel(parent), m_field(field), m_texts(texts) {
    setObjectName(QStringLiteral("fieldRefusal"));
    setStyleProperty(this, "role", QStringLiteral("error"));
    setWordWrap(true);
    hide();
}

bool FieldRefusal::showCheck(const TypedNumber& typed) {
    if (!typed.isRefused()) {
        clear();
        return true;
    }
    showReason(refusalText(typed, m_texts));
    return false;
}

// An empty reason is the way to lift a refusal: it hides the line and resets the outline.
void FieldRefusal::showReason(const QString& reason) {
    setText(reason);
    setVisible(!reason.isEmpty());
    setStyleProperty(m_field, "invalid", !reason.isEmpty());
}

void FieldRefusal::clear() {
    showReason(QString());
}

QWidget* fieldWithRefusal(QLineEdit* field, FieldRefusal* refusal, QWidget* parent) {
    auto* cell = new QWidget(parent);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Adding them to the layout makes both widgets children of the cell, whatever parent they had
    // before.
    column->addWidget(field);
    column->addWidget(refusal);
    return cell;
}
