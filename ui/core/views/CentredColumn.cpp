/*
 * Nests a width-limited box in a row that fills the page: with margins of 20 and a maximum of 600,
 * a 1000 px page offers 960 and leaves 180 free on each side of the column. The page must not have
 * a layout yet.
 */
#include "ui/core/views/CentredColumn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

QVBoxLayout* addCentredColumn(QWidget* page, int maxWidth, const QMargins& margins) {
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(margins);
    auto* columnBox = new QWidget(page);
    columnBox->setMaximumWidth(maxWidth);
    centring->addWidget(columnBox, 1);
    auto* column = new QVBoxLayout(columnBox);
    // The outer row already applies the margins; the style's default ones would add to them.
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}
