#pragma once

#include <QWidget>

class HostCommands;
class ProjectorScreen;
class ProjectorSync;

// The projector's window ("projector"): a second top-level window of the process, never a child of the main
// window, showing only the projector view. It reads no store; the view lives on what the sync sends.
class ProjectorWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Blindclock - Projector";

    ProjectorWindow(const ProjectorSync& sync, HostCommands& host);

    ProjectorScreen* projectorScreen() const { return m_screen; }

Q_SIGNALS:
    // The window is closing, by its frame or by close_projector.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ProjectorScreen* m_screen = nullptr;
};
