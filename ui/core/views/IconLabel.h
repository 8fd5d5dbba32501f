#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// A label showing one line icon of assets/icons in `color`, `side` pixels square, sharp at the screen's
// pixel ratio: an icon beside a text (a phone number, a tile caption) that is not a button.
QLabel* iconLabel(const QString& icon, const QColor& color, int side, QWidget* parent);
