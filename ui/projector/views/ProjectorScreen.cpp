/*
 * Two pages, tournament and cash, sit in a stack; a snapshot goes to the page its game mode
 * selects, which is then raised. Both draw over the one m_backdrop, so a picture set once serves
 * either.
 */
#include "ui/projector/views/ProjectorScreen.h"

#include <QPointer>
#include <QStackedLayout>
#include <QtDebug>

#include "src/host/HostCommands.h"
#include "ui/projector/views/CashProjectorView.h"
#include "ui/projector/views/ProjectorView.h"

ProjectorScreen::ProjectorScreen(HostCommands& host, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("projectorScreen"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::BlankCursor);
    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);
    // QWidget deletes the views after m_backdrop is gone, so their destructors must not use it.
    m_tournament = new ProjectorView(m_backdrop, this);
    m_cash = new CashProjectorView(m_backdrop, this);
    m_pages->addWidget(m_tournament);
    m_pages->addWidget(m_cash);

    // Should the reply arrive after this widget is destroyed, the QPointer is null and the reply
    // is dropped.
    QPointer<ProjectorScreen> self(this);
    host.invoke(
        QStringLiteral("load_projector_background"), Json::object(), [self](const Result<Json>& result) {
            // A failure leaves the projector without a picture until one is sent; nobody is there to read a
            // message.
            if (self && result && result.value().is_string() && !result.value().get<std::string>().empty()) {
                self->setBackground(result.value().get<QString>());
            }
        });
}

void ProjectorScreen::showSnapshot(const ProjectorSnapshot& snapshot) {
    m_snapshot = snapshot;
    if (snapshot.isCash()) {
        m_cash->showSnapshot(snapshot);
        m_pages->setCurrentWidget(m_cash);
    } else {
        m_tournament->showSnapshot(snapshot);
        m_pages->setCurrentWidget(m_tournament);
    }
}

void ProjectorScreen::setBackground(const QString& dataUrl) {
    // The same picture again costs no repaint; a hidden page is painted when raised.
    if (m_backdrop.setBackground(dataUrl)) {
        m_pages->currentWidget()->update();
    }
}

bool ProjectorScreen::showsCash() const {
    return m_pages->currentWidget() == m_cash;
}
