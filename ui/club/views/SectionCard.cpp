/*
 * Turns a bare frame into a titled card, and swaps the widget holding a card's rows for an empty
 * one when they are rebuilt.
 */
#include "ui/club/views/SectionCard.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/views/Theme.h"

SectionCard setUpSectionCard(QFrame* frame, const QString& objectName, const QString& title) {
    SectionCard card;
    card.frame = frame;
    card.frame->setObjectName(objectName);
    setStyleProperty(card.frame, "card", QStringLiteral("true"));
    card.column = new QVBoxLayout(card.frame);
    card.column->setContentsMargins(20, 16, 20, 18);
    card.column->setSpacing(12);
    if (!title.isEmpty()) {
        card.heading = new QLabel(title, card.frame);
        setStyleProperty(card.heading, "role", QStringLiteral("section"));
        card.column->addWidget(card.heading);
    }
    return card;
}

QWidget* replaceRows(QVBoxLayout* column, QWidget*& holder) {
    auto* fresh = new QWidget(column->parentWidget());
    // The position has to be taken before the delete, which removes the old widget from the
    // layout.
    const int at = column->indexOf(holder);
    delete holder;  // its rows go with it
    column->insertWidget(at, fresh);
    // `holder` is the caller's own pointer, so it follows to the new widget; pointers kept to the
    // old rows are dangling now.
    holder = fresh;
    return fresh;
}
