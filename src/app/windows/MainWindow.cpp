/*
 * Keeps one content widget in the operator's window, either the frame or the error view, and swaps
 * it through setContent. Both rebuildFrame and showError first save the frame's active tab and
 * close the dialogs, so a reload after an error comes back on the same tab. The constructor puts
 * the theme into the shared context before it builds the first frame from that context.
 */
#include "src/app/windows/MainWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "src/app/windows/AppServices.h"
#include "src/app/windows/WindowPlace.h"
#include "src/host/AppConfig.h"
#include "ui/core/views/ErrorView.h"
#include "ui/core/views/Modal.h"
#include "ui/core/views/Theme.h"
#include "ui/core/views/WheelGuard.h"
#include "ui/game/SettingsStore.h"
#include "ui/i18n/LanguageStore.h"

MainWindow::MainWindow(AppServices& services, Theme& theme, ScreenFactory screens, QWidget* parent)
    : QWidget(parent), m_services(services), m_theme(theme), m_screens(std::move(screens)) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromLatin1(AppConfig::mainWindowTitle));
    setMinimumSize(AppConfig::mainWindowMinimumSize);
    resize(AppConfig::mainWindowSize);
    // Centres the default size in the area that taskbars leave free; without a primary screen the
    // position is left to the platform.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frameRect(QPoint(0, 0), AppConfig::mainWindowSize);
        frameRect.moveCenter(screen->availableGeometry().center());
        move(frameRect.topLeft());
    }
    // Then where the operator left it, when that is still on a screen.
    new WindowPlace(*this, services.storage(), QStringLiteral("main"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // For the dialogs too: they are windows of the same application.
    qApp->installEventFilter(new WheelGuard(this));

    AppContext& context = m_services.context();
    context.theme = &m_theme;
    m_theme.setAccentId(context.settings->state().accentColor);
    connect(context.settings, &SettingsStore::changed, this,
            [this, &context] { m_theme.setAccentId(context.settings->state().accentColor); });
    connect(context.language, &LanguageStore::changed, this, &MainWindow::rebuildFrame);

    rebuildFrame();
}

void MainWindow::rebuildFrame() {
    // Null before the first frame and once a replaced frame has been deleted, for instance behind
    // the error view; the tab saved last is then used.
    if (m_frame) {
        m_activeTab = m_frame->activeTab();
    }
    closeModals();
    // Built before the old content is taken out: if the constructor throws, setContent is not
    // reached and the window keeps the content it had.
    auto* frame = new AppFrame(m_services.context(), m_screens, m_activeTab, this);
    m_frame = frame;
    setContent(frame);
}

void MainWindow::bringToFront() {
    // Clears only the minimised bit, so a window that was maximised before comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::showError(const QString& message) {
    if (m_frame) {
        m_activeTab = m_frame->activeTab();
    }
    closeModals();
    auto* view = new ErrorView(*m_services.context().texts, message, this);
    connect(view, &ErrorView::reloadRequested, this, &MainWindow::rebuildFrame);
    setContent(view);
}

void MainWindow::setContent(QWidget* content) {
    if (m_content) {
        layout()->removeWidget(m_content);
        // Deferred, because the swap can be started by a signal of the outgoing widget, as with
        // the error view's reload: the sender must still exist when its handler returns.
        m_content->deleteLater();
    }
    m_content = content;
    layout()->addWidget(content);
    content->show();
}

void MainWindow::closeModals() {
    // Dialogs are children of the window, not of the screens: the local state of a rebuilt screen goes with
    // it.
    for (Modal* modal : findChildren<Modal*>()) {
        modal->deleteLater();
    }
}
