#pragma once

#include <QObject>
#include <QPointer>

#include "src/app/windows/ProjectorWindow.h"
#include "src/host/ProjectorWindowCommands.h"

class HostCommands;
class ProjectorSync;
class SettingsStore;

// The projector window as Qt keeps it: created, switched and closed by the window commands. Closing it by
// its own frame clears the settings' projectorOpen, so the settings screen offers to open it again and the
// snapshots stop.
class ProjectorWindows final : public QObject, public ProjectorWindowSystem {
    Q_OBJECT
public:
    ProjectorWindows(const ProjectorSync& sync, HostCommands& host, SettingsStore& settings,
                     QObject* parent = nullptr);
    ~ProjectorWindows() override;

    // The open window, or null.
    ProjectorWindow* window() const { return m_window; }

    std::vector<ProjectorMonitor> monitors() const override;
    bool projectorExists() const override;
    Result<bool> createProjector(const ProjectorWindowSettings& settings) override;
    Result<bool> setFullscreen(bool on, std::optional<QRect> monitor) override;
    Result<bool> setFramed(bool framed) override;
    Result<bool> setAlwaysOnTop(bool onTop) override;
    Result<bool> resize(QSize logicalSize) override;
    Result<bool> move(QPoint logicalPosition) override;
    Result<bool> fitInto(QRect logicalArea) override;
    Result<bool> closeProjector() override;

private:
    // Changes one flag of the shown window in place.
    void setWindowFlag(Qt::WindowType flag, bool on);
    void placeOn(const QRect& monitor);

    const ProjectorSync& m_sync;
    HostCommands& m_host;
    SettingsStore& m_settings;
    QPointer<ProjectorWindow> m_window;
};
