/*
 * Lists the roster entries without a database link as tick boxes and reports which are ticked.
 * showEntries rebuilds the boxes only when the listed ids or names change, and m_untickedEntries
 * carries the operator's choices from one set of boxes to the next. tickedEntries and checkBox
 * read the boxes on show.
 */
#include "ui/finish/views/FinishDatabaseSection.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/i18n/TextLookup.h"

namespace {
// Two columns of ticks: a table of twenty newcomers stays short.
constexpr int kColumns = 2;
}  // namespace

FinishDatabaseSection::FinishDatabaseSection(const TextLookup& texts, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("finishDatabase"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* heading = new QLabel(texts.text(u"history.addToDatabase"), this);
    heading->setObjectName(QStringLiteral("finishSectionHeading"));
    column->addWidget(heading);
    auto* hint = new QLabel(texts.text(u"history.addToDatabaseHint"), this);
    hint->setObjectName(QStringLiteral("finishDatabaseHint"));
    hint->setWordWrap(true);
    column->addWidget(hint);
    m_column = column;
}

void FinishDatabaseSection::showEntries(const Players& players) {
    QStringList key;
    std::vector<const Player*> unlinked;
    for (const Player& player : players) {
        if (!player.dbPlayerId) {
            unlinked.push_back(&player);
            key << player.id << player.name;
        }
    }
    setVisible(!unlinked.empty());
    // The key holds id and name in turn, so two entries give four strings. Equal keys mean that
    // the boxes are still right, and other roster changes do not disturb them.
    if (key == m_shownKey) {
        return;
    }
    m_shownKey = key;
    for (const Entry& entry : m_boxes) {
        entry.box->hide();
        entry.box->deleteLater();  // later: a tick's own signal may be what brought us here
    }
    m_boxes.clear();
    // Items 0 and 1 are the heading and the hint, so a third is the old grid. takeAt hands it over
    // to the caller, and deleting a layout does not delete the widgets in it.
    if (m_column->count() > 2) {
        delete m_column->takeAt(2);  // the grid of the earlier entries (its boxes go above)
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    int at = 0;
    for (const Player* player : unlinked) {
        auto* box = new QCheckBox(player->name, this);
        box->setObjectName(QStringLiteral("finishDatabaseTick"));
        // Set before the signal is connected, so restoring an earlier choice does not run the
        // handler.
        box->setChecked(!m_untickedEntries.contains(player->id));
        // The handler needs its own copy of the id: the pointer into the roster is good only
        // during this call.
        const QString id = player->id;
        connect(box, &QCheckBox::toggled, this, [this, id](bool ticked) {
            if (ticked) {
                m_untickedEntries.remove(id);
            } else {
                m_untickedEntries.insert(id);
            }
        });
        // Fills row by row: entries 0, 1 and 2 land in cells (0,0), (0,1) and (1,0).
        grid->addWidget(box, at / kColumns, at % kColumns);
        ++at;
        m_boxes.push_back({id, box});
    }
    for (int c = 0; c < kColumns; ++c) {
        grid->setColumnStretch(c, 1);
    }
    m_column->addLayout(grid);
}

QSet<QString> FinishDatabaseSection::tickedEntries() const {
    QSet<QString> ticked;
    // Asks the boxes and not m_untickedEntries, which may still hold ids that are no longer
    // listed.
    for (const Entry& entry : m_boxes) {
        if (entry.box->isChecked()) {
            ticked.insert(entry.id);
        }
    }
    return ticked;
}

QCheckBox* FinishDatabaseSection::checkBox(const QString& entryId) const {
    for (const Entry& entry : m_boxes) {
        if (entry.id == entryId) {
            return entry.box;
        }
    }
    return nullptr;
}
