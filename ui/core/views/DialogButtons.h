#pragma once

#include <QString>

#include "ui/core/views/Button.h"

class QBoxLayout;
class QWidget;
class TextLookup;

// The buttons at the foot of a dialog's content: Cancel (`common.cancel`) and the confirming button, side by
// side at the right, Cancel first.
struct DialogButtons {
    Button* cancel = nullptr;
    Button* confirm = nullptr;
};

// Adds the row to `column`, the layout of `content`.
DialogButtons addDialogButtons(QBoxLayout* column, QWidget* content, const TextLookup& texts,
                               const QString& confirmText,
                               Button::Variant confirmVariant = Button::Variant::Primary);
