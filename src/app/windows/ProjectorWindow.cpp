#include "src/app/windows/ProjectorWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "ui/core/views/Icons.h"
#include "ui/projector/views/ProjectorScreen.h"

ProjectorWindow::ProjectorWindow(EventBus& events, HostCommands& host) : QWidget(nullptr) {
    setObjectName(QStringLiteral("projectorWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(kTitle));
    setWindowIcon(appIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_screen = new ProjectorScreen(events, host, this);
    layout->addWidget(m_screen);
}

void ProjectorWindow::closeEvent(QCloseEvent* event) {
    Q_EMIT closing();
    QWidget::closeEvent(event);
}
