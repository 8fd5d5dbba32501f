#pragma once

#include <QMargins>
#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// A page that scrolls up and down as a whole, its content one centred column (see addCentredColumn): the
// layout of cards that grow with their records (a player's card, a finished game).
struct ScrollingColumn {
    QScrollArea* scroll = nullptr;
    QVBoxLayout* column = nullptr;  // its parentWidget() is the parent for what goes in it
};

// Fills `page`, which has no layout yet. `name` names the scroll area (`name` + "Scroll") and its content
// (`name` + "Content") for the style sheet.
ScrollingColumn addScrollingCentredColumn(QWidget* page, const QString& name, int maxWidth,
                                          const QMargins& margins);
