#pragma once

#include <QPointer>

#include "ui/core/AppContext.h"
#include "ui/core/views/Button.h"

class FinishGameDialog;

// The clock screen's "Finish game" button: shown while someone is registered and the game is under way.
// Pressing it pauses a running clock and opens the finish dialog.
class FinishGameButton final : public Button {
    Q_OBJECT

public:
    explicit FinishGameButton(const AppContext& context, QWidget* parent = nullptr);
    ~FinishGameButton() override;

    // Null while closed.
    FinishGameDialog* dialog() const;
    void openDialog();
    // Refused while the game's history is being written: the dialog must show how that ends.
    void closeDialog();

private:
    void refreshShown();
    void dropDialog();

    const AppContext& m_context;
    QPointer<FinishGameDialog> m_dialog;
};
