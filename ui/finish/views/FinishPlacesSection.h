#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "ui/finish/FinishPlaces.h"
#include "ui/game/records/Player.h"

class Button;
class QLabel;
class QVBoxLayout;
class TextLookup;

// The finish dialog's place picker: under its heading, one row per entry still in play, in roster order, with
// the entry's name and a square button per offered place. A button is free, chosen by its own row
// (highlighted: 1 gold, 2 silver, 3 bronze, others in the accent) or chosen by another row (dimmed and
// disabled). It only shows; pressing a button emits placePressed() and the dialog decides.
class FinishPlacesSection final : public QWidget {
    Q_OBJECT

public:
    explicit FinishPlacesSection(const TextLookup& texts, QWidget* parent = nullptr);

    // Shows the active entries of `players` with the states of `assignment`. The rows are rebuilt only when
    // the entries, their names or the offered places change, so a press never deletes the pressed button.
    void showAssignment(const Players& players, const PlaceAssignment& assignment);

    // The button of `place` in the row of `entryId`; null when there is none.
    Button* placeButton(const QString& entryId, int place) const;
    int rowCount() const { return static_cast<int>(m_rows.size()); }

Q_SIGNALS:
    void placePressed(const QString& entryId, int place);

private:
    struct PlaceButton {
        int place = 0;
        Button* button = nullptr;
    };
    struct Row {
        QString entryId;
        QWidget* widget = nullptr;
        std::vector<PlaceButton> buttons;
    };

    void rebuild(const std::vector<const Player*>& entries, const std::vector<int>& places);
    QWidget* buildRow(const Player& entry, const std::vector<int>& places, Row& row);

    QVBoxLayout* m_rowsColumn = nullptr;
    std::vector<Row> m_rows;
    QStringList m_shownKey;  // entry ids and names, then the offered places, of the rows on show
};
