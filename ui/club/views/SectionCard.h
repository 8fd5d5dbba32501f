#pragma once

#include <QString>

class QFrame;
class QLabel;
class QVBoxLayout;
class QWidget;

// A card of the session view: a framed panel with its heading on top and a column for the rest.
struct SectionCard {
    QFrame* frame = nullptr;
    QLabel* heading = nullptr;  // null when built without a title
    QVBoxLayout* column = nullptr;
};
// Makes `frame` (which has no layout yet) such a card.
SectionCard setUpSectionCard(QFrame* frame, const QString& objectName, const QString& title);

// Replaces `holder` (a widget in `column`) by a fresh, empty one in the same place, for cards whose rows are
// rebuilt from the session on each showing. Returns the new widget.
QWidget* replaceRows(QVBoxLayout* column, QWidget*& holder);
