/*
 * Builds a page with nothing but its title, styled through the "role" property.
 */
#include "ui/core/views/EmptyScreen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/views/Theme.h"

EmptyScreen::EmptyScreen(const QString& title, QWidget* parent) : QFrame(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 28, 32, 28);
    auto* heading = new QLabel(title, this);
    setStyleProperty(heading, "role", QStringLiteral("title"));
    column->addWidget(heading);
    // Takes the remaining height, so the title stays at the top instead of being centred
    // vertically.
    column->addStretch(1);
}
