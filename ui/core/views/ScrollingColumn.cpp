/*
 * Wraps a page in a frameless scroll area around a centred column and returns both, so the caller
 * can fill the column.
 */
#include "ui/core/views/ScrollingColumn.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/core/views/CentredColumn.h"

ScrollingColumn addScrollingCentredColumn(QWidget* page, const QString& name, int maxWidth,
                                          const QMargins& margins) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(name + QStringLiteral("Scroll"));
    // Lets the content follow the viewport's width; at a fixed size, anything wider would be cut
    // off with no horizontal bar to reach it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* content = new QWidget(scroll);
    content->setObjectName(name + QStringLiteral("Content"));
    QVBoxLayout* column = addCentredColumn(content, maxWidth, margins);
    scroll->setWidget(content);
    return {scroll, column};
}
