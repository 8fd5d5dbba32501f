/*
 * Puts a caption and a value side by side in a frame, and changes only the value afterwards. The
 * labels hold the texts themselves, so label() and value() read them back and there is no second
 * copy to keep in step. Highlighting is settled at construction.
 */
#include "ui/clock/views/StatTile.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/core/views/QuietUpdates.h"
#include "ui/core/views/Theme.h"

StatTile::StatTile(const QString& label, bool highlighted, QWidget* parent)
    : QFrame(parent), m_highlighted(highlighted) {
    setObjectName(QStringLiteral("headerStat"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_label = new QLabel(label, this);
    m_label->setObjectName(QStringLiteral("headerStatLabel"));
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("headerStatValue"));
    setStyleProperty(m_value, "highlighted", highlighted);
    // Equal-width digits keep a changing figure from shifting what follows it.
    setStyleProperty(m_value, "mono", highlighted);
    for (QLabel* text : {m_label, m_value}) {
        text->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    // Aligning on the baseline keeps the two texts on one line even when their fonts differ in
    // size.
    row->addWidget(m_label, 0, Qt::AlignBaseline);
    row->addWidget(m_value, 0, Qt::AlignBaseline);
}

void StatTile::setValue(const QString& value) {
    setTextIfChanged(m_value, value);
}

QString StatTile::label() const {
    return m_label->text();
}

QString StatTile::value() const {
    return m_value->text();
}
