/*
 * Carries out the window commands on one current projector window, held in a QPointer that turns
 * null when the window is deleted. createProjector makes the window, sets its flags and shows it;
 * the commands that switch, size or place it need it open and otherwise fail with
 * kProjectorNotFound. Closing by the window's frame and by closeProjector both end in the
 * closing() signal, whose handler forgets the window and clears the setting.
 */
#include "src/app/windows/ProjectorWindows.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "src/app/windows/ProjectorWindow.h"
#include "ui/game/SettingsStore.h"

namespace {
const Result<bool> kDone = Result<bool>::ok(true);

// The operator's console: the main window, wherever it is shown.
QScreen* consoleScreen(const QWidget* projector) {
    // Found by the object name that MainWindow gives itself. When no such window is visible the
    // result is null, and monitors() then marks no screen as the console.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != projector && widget->isVisible() &&
            widget->objectName() == QLatin1String("mainWindow")) {
            return widget->screen();
        }
    }
    return nullptr;
}

// Compares the whole rectangle, position and size: a monitor whose geometry has changed since it
// was listed gives null.
QScreen* screenAt(const QRect& geometry) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry() == geometry) {
            return screen;
        }
    }
    return nullptr;
}
}  // namespace

ProjectorWindows::ProjectorWindows(const ProjectorSync& sync, HostCommands& host, SettingsStore& settings,
                                   QObject* parent)
    : QObject(parent), m_sync(sync), m_host(host), m_settings(settings) {}

ProjectorWindows::~ProjectorWindows() {
    // Going with the application: not a close by the user, so the settings are left alone.
    if (m_window) {
        m_window->disconnect(this);
        delete m_window.data();
    }
}

std::vector<ProjectorMonitor> ProjectorWindows::monitors() const {
    const QScreen* console = consoleScreen(m_window);
    std::vector<ProjectorMonitor> list;
    for (QScreen* screen : QGuiApplication::screens()) {
        list.push_back(
            {screen->geometry(), screen->devicePixelRatio(), screen == console, screen->availableGeometry()});
    }
    return list;
}

bool ProjectorWindows::projectorExists() const {
    return !m_window.isNull();
}

Result<bool> ProjectorWindows::createProjector(const ProjectorWindowSettings& settings) {
    auto* window = new ProjectorWindow(m_sync, m_host);
    m_window = window;
    connect(window, &ProjectorWindow::closing, this, [this, window] {
        // Only the current window's closing counts; one already replaced in m_window must not
        // clear the setting for its successor. The pointer is reset by hand because the deletion
        // comes later, and before the setting changes, so whoever reacts to the setting already
        // finds no projector.
        if (m_window == window) {
            m_window = nullptr;
            m_settings.setProjectorOpen(false);
        }
    });
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::FramelessWindowHint, !settings.framed);
    flags.setFlag(Qt::WindowStaysOnTopHint, settings.alwaysOnTop);
    // Done before the first show, while there is no visible window to lose; later changes go
    // through setWindowFlag.
    window->setWindowFlags(flags);
    // Full screen wins over a given geometry, and a geometry over the plain size.
    if (settings.fullscreen) {
        if (settings.fullscreenOn) {
            placeOn(*settings.fullscreenOn);
        }
        window->showFullScreen();
        return kDone;
    }
    if (settings.geometry) {
        window->resize(settings.geometry->size());
        window->move(settings.geometry->topLeft());
        window->show();
        // The frame is known once the window is shown; then the whole of it goes into the area.
        return fitInto(*settings.geometry);
    }
    window->resize(settings.size);
    window->show();
    return kDone;
}

void ProjectorWindows::placeOn(const QRect& monitor) {
    m_window->setGeometry(monitor);
    m_window->winId();  // the native window exists, so it can be put on its screen
    // Without a matching screen the geometry alone decides where the window goes.
    if (QScreen* screen = screenAt(monitor); screen != nullptr && m_window->windowHandle() != nullptr) {
        m_window->windowHandle()->setScreen(screen);
    }
    // Set again now that the native window belongs to the target screen, since the change of
    // screen can alter the geometry.
    m_window->setGeometry(monitor);
}

Result<bool> ProjectorWindows::setFullscreen(bool on, std::optional<QRect> monitor) {
    if (!m_window) {
        return Result<bool>::fail(kProjectorNotFound);
    }
    if (!on) {
        // Asked first because showNormal would also undo a maximised or minimised state.
        if (m_window->isFullScreen()) {
            m_window->showNormal();
        }
        return kDone;
    }
    if (monitor) {
        // Back to normal first, so that placeOn moves an ordinary window and full screen is then
        // entered on the new monitor. Without a monitor this step is skipped and the window fills
        // the screen it is on.
        if (m_window->isFullScreen()) {
            m_window->showNormal();
        }
        placeOn(*monitor);
    }
    m_window->showFullScreen();
    return kDone;
}

Result<bool> ProjectorWindows::setFramed(bool framed) {
    if (!m_window) {
        return Result<bool>::fail(kProjectorNotFound);
    }
    setWindowFlag(Qt::FramelessWindowHint, !framed);
    return kDone;
}

Result<bool> ProjectorWindows::setAlwaysOnTop(bool onTop) {
    if (!m_window) {
        return Result<bool>::fail(kProjectorNotFound);
    }
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    return kDone;
}

void ProjectorWindows::setWindowFlag(Qt::WindowType flag, bool on) {
    Qt::WindowFlags flags = m_window->windowFlags();
    if (flags.testFlag(flag) == on) {
        return;
    }
    flags.setFlag(flag, on);
    // Told to the shown window directly: QWidget::setWindowFlags would hide and recreate it, losing its
    // place.
    m_window->overrideWindowFlags(flags);
    // overrideWindowFlags only records the flags in the widget, so the native window has to be
    // told separately.
    if (QWindow* handle = m_window->windowHandle()) {
        handle->setFlags(flags);
    }
}

Result<bool> ProjectorWindows::resize(QSize logicalSize) {
    if (!m_window) {
        return Result<bool>::fail(kProjectorNotFound);
    }
    m_window->resize(logicalSize);
    return kDone;
}

Result<bool> ProjectorWindows::move(QPoint logicalPosition) {
    if (!m_window) {
        return Result<bool>::fail(kProjectorNotFound);
    }
    m_window->move(logicalPosition);
    return kDone;
}

Result<bool> ProjectorWindows::fitInto(QRect logicalArea) {
    if (!m_window) {
        return Result<bool>::fail(kProjectorNotFound);
    }
    // resize() sizes the inside of the window and move() places its frame: the inside is what the frame
    // leaves of the area, or the title bar would push the bottom off the screen.
    const QRect inside = m_window->geometry();
    const QRect outside = m_window->frameGeometry();
    // With a frame 8 wide at the left, right and bottom and 31 at the top, an area of 1000 by 700
    // leaves an inside of 984 by 661; with the frame added the window measures 1000 by 700 again.
    // A window without a frame gives four zeros and takes the whole area.
    const QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(),
                         outside.right() - inside.right(), outside.bottom() - inside.bottom());
    // At least 1 by 1: an area smaller than the frame would otherwise give a negative size.
    m_window->resize(logicalArea.size().shrunkBy(frame).expandedTo(QSize(1, 1)));
    m_window->move(logicalArea.topLeft());
    return kDone;
}

Result<bool> ProjectorWindows::closeProjector() {
    // With nothing open this still succeeds, unlike the commands that need a window. close()
    // passes through closeEvent, so the handler connected in createProjector does the clearing up
    // and nothing is reset here.
    if (m_window) {
        m_window->close();
    }
    return kDone;
}
