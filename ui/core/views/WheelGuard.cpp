#include "ui/core/views/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

bool WheelGuard::changesValueOnWheel(const QWidget* widget) {
    // A scroll bar is a slider too, and scrolling is its job.
    return qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel && event->type() != QEvent::Polish) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !changesValueOnWheel(widget)) {
        return false;
    }
    if (event->type() == QEvent::Polish) {
        // Qt gives such a widget the focus as the wheel turns over it, before anyone sees the turn.
        if (widget->focusPolicy() == Qt::WheelFocus) {
            widget->setFocusPolicy(Qt::StrongFocus);
        }
        return false;
    }
    if (widget->hasFocus()) {
        return false;
    }
    for (QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
        if (auto* page = qobject_cast<QAbstractScrollArea*>(above)) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            QScrollBar* bar = wheel->angleDelta().y() == 0 && wheel->angleDelta().x() != 0
                                  ? page->horizontalScrollBar()
                                  : page->verticalScrollBar();
            QCoreApplication::sendEvent(bar, event);
            return true;
        }
    }
    // Nothing to scroll: the turn is simply not taken.
    return true;
}
