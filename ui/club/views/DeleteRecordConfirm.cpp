/*
 * Builds the body of the delete question and wires its two buttons. Nothing is deleted here: the
 * dialog only reports the record id it was given and asks to be closed. The owner has to connect
 * to both signals and do the work.
 */
#include "ui/club/views/DeleteRecordConfirm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/core/views/DialogButtons.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

DeleteRecordConfirm::DeleteRecordConfirm(QWidget* anchor, const TextLookup& texts, const QString& title,
                                         const QString& recordId, const QString& headline,
                                         const QString& detail)
    : Modal(anchor, title), m_recordId(recordId) {
    setObjectName(QStringLiteral("deleteRecordConfirm"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* headlineLabel = new QLabel(headline, content);
    headlineLabel->setObjectName(QStringLiteral("deleteRecordHeadline"));
    headlineLabel->setWordWrap(true);
    column->addWidget(headlineLabel);
    auto* detailLabel = new QLabel(detail, content);
    setStyleProperty(detailLabel, "role", QStringLiteral("muted"));
    detailLabel->setWordWrap(true);
    column->addWidget(detailLabel);
    column->addSpacing(10);

    const DialogButtons buttons =
        addDialogButtons(column, content, texts, texts.text(u"common.delete"), Button::Variant::Danger);
    m_cancel = buttons.cancel;
    m_delete = buttons.confirm;
    m_delete->setIconName(QStringLiteral("trash"));
    // Applies the style to the content before Modal receives it, so that its sizes already reflect
    // the styled fonts.
    content->ensurePolished();
    setContent(content);

    // A Qt push button answers Enter only when it is default or auto-default; otherwise the focus
    // would react to Space alone.
    m_cancel->setAutoDefault(true);
    m_delete->setAutoDefault(true);
    connect(m_cancel, &Button::clicked, this, &Modal::closeRequested);
    connect(m_delete, &Button::clicked, this, [this] {
        // Must go out first: the id is passed by reference and belongs to this dialog, which the
        // owner may dispose of once asked to close.
        Q_EMIT deleteConfirmed(m_recordId);
        Q_EMIT closeRequested();
    });
}
