#pragma once

#include <QString>
#include <vector>

#include "ui/core/AppContext.h"
#include "ui/settings/ProjectorControl.h"
#include "ui/settings/SettingsChoices.h"
#include "ui/settings/views/SettingsCard.h"

class Button;
class QComboBox;
class QToolButton;

// The projector card: one wide button that opens the projector window or closes it (it follows the stored
// `projectorOpen`), the three display modes, and the language the room sees and hears (projector, live view,
// voice), which is kept with the settings. The selected mode belongs to this card alone: a new card starts at
// "fullscreen", whatever mode the open window is in.
class ProjectorCard final : public SettingsCard {
    Q_OBJECT

public:
    explicit ProjectorCard(const AppContext& context, QWidget* parent = nullptr);

    void refresh();

    Button* toggleButton() const { return m_toggle; }
    QToolButton* modeButton(const QString& id) const;
    QComboBox* roomLanguageList() const { return m_roomLanguage; }
    const QString& selectedMode() const { return m_mode; }
    // Whether an open or close command is on its way (the button waits for its answer).
    bool isBusy() const { return m_busy; }

private:
    void pressToggle();
    void chooseMode(const QString& id);

    const AppContext& m_context;
    ProjectorControl m_control;
    Button* m_toggle = nullptr;
    struct ModeButton {
        ProjectorModeChoice choice;
        QToolButton* button;
    };
    std::vector<ModeButton> m_modeButtons;
    QComboBox* m_roomLanguage = nullptr;
    QString m_mode;
    bool m_busy = false;
};
