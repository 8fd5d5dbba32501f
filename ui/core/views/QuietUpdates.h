#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

// Setters for displays redrawn every frame: they touch a widget only when something really changed, so an
// unchanged text or visibility costs no relayout and no repaint.

inline void setTextIfChanged(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
}

inline void setVisibleIfChanged(QWidget* widget, bool visible) {
    if (widget->isVisibleTo(widget->parentWidget()) != visible) {
        widget->setVisible(visible);
    }
}
