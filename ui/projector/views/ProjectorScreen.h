#pragma once

#include <QWidget>

#include "ui/projector/ProjectorSnapshot.h"
#include "ui/projector/views/ProjectorBackdrop.h"

class CashProjectorView;
class HostCommands;
class ProjectorView;
class QStackedLayout;

// What the projector window shows: the last snapshot received, in the tournament or the cash layout by its
// game mode, over the background picture. At start it fetches the stored picture itself, then lives on the
// snapshots and pictures handed to showSnapshot and setBackground until it closes. No controls, no keyboard,
// no store.
class ProjectorScreen final : public QWidget {
    Q_OBJECT
public:
    explicit ProjectorScreen(HostCommands& host, QWidget* parent = nullptr);

    void showSnapshot(const ProjectorSnapshot& snapshot);
    // A data URL; the empty text removes the picture.
    void setBackground(const QString& dataUrl);

    const ProjectorSnapshot& snapshot() const { return m_snapshot; }
    const QString& background() const { return m_backdrop.backgroundUrl(); }
    bool showsCash() const;
    ProjectorView* tournamentView() const { return m_tournament; }
    CashProjectorView* cashView() const { return m_cash; }

private:
    ProjectorSnapshot m_snapshot;
    ProjectorBackdrop m_backdrop;
    QStackedLayout* m_pages = nullptr;
    ProjectorView* m_tournament = nullptr;
    CashProjectorView* m_cash = nullptr;
};
