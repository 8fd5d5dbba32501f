/*
 * Shows one row per active entry with a button for each offered place, and paints every button
 * from the current assignment. showAssignment() is the one way in: it condenses ids, names and
 * places into a key, has rebuild() replace the rows when that key differs from the last one, then
 * sets the state of all buttons. A press changes nothing here; it leaves as placePressed(), and
 * the new look appears once showAssignment() is called again.
 */
#include "ui/finish/views/FinishPlacesSection.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

namespace {
constexpr int kPlaceSide = 34;
// Past this many places a row's buttons wrap onto a further line instead of widening the dialog.
constexpr int kPlacesPerLine = 10;

// Depends on the place alone, so buildRow() sets it once per button; the part that follows the
// assignment is the separate "placeState" property.
QString medalOf(int place) {
    switch (place) {
        case 1:
            return QStringLiteral("gold");
        case 2:
            return QStringLiteral("silver");
        case 3:
            return QStringLiteral("bronze");
        default:
            return QStringLiteral("accent");
    }
}

QString choiceId(PlaceChoice choice) {
    switch (choice) {
        case PlaceChoice::ChosenHere:
            return QStringLiteral("here");
        case PlaceChoice::ChosenElsewhere:
            return QStringLiteral("elsewhere");
        case PlaceChoice::Free:
            break;
    }
    // Free leaves the switch by its break and ends here, as would a value outside the enum.
    return QStringLiteral("free");
}
}  // namespace

FinishPlacesSection::FinishPlacesSection(const TextLookup& texts, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("finishPlaces"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* heading = new QLabel(texts.text(u"history.assignPlaces"), this);
    heading->setObjectName(QStringLiteral("finishSectionHeading"));
    heading->setWordWrap(true);
    column->addWidget(heading);
    m_rowsColumn = new QVBoxLayout;
    m_rowsColumn->setSpacing(6);
    column->addLayout(m_rowsColumn);
}

void FinishPlacesSection::showAssignment(const Players& players, const PlaceAssignment& assignment) {
    const std::vector<const Player*> entries = activeEntries(players);
    const std::vector<int> places = offeredPlaces(players);
    // Two strings per entry, then one per place: entries a and b with places 1 to 3 give 4 + 3 = 7
    // strings. The assignment is left out on purpose, since a changed choice needs only the
    // repaint below.
    QStringList key;
    for (const Player* entry : entries) {
        key << entry->id << entry->name;
    }
    for (const int place : places) {
        key << QString::number(place);
    }
    if (key != m_shownKey) {
        m_shownKey = key;
        rebuild(entries, places);
    }
    // Runs on every call, also right after a rebuild, because buildRow() leaves "placeState"
    // unset.
    for (const Row& row : m_rows) {
        for (const PlaceButton& shown : row.buttons) {
            const PlaceChoice choice = placeChoice(assignment, row.entryId, shown.place);
            setStyleProperty(shown.button, "placeState", choiceId(choice));
            shown.button->setEnabled(choice != PlaceChoice::ChosenElsewhere);
        }
    }
}

Button* FinishPlacesSection::placeButton(const QString& entryId, int place) const {
    for (const Row& row : m_rows) {
        if (row.entryId != entryId) {
            continue;
        }
        for (const PlaceButton& shown : row.buttons) {
            if (shown.place == place) {
                return shown.button;
            }
        }
    }
    return nullptr;
}

void FinishPlacesSection::rebuild(const std::vector<const Player*>& entries, const std::vector<int>& places) {
    for (Row& row : m_rows) {
        // Later: the rebuild may run inside a handler of one of these buttons.
        row.widget->hide();
        row.widget->deleteLater();
    }
    // The old widgets live on until the event loop deletes them, but their pointers go now, so
    // placeButton() can't hand out a dying button.
    m_rows.clear();
    for (const Player* entry : entries) {
        Row row;
        row.entryId = entry->id;
        // buildRow() returns the widget and also fills row.buttons through the reference, so the
        // row must be complete before it is moved into m_rows.
        row.widget = buildRow(*entry, places, row);
        m_rowsColumn->addWidget(row.widget);
        m_rows.push_back(std::move(row));
    }
}

QWidget* FinishPlacesSection::buildRow(const Player& entry, const std::vector<int>& places, Row& row) {
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("finishPlaceRow"));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(12, 6, 8, 6);
    line->setSpacing(12);
    auto* name = new QLabel(entry.name, box);
    name->setObjectName(QStringLiteral("finishPlaceName"));
    name->setWordWrap(true);
    line->addWidget(name, 1);

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    int index = 0;
    for (const int place : places) {
        auto* button =
            new Button(QString::number(place), Button::Variant::Secondary, Button::Size::Small, box);
        button->setObjectName(QStringLiteral("finishPlaceButton"));
        button->setFixedSize(kPlaceSide, kPlaceSide);
        setStyleProperty(button, "medal", medalOf(place));
        // A copy for the lambda: `entry` is only a reference to the caller's player, while the
        // button can be pressed long after this call.
        const QString entryId = entry.id;
        connect(button, &Button::clicked, this,
                [this, entryId, place] { Q_EMIT placePressed(entryId, place); });
        grid->addWidget(button, index / kPlacesPerLine, index % kPlacesPerLine);
        row.buttons.push_back({place, button});
        ++index;
    }
    line->addLayout(grid);
    return box;
}
