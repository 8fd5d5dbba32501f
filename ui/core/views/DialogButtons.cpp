/*
 * Builds the button row and hands both buttons back unconnected, so the caller must wire up their
 * clicks. The buttons are children of `content`, which deletes them; the returned struct only
 * points to them.
 */
#include "ui/core/views/DialogButtons.h"

#include <QBoxLayout>

#include "ui/i18n/TextLookup.h"

DialogButtons addDialogButtons(QBoxLayout* column, QWidget* content, const TextLookup& texts,
                               const QString& confirmText, Button::Variant confirmVariant) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // The stretch takes up all spare width, which pushes the buttons to the right.
    row->addStretch(1);
    DialogButtons buttons;
    buttons.cancel =
        new Button(texts.text(u"common.cancel"), Button::Variant::Secondary, Button::Size::Medium, content);
    buttons.confirm = new Button(confirmText, confirmVariant, Button::Size::Medium, content);
    row->addWidget(buttons.cancel);
    row->addWidget(buttons.confirm);
    // The row was made without a parent; adding it here gives it to `column`.
    column->addLayout(row);
    return buttons;
}
