/*
 * Builds the body of the dialog as one column: the staff member's name, a muted warning text and
 * the Cancel and Delete buttons. Nothing is deleted here; the dialog keeps the id it was opened
 * for and hands it out through a signal, so the deletion itself is left to whoever is connected.
 */
#include "ui/records/views/StaffDeleteConfirm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/core/views/DialogButtons.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

StaffDeleteConfirm::StaffDeleteConfirm(QWidget* anchor, const TextLookup& texts, const QString& staffId,
                                       const QString& staffName)
    : Modal(anchor, texts.text(u"staff.deleteStaff")), m_staffId(staffId) {
    setObjectName(QStringLiteral("staffDeleteConfirm"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The name, so that a cross pressed on the wrong row is caught before the shifts are gone.
    auto* name = new QLabel(staffName, content);
    name->setObjectName(QStringLiteral("deleteStaffName"));
    name->setWordWrap(true);
    column->addWidget(name);
    auto* message = new QLabel(texts.text(u"staff.deleteConfirm"), content);
    setStyleProperty(message, "role", QStringLiteral("muted"));
    message->setWordWrap(true);
    column->addWidget(message);
    column->addSpacing(10);

    const DialogButtons buttons =
        addDialogButtons(column, content, texts, texts.text(u"common.delete"), Button::Variant::Danger);
    m_cancel = buttons.cancel;
    m_delete = buttons.confirm;
    m_delete->setIconName(QStringLiteral("trash"));
    // Polishes the widget and its children now instead of at first show, so style-dependent fonts
    // and sizes are in force when setContent() receives it.
    content->ensurePolished();
    setContent(content);

    connect(m_cancel, &Button::clicked, this, &Modal::closeRequested);
    connect(m_delete, &Button::clicked, this, [this] {
        // The id goes out first: a listener that destroys the dialog on closeRequested() would
        // take m_staffId with it.
        Q_EMIT deleteConfirmed(m_staffId);
        Q_EMIT closeRequested();
    });
}
