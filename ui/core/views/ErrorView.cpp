/*
 * Stacks the mark, the title, the message and the reload button as one centred block. The view
 * does not rebuild anything itself: it passes the button's click on as reloadRequested(), and
 * whoever shows the view must act on it.
 */
#include "ui/core/views/ErrorView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/i18n/TextLookup.h"

ErrorView::ErrorView(const TextLookup& texts, const QString& message, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("errorView"));

    auto* column = new QVBoxLayout(this);
    // An alignment on the layout itself keeps the block at its preferred size in the middle,
    // rather than spreading the items over the full height.
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(14);

    auto* mark = new QLabel(QStringLiteral("!"), this);
    mark->setObjectName(QStringLiteral("errorMark"));
    mark->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(texts.text(u"error.title"), this);
    title->setObjectName(QStringLiteral("errorTitle"));
    title->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("errorMessage"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    // Wrapping needs a definite width: long messages grow downwards at 560 px instead of widening
    // the view.
    text->setFixedWidth(560);
    // Lets the user select the error text and copy it.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_reload = new Button(texts.text(u"error.reload"), Button::Variant::Primary, Button::Size::Large, this);
    m_reload->setIconName(QStringLiteral("reset"));
    // Signal to signal: the click is forwarded with no slot in between.
    connect(m_reload, &Button::clicked, this, &ErrorView::reloadRequested);

    column->addWidget(mark, 0, Qt::AlignCenter);
    column->addWidget(title, 0, Qt::AlignCenter);
    column->addWidget(text, 0, Qt::AlignCenter);
    column->addSpacing(8);
    column->addWidget(m_reload, 0, Qt::AlignCenter);
}
