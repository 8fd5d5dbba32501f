#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

#include "ui/players/RosterView.h"
#include "ui/players/views/PlayerRow.h"

class QLabel;
class TextLookup;

// The roster list. Only the rows in view, plus a margin, exist as widgets; they are reused as the list
// scrolls, so a roster of a thousand players costs no more than a screenful. Every row kind has a fixed
// height, which lets the list place any item without building it.
//
// A row keeps its player while it stays in range, so the pointer and the focus never land on another
// player's button after a change. The row holding the keyboard focus, and the row of a pinned player (an
// open pop-up), stay built even when scrolled away.
//
// Keyboard: the list is one stop of the window's Tab chain. Entering it forward lands on the first row in
// view, backward on the last; from there Tab and Shift+Tab run through each row's buttons in visual order,
// row after row, scrolling as they go, and leave the list after its last (or before its first) button.
class RosterListView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kRowGap = 6;
    static constexpr int kDividerHeight = 44;
    // Rows built beyond each edge of the view, so a short scroll shows rows that are already there.
    static constexpr int kBuildMargin = 120;
    // Narrower than this, rows put their payment and badges on a second line.
    static constexpr int kStackBelowWidth = 1240;

    explicit RosterListView(const TextLookup& texts, QWidget* parent = nullptr);

    void setItems(std::vector<RosterItem> items);
    const std::vector<RosterItem>& items() const { return m_items; }

    // The built row of a player; null when the player has no row built now.
    PlayerRow* rowForPlayer(const QString& playerId) const;
    // Every built row showing a player, top to bottom.
    QList<PlayerRow*> builtRows() const;
    // How many row widgets exist, shown or kept for reuse.
    int rowWidgetCount() const { return static_cast<int>(m_rows.size()); }
    QWidget* divider() const;
    QLabel* dividerLabel() const { return m_dividerLabel; }

    // Keeps the player's row built and in place while the player is on the list (empty: none).
    void setPinnedPlayer(const QString& playerId);
    // Scrolls the least needed to show the player's row whole.
    void ensurePlayerVisible(const QString& playerId);

    int contentHeight() const { return m_contentHeight; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void actionTriggered(const QString& playerId, RowAction action, QWidget* source);
    // Rows moved (scroll, resize or new items): pop-ups anchored to a row follow.
    void rowsMoved();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    struct Slot {
        int top = 0;
        int height = 0;
    };

    void layoutSlots();
    int itemIndexOf(const QString& playerId) const;
    const PlayerRowModel* playerAt(int index) const;
    void updateScrollRange();
    void placeItems();
    PlayerRow* acquireRow();
    PlayerRow* rowContaining(const QWidget* widget) const;
    bool focusItemButton(int index, bool first);
    int neighbourPlayerIndex(int index, bool next) const;
    void enterRows(bool forward);
    bool leaveList(bool next);

    const TextLookup& m_texts;
    std::vector<RosterItem> m_items;
    std::vector<Slot> m_slots;
    QHash<QString, int> m_indexByPlayer;
    int m_contentHeight = 0;
    bool m_stacked = false;

    std::vector<PlayerRow*> m_rows;  // every row widget, built or waiting for reuse
    QHash<QString, PlayerRow*> m_rowByPlayer;
    QFrame* m_divider = nullptr;
    QLabel* m_dividerLabel = nullptr;
    QString m_pinnedPlayer;
};
