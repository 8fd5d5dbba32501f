#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "ui/game/records/Player.h"

class QCheckBox;
class QVBoxLayout;
class TextLookup;

// The finish dialog's list of players who are not in the player database, each with a tick (on at first):
// "Добавить в базу игроков". The ticked ones become database players with this game's result and points.
// The section hides when every player is linked.
class FinishDatabaseSection final : public QWidget {
    Q_OBJECT

public:
    explicit FinishDatabaseSection(const TextLookup& texts, QWidget* parent = nullptr);

    // Shows the roster's entries without a database link, in roster order. A tick taken off stays off while
    // the dialog is open; an entry seen for the first time comes ticked.
    void showEntries(const Players& players);

    // The roster ids of the ticked entries.
    QSet<QString> tickedEntries() const;
    // The tick of an entry; null when the entry is not listed.
    QCheckBox* checkBox(const QString& entryId) const;
    int entryCount() const { return static_cast<int>(m_boxes.size()); }

private:
    struct Entry {
        QString id;
        QCheckBox* box = nullptr;
    };

    QVBoxLayout* m_column = nullptr;
    std::vector<Entry> m_boxes;
    QStringList m_shownKey;  // ids and names of the entries on show
    QSet<QString> m_untickedEntries;
};
