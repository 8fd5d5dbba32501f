#include "ui/records/views/DeletePlayerConfirm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/core/views/DialogButtons.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

DeletePlayerConfirm::DeletePlayerConfirm(QWidget* anchor, const TextLookup& texts, const QString& playerId,
                                         const QString& playerName)
    : Modal(anchor, texts.text(u"database.deletePlayer")), m_playerId(playerId) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The name, so that a Delete pressed on the wrong row is caught before it is too late.
    auto* name = new QLabel(playerName, content);
    name->setObjectName(QStringLiteral("deletePlayerName"));
    name->setWordWrap(true);
    column->addWidget(name);
    auto* message = new QLabel(texts.text(u"database.deleteConfirm"), content);
    setStyleProperty(message, "role", QStringLiteral("muted"));
    message->setWordWrap(true);
    column->addWidget(message);
    column->addStretch(1);
    column->addSpacing(10);

    const DialogButtons buttons =
        addDialogButtons(column, content, texts, texts.text(u"common.delete"), Button::Variant::Danger);
    m_cancel = buttons.cancel;
    m_delete = buttons.confirm;
    m_delete->setIconName(QStringLiteral("trash"));
    content->ensurePolished();
    setContent(content);

    // Enter presses the button that has the focus; the owner may start on Delete for a keyboard-only flow.
    m_cancel->setAutoDefault(true);
    m_delete->setAutoDefault(true);
    connect(m_cancel, &Button::clicked, this, &Modal::closeRequested);
    connect(m_delete, &Button::clicked, this, [this] {
        Q_EMIT deleteConfirmed(m_playerId);
        Q_EMIT closeRequested();
    });
}
