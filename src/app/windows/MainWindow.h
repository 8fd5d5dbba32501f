#pragma once

#include <QPointer>
#include <QWidget>

#include "src/app/frame/AppFrame.h"

class AppServices;
class Theme;

// The operator's window ("main"): the application frame, or the error view after a failure while drawing.
// Rebuilt whole when the interface language changes, keeping the active tab.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    MainWindow(AppServices& services, Theme& theme, ScreenFactory screens, QWidget* parent = nullptr);

    AppFrame* frame() const { return m_frame; }
    // Replaces the frame with the error view.
    void showError(const QString& message);
    // Rebuilds the frame from the stores (the error view's Reload, a language change).
    void rebuildFrame();
    // Shows the window in front of the others, un-minimised (a second start on the same data folder asked).
    void bringToFront();

private:
    void setContent(QWidget* content);
    void closeModals();

    AppServices& m_services;
    Theme& m_theme;
    ScreenFactory m_screens;
    Screen m_activeTab = Screen::Timer;
    QPointer<AppFrame> m_frame;
    QPointer<QWidget> m_content;
};
