#pragma once

#include <QIcon>
#include <QWidget>

// An icon at a fixed size that is drawn when painted, not when made: sharp at the pixel ratio of the screen
// the window is on, and no SVG is rendered before the window first shows.
class IconView final : public QWidget {
public:
    IconView(QIcon icon, QSize size, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
};
