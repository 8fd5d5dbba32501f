#pragma once

#include <QObject>

class QWidget;

// The mouse wheel scrolls the page. A number field, a slider or a drop-down list changes its value with the
// wheel only while it has the keyboard focus (a click or Tab gives it), so scrolling past one never
// changes a blind, a price or a volume by accident. Installed on the application, it guards every window.
class WheelGuard final : public QObject {
    Q_OBJECT
public:
    explicit WheelGuard(QObject* parent = nullptr) : QObject(parent) {}

    // Whether the wheel changes this widget's value.
    static bool changesValueOnWheel(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
