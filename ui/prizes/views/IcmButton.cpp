/*
 * Shows or hides itself as the player and timer stores change, and opens at most one calculator at
 * a time. The stack memory belongs to the button and is lent to the dialog by reference, so typed
 * stacks survive its closing.
 */
#include "ui/prizes/views/IcmButton.h"

#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/prizes/views/IcmDialog.h"

IcmButton::IcmButton(const AppContext& context, QWidget* parent)
    : Button(QStringLiteral("ICM"), Variant::Secondary, Size::Small, parent), m_context(context) {
    setObjectName(QStringLiteral("icmButton"));
    setToolTip(context.texts->text(u"icm.title"));
    connect(this, &Button::clicked, this, &IcmButton::openDialog);
    connect(context.players, &PlayersStore::changed, this, &IcmButton::refreshShown);
    connect(context.timer, &TimerStore::changed, this, &IcmButton::refreshShown);
    refreshShown();
}

IcmButton::~IcmButton() {
    // The dialog lives in the window, not in the screen: it goes with the screen that opened it.
    delete m_dialog;
}

IcmDialog* IcmButton::dialog() const {
    return m_dialog;
}

void IcmButton::refreshShown() {
    setVisible(isIcmOffered(m_context.players->state().players, m_context.timer->state()));
}

void IcmButton::openDialog() {
    if (m_dialog) {
        return;
    }
    m_dialog = new IcmDialog(this, m_context, m_stacks);
    connect(m_dialog, &Modal::closeRequested, this, &IcmButton::closeDialog);
    m_dialog->open();
}

// Runs inside a signal of the dialog itself, hence deleteLater rather than delete; clearing the
// pointer lets the next click open a new one.
void IcmButton::closeDialog() {
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
        m_dialog = nullptr;
    }
}
