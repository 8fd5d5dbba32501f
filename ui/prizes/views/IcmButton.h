#pragma once

#include <QPointer>

#include "ui/core/AppContext.h"
#include "ui/core/views/Button.h"
#include "ui/prizes/IcmStacks.h"

class IcmDialog;

// The clock screen's "ICM" button: shown while someone is registered, the game is under way and at least two
// players are still in; opens the ICM calculator. It keeps the stacks typed there for as long as the clock
// screen that holds it is shown.
class IcmButton final : public Button {
    Q_OBJECT

public:
    explicit IcmButton(const AppContext& context, QWidget* parent = nullptr);
    ~IcmButton() override;

    // Null while closed.
    IcmDialog* dialog() const;
    void openDialog();
    void closeDialog();

private:
    void refreshShown();

    const AppContext& m_context;
    IcmStackMemory m_stacks;
    QPointer<IcmDialog> m_dialog;
};
