/*
 * Ties the finish dialog's life to a button that shows itself only while the stores say a game can
 * be finished. Pressing it pauses a running clock and opens one dialog; a close request is passed
 * on only when the dialog is not busy, while gameFinished drops it unconditionally.
 */
#include "ui/finish/views/FinishGameButton.h"

#include "ui/finish/views/FinishGameDialog.h"
#include "ui/game/GameProgress.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/i18n/TextLookup.h"

FinishGameButton::FinishGameButton(const AppContext& context, QWidget* parent)
    : Button(context.texts->text(u"history.finishGame"), Variant::Danger, Size::Small, parent),
      m_context(context) {
    setObjectName(QStringLiteral("finishGameButton"));
    connect(this, &Button::clicked, this, &FinishGameButton::openDialog);
    connect(context.players, &PlayersStore::changed, this, &FinishGameButton::refreshShown);
    connect(context.timer, &TimerStore::changed, this, &FinishGameButton::refreshShown);
    // Sets the first visibility, since the stores signal only later changes.
    refreshShown();
}

FinishGameButton::~FinishGameButton() {
    // The dialog lives in the window, not in the screen: it goes with the screen that opened it.
    delete m_dialog;
}

FinishGameDialog* FinishGameButton::dialog() const {
    return m_dialog;
}

void FinishGameButton::refreshShown() {
    setVisible(offersGameActions(m_context.players->state().players, m_context.timer->state()));
}

void FinishGameButton::openDialog() {
    // One dialog at a time: a further call while it is open does nothing.
    if (m_dialog) {
        return;
    }
    // The clock must not run on while the operator settles the places.
    if (m_context.timer->state().isRunning) {
        m_context.timer->pauseTimer();
    }
    m_dialog = new FinishGameDialog(this, m_context);
    connect(m_dialog, &Modal::closeRequested, this, &FinishGameButton::closeDialog);
    connect(m_dialog, &FinishGameDialog::gameFinished, this, &FinishGameButton::dropDialog);
    m_dialog->open();
}

void FinishGameButton::closeDialog() {
    if (m_dialog && !m_dialog->isBusy()) {
        dropDialog();
    }
}

void FinishGameButton::dropDialog() {
    if (m_dialog) {
        m_dialog->hide();
        // Deleted later because the dialog's own signal may have led here. Clearing the pointer at
        // once lets openDialog build a new one.
        m_dialog->deleteLater();
        m_dialog = nullptr;
    }
}
