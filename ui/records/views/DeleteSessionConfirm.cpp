/*
 * Builds the dialog that asks before a game is deleted: the question, the game's name in a muted
 * tone, then the Cancel and Delete buttons. It deletes nothing itself; it only reports the choice
 * through signals, carrying the session id it was given.
 */
#include "ui/records/views/DeleteSessionConfirm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/core/views/DialogButtons.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

DeleteSessionConfirm::DeleteSessionConfirm(QWidget* anchor, const TextLookup& texts, const QString& sessionId,
                                           const QString& subject)
    : Modal(anchor, texts.text(u"history.deleteSession")), m_sessionId(sessionId) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* question = new QLabel(texts.text(u"history.deleteConfirm"), content);
    question->setObjectName(QStringLiteral("deleteSessionQuestion"));
    question->setWordWrap(true);
    auto* name = new QLabel(subject, content);
    setStyleProperty(name, "role", QStringLiteral("muted"));
    name->setWordWrap(true);
    column->addWidget(question);
    column->addWidget(name);
    column->addSpacing(12);

    // The helper creates both buttons; the pointers are kept for the accessors and the connections
    // below.
    const DialogButtons buttons =
        addDialogButtons(column, content, texts, texts.text(u"common.delete"), Button::Variant::Danger);
    m_cancel = buttons.cancel;
    m_delete = buttons.confirm;
    m_delete->setIconName(QStringLiteral("trash"));
    // Applies the style now, so that size hints read from here on already include its fonts and
    // padding.
    content->ensurePolished();
    setContent(content);

    // With auto default on, Enter presses whichever of the two has the focus.
    m_cancel->setAutoDefault(true);
    m_delete->setAutoDefault(true);
    connect(m_cancel, &Button::clicked, this, &Modal::closeRequested);
    connect(m_delete, &Button::clicked, this, [this] {
        // The id goes out before the close request, so the receiver learns of the deletion while
        // the dialog has not yet been asked to close.
        Q_EMIT deleteConfirmed(m_sessionId);
        Q_EMIT closeRequested();
    });
}
