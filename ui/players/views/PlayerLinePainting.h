#pragma once

#include <QString>

class QPainter;
class QStyleOptionViewItem;

// One line of a short list of players, as the database suggestions and the pickers draw it: lit while current
// or pointed at, a circle with the name's initial (a dash for a way out such as "nobody"), the name, and a
// detail after it in a softer tone. `rightReserve` pixels on the right are left for the caller (a plus sign).
struct PlayerLine {
    QString name;
    QString detail;
    bool isWayOut = false;
    int circle = 26;
    int rightReserve = 0;
};

// Paints `line` into `option.rect`; whether the line is lit follows `option.state`.
void paintPlayerLine(QPainter& painter, const QStyleOptionViewItem& option, const PlayerLine& line);

// Whether `option` draws its line lit (current or under the pointer).
bool isPlayerLineLit(const QStyleOptionViewItem& option);
