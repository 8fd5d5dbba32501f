/*
 * Shows one structure template as a fixed-width card and turns input on it into signals: load for
 * a click or key on the card, refresh and delete for its two small buttons. The labels are filled
 * once, in the constructor, from the two line builders and the structure summary. Of the template
 * itself only the id is stored, and the card carries out none of the requests. A mouse click is
 * recognised from a press and release pair, linked by m_pressed.
 */
#include "ui/setup/views/TemplateCard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/game/StructureSummary.h"
#include "ui/i18n/Plural.h"
#include "ui/i18n/TextLookup.h"
#include "ui/setup/TemplateFile.h"

QString templateSummaryLine(const TextLookup& texts, const StructureTemplate& structureTemplate) {
    const StructureSummary summary = structureSummary(structureTemplate);
    return countText(texts, u"plural.levels", summary.levelCount) + QStringLiteral(" | ") +
           templateDurationText(summary.totalDurationMinutes, texts.text(u"blindStructure.hours"),
                                texts.text(u"blindStructure.minutes"));
}

// A template without a config gives an empty string, on which the constructor hides the label.
QString templateBuyInLine(const TextLookup& texts, const StructureTemplate& structureTemplate) {
    if (!structureTemplate.config) {
        return {};
    }
    return texts.text(u"prizes.buyIn") + QStringLiteral(": ") + templateBuyInText(*structureTemplate.config);
}

TemplateCard::TemplateCard(const TextLookup& texts, const StructureTemplate& structureTemplate,
                           QWidget* parent)
    : QFrame(parent), m_templateId(structureTemplate.id) {
    setObjectName(QStringLiteral("templateCard"));
    setFixedWidth(kWidth);
    setCursor(Qt::PointingHandCursor);
    // The card is reached with Tab, while a mouse click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    // Repaints the card when the pointer enters or leaves, which hover rules in a style sheet
    // need.
    setAttribute(Qt::WA_Hover);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 8, 8);
    column->setSpacing(3);

    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("templateName"));
    m_name->ensurePolished();  // the style sheet's font decides where the name is cut
    // The 12 and 8 repeat the column's left and right margins set above and must change with them;
    // another 4 pixels are held back. The tooltip keeps the full name for when it is cut.
    const int nameWidth = kWidth - 12 - 8 - 4;
    m_name->setText(m_name->fontMetrics().elidedText(structureTemplate.name, Qt::ElideRight, nameWidth));
    m_name->setToolTip(structureTemplate.name);
    column->addWidget(m_name);

    m_summary = new QLabel(templateSummaryLine(texts, structureTemplate), this);
    setStyleProperty(m_summary, "role", QStringLiteral("muted"));
    column->addWidget(m_summary);

    m_range = new QLabel(structureSummary(structureTemplate).blindRange, this);
    setStyleProperty(m_range, "role", QStringLiteral("muted"));
    m_range->setProperty("mono", true);
    column->addWidget(m_range);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(2);
    m_buyIn = new QLabel(templateBuyInLine(texts, structureTemplate), this);
    setStyleProperty(m_buyIn, "tone", QStringLiteral("accent"));
    m_buyIn->setObjectName(QStringLiteral("templateBuyIn"));
    m_buyIn->setVisible(!m_buyIn->text().isEmpty());
    bottom->addWidget(m_buyIn);
    bottom->addStretch(1);
    m_refresh = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, this);
    m_refresh->setIconName(QStringLiteral("refresh"));
    m_refresh->setToolTip(texts.text(u"blindStructure.updateTemplate"));
    m_refresh->setProperty("miniIcon", true);
    m_delete = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, this);
    m_delete->setIconName(QStringLiteral("trash"));
    m_delete->setToolTip(texts.text(u"common.delete"));
    m_delete->setProperty("miniIcon", true);
    bottom->addWidget(m_refresh);
    bottom->addWidget(m_delete);
    column->addLayout(bottom);

    // The buttons take their own clicks, so they never count as a click on the card.
    connect(m_refresh, &Button::clicked, this, &TemplateCard::refreshRequested);
    connect(m_delete, &Button::clicked, this, &TemplateCard::deleteRequested);
}

void TemplateCard::mousePressEvent(QMouseEvent* event) {
    // A press with another button resets the flag, so the release that follows does not count as a
    // click.
    m_pressed = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void TemplateCard::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before the flag is cleared. Releasing outside the card gives up the click, as
    // with an ordinary button.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    // Emitted last, so this handler touches nothing of the card after the receivers have run.
    if (click) {
        Q_EMIT loadRequested();
    }
}

void TemplateCard::keyPressEvent(QKeyEvent* event) {
    // These keys are used up here; others go to the base class, which lets them travel on to the
    // parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT loadRequested();
        return;
    }
    QFrame::keyPressEvent(event);
}
