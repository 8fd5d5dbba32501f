/*
 * Builds the shared label for figures; its look comes from style properties, and an empty tone
 * sets none.
 */
#include "ui/prizes/views/FigureLabel.h"

#include <QLabel>

#include "ui/core/views/Theme.h"

QLabel* figureLabel(QWidget* parent, const QString& objectName, const QString& tone) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    setStyleProperty(label, "mono", true);
    if (!tone.isEmpty()) {
        setStyleProperty(label, "tone", tone);
    }
    return label;
}
