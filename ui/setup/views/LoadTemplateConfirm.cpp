/*
 * Builds the question shown before a template is loaded: a box summing up the template, the
 * warning texts and the two buttons. The content is assembled first and handed to the Modal base
 * at the end. The dialog loads nothing itself; it passes its own copy of the template on through
 * loadConfirmed().
 */
#include "ui/setup/views/LoadTemplateConfirm.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/DialogButtons.h"
#include "ui/core/views/Theme.h"
#include "ui/game/StructureSummary.h"
#include "ui/i18n/TextLookup.h"
#include "ui/setup/views/TemplateCard.h"

LoadTemplateConfirm::LoadTemplateConfirm(QWidget* anchor, const TextLookup& texts,
                                         const StructureTemplate& structureTemplate)
    : Modal(anchor, texts.text(u"blindStructure.confirmLoadTitle")), m_template(structureTemplate) {
    // Created without a parent; setContent() below hands it to the modal after its layout is
    // complete.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* box = new QFrame(content);
    box->setObjectName(QStringLiteral("templateSummaryBox"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(14, 12, 14, 12);
    boxColumn->setSpacing(4);
    auto* name = new QLabel(structureTemplate.name, box);
    name->setObjectName(QStringLiteral("templateName"));
    name->setWordWrap(true);
    boxColumn->addWidget(name);
    const StructureSummary summary = structureSummary(structureTemplate);
    auto* summaryLine = new QLabel(
        templateSummaryLine(texts, structureTemplate) + QStringLiteral(" | ") + summary.blindRange, box);
    summaryLine->setObjectName(QStringLiteral("confirmSummary"));
    setStyleProperty(summaryLine, "role", QStringLiteral("muted"));
    summaryLine->setWordWrap(true);
    boxColumn->addWidget(summaryLine);
    // The config is optional. Without one there is no buy-in and chips line, and the box holds
    // only the name and the summary.
    if (structureTemplate.config) {
        const QString buyIn = templateBuyInLine(texts, structureTemplate);
        const QString chips = texts.text(u"prizes.startingChips") + QStringLiteral(": ") +
                              formatLocaleNumber(structureTemplate.config->startingChips);
        auto* configLine = new QLabel(buyIn + QStringLiteral(" | ") + chips, box);
        configLine->setObjectName(QStringLiteral("confirmConfig"));
        setStyleProperty(configLine, "role", QStringLiteral("muted"));
        configLine->setWordWrap(true);
        boxColumn->addWidget(configLine);
    }
    column->addWidget(box);

    auto* message = new QLabel(texts.text(u"blindStructure.confirmLoadMessage"), content);
    message->setWordWrap(true);
    column->addWidget(message);
    auto* withConfig = new QLabel(texts.text(u"blindStructure.confirmLoadWithConfig"), content);
    setStyleProperty(withConfig, "tone", QStringLiteral("accent"));
    withConfig->setWordWrap(true);
    column->addWidget(withConfig);
    // Any height the panel gives beyond the text goes above the buttons, not between the lines.
    column->addStretch(1);

    const DialogButtons buttons = addDialogButtons(column, content, texts, texts.text(u"blindStructure.load"));
    m_cancel = buttons.cancel;
    m_load = buttons.confirm;
    content->ensurePolished();  // the panel is sized from the content's hint, which the style sheet changes
    setContent(content);

    connect(m_cancel, &Button::clicked, this, &Modal::closeRequested);
    // The order matters: loadConfirmed() hands out a reference to m_template, and closeRequested()
    // is the owner's cue to take the dialog down. A slot of loadConfirmed() must not delete the
    // dialog directly, because the second signal is still emitted from it. The lambda uses the
    // member and not the constructor's parameter, which may be gone by the time of the click.
    connect(m_load, &Button::clicked, this, [this] {
        Q_EMIT loadConfirmed(m_template);
        Q_EMIT closeRequested();
    });
}
