#pragma once

#include <QString>

class QLabel;
class QWidget;

// A label for an amount or a count: equal-width digits, so figures line up and do not jitter as they change,
// and optionally a colour by meaning (a tone of the style sheet: "green", "red", "amber", "gold", ...).
QLabel* figureLabel(QWidget* parent, const QString& objectName, const QString& tone = QString());
