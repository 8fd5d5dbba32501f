#pragma once

#include <QMargins>

class QVBoxLayout;
class QWidget;

// Lays `page` out as one column at most `maxWidth` wide, centred, inside `margins`: wide screens keep forms
// and lists at a readable width instead of stretching them across the room. Returns the column's layout; its
// parentWidget() is the column, the parent for what goes in it.
QVBoxLayout* addCentredColumn(QWidget* page, int maxWidth, const QMargins& margins);
