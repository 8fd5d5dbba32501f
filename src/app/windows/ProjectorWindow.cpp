/*
 * Fills a parentless window with the projector view and connects the sync's two signals straight
 * to that view, so snapshots and backgrounds reach it without passing through the window. Closing
 * also deletes the window; closing() is emitted before that, while listeners can still use it.
 */
#include "src/app/windows/ProjectorWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "ui/core/views/Icons.h"
#include "ui/projector/ProjectorSync.h"
#include "ui/projector/views/ProjectorScreen.h"

ProjectorWindow::ProjectorWindow(const ProjectorSync& sync, HostCommands& host) : QWidget(nullptr) {
    setObjectName(QStringLiteral("projectorWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(kTitle));
    setWindowIcon(appIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_screen = new ProjectorScreen(host, this);
    layout->addWidget(m_screen);
    connect(&sync, &ProjectorSync::snapshotSent, m_screen, &ProjectorScreen::showSnapshot);
    connect(&sync, &ProjectorSync::backgroundSent, m_screen, &ProjectorScreen::setBackground);
}

void ProjectorWindow::closeEvent(QCloseEvent* event) {
    Q_EMIT closing();
    QWidget::closeEvent(event);
}
