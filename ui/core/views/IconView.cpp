/*
 * Keeps the QIcon and lets it paint into the widget's full rectangle on each paint event.
 */
#include "ui/core/views/IconView.h"

#include <QPainter>

IconView::IconView(QIcon icon, QSize size, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) {
    setFixedSize(size);
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_icon.paint(&painter, rect());
}
