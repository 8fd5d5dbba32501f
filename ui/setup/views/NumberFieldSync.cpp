/*
 * Writes a stored number into an input field, sparing focused text that already parses to it.
 */
#include "ui/setup/views/NumberFieldSync.h"

#include <QLineEdit>

#include "ui/core/Format.h"
#include "ui/core/NumberInput.h"

void syncNumberField(QLineEdit* field, double value) {
    const QString text = formatPlainNumber(value);
    if (field->text() == text) {
        return;
    }
    const double shown = static_cast<double>(parseWholeNumber(field->text()));
    // Without focus, "150.75" gives way to the stored 150.
    if (!field->hasFocus() || shown != value) {
        field->setText(text);
    }
}
