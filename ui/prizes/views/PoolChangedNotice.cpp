/*
 * Builds a one-line warning strip, an icon and a fixed text, that its owner switches on and off
 * with showChanged().
 */
#include "ui/prizes/views/PoolChangedNotice.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/core/Palette.h"
#include "ui/core/views/IconLabel.h"
#include "ui/i18n/TextLookup.h"

PoolChangedNotice::PoolChangedNotice(const TextLookup& texts, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("poolChangedNotice"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 7, 14, 7);
    row->setSpacing(8);
    row->addWidget(iconLabel(QStringLiteral("alert-triangle"), Palette::yellow, 16, this), 0,
                   Qt::AlignVCenter);
    m_text = new QLabel(texts.text(u"prizes.poolChangedAfterFinalize"), this);
    m_text->setObjectName(QStringLiteral("poolChangedNoticeText"));
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    // Hidden explicitly, so that showing the parent does not bring the strip up with it.
    hide();
}

void PoolChangedNotice::showChanged(bool changed) {
    setVisible(changed);
}
