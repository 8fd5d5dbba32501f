#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "src/base/Result.h"

class CommandDispatcher;

// The projector window's display modes and the three window commands (open_projector, set_projector_mode,
// close_projector). The rules live here, free of widgets; the application supplies the real window through
// ProjectorWindowSystem.

enum class ProjectorMode { Fullscreen, Half, Floating };  // "pip" and "window" are both Floating

// Opening: "half", "pip" and "window" by name, anything else fullscreen.
ProjectorMode projectorModeForOpening(const QString& text);
// Switching: a text that names no mode changes nothing.
std::optional<ProjectorMode> projectorModeForSwitching(const QString& text);

// One monitor as the window system lists it.
struct ProjectorMonitor {
    QRect geometry;  // logical pixels, in desktop coordinates
    double devicePixelRatio = 1.0;
    bool showsConsole = false;  // the operator's main window is on it
    // What the system's own bars (a taskbar, a dock) leave of it, logical; empty: all of it.
    QRect available;
};

// The floating window's size, in logical pixels.
inline constexpr QSize kFloatingProjectorSize{640, 480};

// The right half of the first monitor: W/2 × H at (W/2, 0) in physical pixels of the part its taskbar leaves
// (W, H that part's physical size; a 1920 × 1080 monitor when none is known), given in logical desktop
// pixels. The window's frame goes inside it, so the whole window is seen.
QRect halfModeGeometry(const std::vector<ProjectorMonitor>& monitors);
// Where a fullscreen projector goes: with several monitors the first one that does not show the operator's
// console (a projector must never cover the console); with one, nullopt: wherever the system places it.
std::optional<QRect> fullscreenMonitor(const std::vector<ProjectorMonitor>& monitors);

// What a new projector window looks like.
struct ProjectorWindowSettings {
    bool fullscreen = false;
    std::optional<QRect> fullscreenOn;  // the monitor to cover; nullopt: where the system places the window
    bool framed = true;
    bool alwaysOnTop = false;
    std::optional<QRect> geometry;  // logical, frame included; nullopt: the system's default place at `size`
    QSize size = kFloatingProjectorSize;
};

ProjectorWindowSettings projectorWindowSettings(ProjectorMode mode,
                                                const std::vector<ProjectorMonitor>& monitors);

// The projector window as the window system keeps it (label "projector", at most one). Every change may be
// refused with the window system's error text.
class ProjectorWindowSystem {
public:
    virtual ~ProjectorWindowSystem() = default;

    virtual std::vector<ProjectorMonitor> monitors() const = 0;
    virtual bool projectorExists() const = 0;
    virtual Result<bool> createProjector(const ProjectorWindowSettings& settings) = 0;
    // Fullscreen on (on `monitor`, or where the window is) or off.
    virtual Result<bool> setFullscreen(bool on, std::optional<QRect> monitor) = 0;
    virtual Result<bool> setFramed(bool framed) = 0;
    virtual Result<bool> setAlwaysOnTop(bool onTop) = 0;
    virtual Result<bool> resize(QSize logicalSize) = 0;
    virtual Result<bool> move(QPoint logicalPosition) = 0;
    // The framed window, its frame included, exactly over `logicalArea`.
    virtual Result<bool> fitInto(QRect logicalArea) = 0;
    // As if the user closed it.
    virtual Result<bool> closeProjector() = 0;
};

inline const QString kProjectorNotFound = QStringLiteral("Projector window not found");

// The commands' behaviour, answering as the command table says (null on success).
Result<bool> openProjector(ProjectorWindowSystem& windows, const QString& mode);
Result<bool> setProjectorMode(ProjectorWindowSystem& windows, const QString& mode);
Result<bool> closeProjector(ProjectorWindowSystem& windows);

// Adds the three commands to `dispatcher`; they run on its own thread, which drives the windows. `windows`
// must outlive the dispatcher's use of them.
void registerProjectorWindowCommands(CommandDispatcher& dispatcher, ProjectorWindowSystem& windows);
